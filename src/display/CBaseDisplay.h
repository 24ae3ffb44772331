// The drawing context through which every display unit and display item
// draws: pens, brushes and fonts cached by colour and size code, the
// status-code colour rule, the geometric primitives and text/value drawing.
#pragma once

#include "display/DisplayRecords.h"
#include "display/FontCodes.h"

#include <initializer_list>

// Pointers and references to these three types are all this header uses, so declarations are
// enough here. A source file that reads their members needs the full definition, as
// CBaseDisplayDial.cpp does by including CDial.h.
struct GenericSimBlock;
class CDial;
struct DialNeedlePoint;

// Colours the context knows by name (COLORREF, 0x00BBGGRR).
constexpr COLORREF kBlack = 0x000000;
// All six digits are at full strength, so white reads the same in either byte order; most of the
// colours below do not.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
// The low byte is red and the high byte blue, the reverse of the usual web notation: 0x2D8DFB is
// red 0xFB (251), green 0x8D (141) and blue 0x2D (45). Copying an RRGGBB value in here unchanged
// would swap red and blue.
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kRed = 0x0000FF;
// Not the pure primary mix: red 0x82 (130), green 0xE6 (230), blue 0xFF (255). Compare against the
// constant, never against a literal 0xFFFF00.
constexpr COLORREF kCyan = 0xFFE682;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kMagenta = 0xD30ED3;
// Red 0xFF (255), green 0xEB (235), blue 0x46 (70).
constexpr COLORREF kYellow = 0x46EBFF;
constexpr COLORREF kGrey = 0x6E6E6E;
constexpr COLORREF kLightGrey = 0xAAAAAA;
constexpr COLORREF kLightBlue = 0xFAB478;
// Red 0x82 (130), green 0x3E (62), blue 0x08 (8).
constexpr COLORREF kBrown = 0x083E82;

// The constructor takes no device context, so one has to be handed over through one of the Set or
// Attach calls before anything can be drawn. CBaseDisplayHead and CBaseDisplayItem hold a plain
// pointer to an object of this class and test it for null before they draw.
class CBaseDisplay {
public:
    CBaseDisplay();
    ~CBaseDisplay();
    // A member-wise copy would share the raw pointers dc_ and currentBrush_ with its source.
    // TakeSettingsFrom is the way to carry settings over to another context.
    CBaseDisplay(const CBaseDisplay&) = delete;
    CBaseDisplay& operator=(const CBaseDisplay&) = delete;

    static void RegisterRevisions();

    // Hand-over.
    void SetDC(DeviceContext* dc, GenericSimBlock* genericSim);
    void SetDCOnly(DeviceContext* dc);
    void SetDCAndShm(DeviceContext* dc, GenericSimBlock* genericSim);
    void AttachDC(DeviceContext* dc);
    void EndFrame();
    void UseArialForFont200();
    DeviceContext* GetDC() const;
    // The fonts, font scale and block of another context, its device context
    // aside: units drawing side by side each draw through a context of their
    // own that measures and writes text as the shared one does.
    void TakeSettingsFrom(const CBaseDisplay& other);

    // Marker texts that items pass as TextItem texts.
    const char* GetFahrenheitMarker() const;
    const char* GetCelsiusMarker() const;
    const char* GetCaretMarker() const;

    // Fonts.
    void CreateFonts(int s213, int s160, int s200, int s266, int s193, int s140, int s240);
    void SetFontScale(double scale);
    void EnsureFonts();
    // The seven sizes stand in the same order as in CreateFonts. All are plain ints, so a swapped
    // pair compiles without complaint and shows up only as wrong text sizes.
    void SetScaleAndFonts(double scale, int s213, int s160, int s200, int s266, int s193, int s140,
                          int s240);
    double GetFontScale() const;
    // Takes a size code such as kFontLarge, not a point size and not a FontSlot; SlotOfCode is the
    // step between code and slot.
    void SelectFont(int sizeCode);
    int TextWidth(int sizeCode, const char* text);
    int TextHeight(int sizeCode, const char* text);
    int CharHeight(int sizeCode);
    int CharWidth(int sizeCode, char c);
    int GetFontHeightDifference() const;
    int GetStandardFontHeight() const;

    // Pens, brushes and colours.
    void SelectPen(int style, int width, COLORREF colour);
    const BrushDesc& SelectColourBrush(COLORREF colour);
    void SetTextColour(COLORREF colour);
    void SetTransparentBkMode();
    void SetOpaqueBkMode();
    bool StatusColour(int status);
    static double Scale(int n, double factor);

    // Lines and rectangles.
    static DisplayPoint PolarToXY(double radius, double angleRadians);
    // The line record lists start x, start y, end x, end y. A dial needle, for instance, passes
    // its pivot first and the rim point second.
    void DrawLine(const DisplayLine& line, int width, COLORREF colour);
    void DrawLineColour(const DisplayLine& line, int width, COLORREF colour);
    void DrawLinePrepared(const DisplayLine& line, int width, COLORREF colour);
    void DrawRectOutline(const DisplayRect& rect, int width, COLORREF colour);
    void DrawRectOutlineMedium(const DisplayRect& rect, COLORREF colour);
    void DrawRectLines(const DisplayRect& rect);

    // Circles, ellipses and arcs.
    void DrawCircle(int x, int y, int r, int width, COLORREF colour);
    void DrawFilledEllipse(const DisplayRect& rect, COLORREF colour);
    void DrawEllipse(const DisplayRect& rect, int width, COLORREF colour);
    void DrawEllipseOutline(const DisplayRect& rect, int width, COLORREF colour);
    void DrawThinEllipseOutline(const DisplayRect& rect, COLORREF colour);
    // The rectangle frames the whole ellipse, while start and end mark where the arc is cut from
    // it. The order of the two points matters: CBaseDisplayItem hands in the point of its end
    // angle as start and that of its start angle as end, so new calls based on its angles must
    // keep that order.
    void DrawArc(const DisplayRect& rect, DisplayPoint start, DisplayPoint end, int width,
                 COLORREF colour);
    void DrawArcColour(const DisplayRect& rect, DisplayPoint start, DisplayPoint end, int width,
                       COLORREF colour);

    // Pointers; angles in degrees, 0 straight up, clockwise.
    void DrawRadialLine(DisplayPoint centre, int r, double angle, int width, COLORREF colour);
    void DrawPointerArrow(DisplayPoint centre, int r, double angle, int width, COLORREF colour);
    // Takes a percentage where the neighbouring calls take degrees. Both are doubles, so the
    // compiler does not notice a mix-up.
    void DrawPercentPointer(DisplayPoint centre, int r, double percent, int width, COLORREF colour);
    void DrawArrowBarbs(DisplayPoint centre, int r, int headLength, double angle, int width,
                        COLORREF colour);

    // Dial needles, pointers and ticks: one solid line each, nothing when the
    // dial is not set up. The value needle turns red once the value exceeds
    // the dial's range (maximum - minimum), not its maximum.
    void DrawDialValue(const DialNeedlePoint& p, const CDial& dial);
    // Widens the value to double, which is exact for a float, and goes on through
    // DrawDialValueDouble.
    void DrawDialValueFloat(float value, const CDial& dial);
    // Takes the pivot from the dial's own centre, for callers that have a number but no
    // DialNeedlePoint.
    void DrawDialValueDouble(double value, const CDial& dial);
    // The line starts at p, which need not be the centre of the dial, and ends at the rim point of
    // p.value. The colour is the caller's choice; the range check belongs to DrawDialValue.
    void DrawDialNeedle(const DialNeedlePoint& p, const CDial& dial, COLORREF colour);
    // Unlike the needle, this line does not start at p: it runs from radius r to the rim at the
    // angle of p.value, so p.x and p.y play no part.
    void DrawDialPointer(const DialNeedlePoint& p, const CDial& dial, int r, int width, COLORREF colour);
    void DrawDialPointerGreen(const DialNeedlePoint& p, const CDial& dial, int r, int width);
    // Both ends lie at the angle of p.value, one at radius r1 and the other at r2, so the rim is
    // not involved. As for the pointer, p.x and p.y are not used.
    void DrawDialTick(const DialNeedlePoint& p, const CDial& dial, int r1, int r2, int width, COLORREF colour);
    // Use q1 and q2 only after a true result. On false, q2 may not have been written at all,
    // because the second point is not computed once the first has failed.
    static bool GetDialTickPoints(const DialNeedlePoint& p, const CDial& dial, int r1, int r2, DisplayPoint& q1,
                                  DisplayPoint& q2);

    // Fills.
    void FillRect(const DisplayRect& rect, COLORREF colour);
    void FillWithColour(const DisplayRect& rect, COLORREF colour);
    void DrawFilledCircle(int x, int y, int r, int width, COLORREF colour, COLORREF fillColour);
    void DrawDashedCircle(int x, int y, int r);
    void FillRectTempBrush(const DisplayRect& rect, COLORREF colour);
    // Takes a corner with a width and a height, not the four edges of a DisplayRect as the other
    // fills in this group do, apart from the circles.
    void PatternFill(int x, int y, int width, int height, Rop rasterOperation);

    // Triangles, chevrons and the diamond.
    void DrawArrowHead(int x, int y, int width, int l, int h, COLORREF colour);
    void DrawArrowHeadDir(bool upper, int x, int y, int width, int l, int h, COLORREF colour);
    void DrawTriangleUp(int x, int y, int width, int v, int w, COLORREF colour);
    void DrawTriangleDown(int x, int y, int width, int v, int w, COLORREF colour);
    void DrawTriangleRight(int x, int y, int width, int l, int h, COLORREF colour);
    void DrawTriangleLeft(int x, int y, int width, int l, int h, COLORREF colour);
    void DrawChevronLeft(int x, int y, int width, int l, int h, COLORREF colour);
    void DrawChevronRight(int x, int y, int width, int l, int h, COLORREF colour);
    void DrawChevronDown(int x, int y, int width, int v, int w, COLORREF colour);
    void DrawChevronUp(int x, int y, int width, int v, int w, COLORREF colour);
    void DrawDiamond(int x, int y, int width, int v, int w, COLORREF colour);
    void DrawFilledTriangle(const DisplayRect& rect, int width, int code, COLORREF colour);
    void DrawTriangle(const DisplayRect& rect, int code, COLORREF colour);
    void DrawValveSymbol(int x, int y, int state, int d, COLORREF lineColour, COLORREF fillColour);
    void DrawValveSquare(DisplayPoint centre, int a, int width, int state);

    // Strip copies.
    void BlitScrollStrip(double value, const ScrollStripRecord& strip, int sourceOffsetY);
    void BlitScrollStripCentred(double value, const ScrollStripRecord& strip);
    void BlitRollingDigit(double value, const ScrollStripRecord& strip);
    void StretchStrip(const ScrollStripRecord& strip);
    void BlitStripWhole(const ScrollStripRecord& strip);
    void CopyRect(const DisplayRect& rect, DeviceContext* source);
    void CopyRectFrom(const DisplayRect& rect, DisplayPoint sourcePoint, DeviceContext* source);

    void DrawDebugScaleX(int length);
    void DrawDebugScaleY(int length);

    // Plain text.
    void DrawText(int x, int y, const char* text, COLORREF background, COLORREF colour, int font,
                  bool centre);
    // Background comes before text colour here and in the related calls. Both are COLORREF, so
    // swapped arguments still compile; the self-test text passes kGrey, then kWhite, to get white
    // on grey.
    void DrawTextXY(int x, int y, const char* text, COLORREF background, COLORREF colour, int font);
    void DrawTextAt(DisplayPoint p, const char* text, COLORREF background, COLORREF colour, int font);
    void DrawTextCentred(DisplayPoint p, const char* text, COLORREF background, COLORREF colour,
                         int font);
    void DrawCharCentred(DisplayPoint p, char c, COLORREF background, COLORREF colour, int font);
    void DrawCharXY(int x, int y, char c, COLORREF background, COLORREF colour, int font);
    void DrawTextStd(int x, int y, const char* text, COLORREF background, COLORREF colour);
    void WriteText(int x, int y, const char* text);
    // Has no background parameter, so the single colour is that of the text. Keep this in mind
    // when changing a call over from DrawTextXY, where the first colour is the background.
    void DrawTextTransparent(int x, int y, const char* text, COLORREF colour, int font);
    void DrawUnderlinedText(int x, int y, const char* text, COLORREF background, COLORREF colour,
                            int font);
    void DrawUnderlinedTextEx(int x, int y, const char* text, COLORREF background, COLORREF colour,
                              int font, bool extra);
    void DrawUnderlinedTextStd(int x, int y, const char* text, COLORREF background, COLORREF colour);
    void DrawRotatedText(int x, int y, const char* text, int font, COLORREF colour, double angle);
    // The last argument is a point size, while DrawTextAt and DrawTextCentred take a font code in
    // the same place. Both are ints, so the compiler accepts either.
    void DrawTextSized(DisplayPoint p, const char* text, COLORREF background, COLORREF colour,
                       int pointSize);
    void DrawBoxedTextStd(int x, int y, const char* text);
    void DrawLabelBox(const DisplayRect& rect, const char* text, COLORREF fillColour,
                      COLORREF textColour);
    void DrawTextBold(int x, int y, const char* text);

    // Records.
    void DrawTextItem(const TextItem& item);
    // The item form with a white line colour.
    void DrawLinedText(int x, int y, const char* text, COLORREF background, COLORREF colour, short flags);
    // Takes the item by non-const reference, unlike DrawTextItem, so a caller must expect that its
    // record can come back changed and cannot pass a constant one.
    void DrawTextItemLowered(TextItem& item, bool lower);
    void DrawValue(const ValueItem& item);
    // A system-display value: a failed one (status 1) as amber crosses in
    // its own font and place, any other as DrawValue draws it.
    void DrawValueOrCrosses(const ValueItem& item);
    // The caller supplies both buffers, and no lengths travel with them. They have to exist, with
    // enough room, before the call.
    bool FormatValue(const ValueItem& item, char* mask, char* text);

    // Numbers. A value shown with its tenths: the whole part and the tenths
    // digit, from one truncation so that they agree.
    static void SplitTenths(double value, int& whole, int& tenths);
    static int TenthsDigit(double value);
    int DigitsWidth(int n);
    void DrawNumberSplit(int x, int y, double value, bool tenths, COLORREF background,
                         COLORREF colour);
    void DrawNumberCentred(int x, int y, double value, bool tenths);
    void DrawNumberColoured(int x, int y, double value, bool tenths, COLORREF background,
                            COLORREF colour);
    void DrawNumberLeft(int x, int y, double value, bool tenths);
    void DrawStatusNumber(int x, int y, double value, int status, bool tenths, COLORREF background,
                          COLORREF colour);
    // As DrawStatusNumber, but a failed value's "XXX" ends left of markRight.
    void DrawStatusNumberBefore(int x, int y, double value, int status, bool tenths, COLORREF background,
                                COLORREF colour, int markRight);
    void DrawStatusNumberLeft(int x, int y, double value, int status, bool tenths);
    void DrawStatusNumberLeftColoured(int x, int y, double value, int status, bool tenths,
                                      COLORREF background, COLORREF colour);
    void DrawStatusInteger(int x, int y, double value, int status, bool tenths);
    void DrawIntegerCentred(DisplayPoint p, double value, COLORREF background, COLORREF colour,
                            int font);
    // Takes an int, so a double argument is cut toward zero on the way in: 12.9 arrives as 12 and
    // -0.5 as 0. DrawIntegerCentred takes the double itself.
    void DrawIntCentred(int x, int y, int value, COLORREF background, COLORREF colour, int font);
    void DrawFloatCentred(DisplayPoint p, double value, COLORREF background, COLORREF colour,
                          int font);
    static double PercentOf(double percent, double length);

    static constexpr int kMaskLength = 50;
    static constexpr int kValueTextLength = 20;

private:
    // Font slots; the size code maps onto one of the first seven.
    enum FontSlot { kLargeSlot, kSmallSlot, kEcamSlot, kTitleSlot, kFmcLargeSlot, kFmcSmallSlot, kLargeDigitsSlot,
                    // kSpareSlot is 7 and kFontSlots 8. fonts_ therefore has eight entries, but
                    // fontRecords_ has kFontSlots - 1, that is seven, with indices 0 to 6: the
                    // spare slot has a font and no size record. A new slot belongs before
                    // kSpareSlot, so that the spare stays last and the record array still covers
                    // the others.
                    kSpareSlot, kFontSlots };
    // The two sizes use different units: a pointSize of 120 means 12 points, whereas height counts
    // whole pixels. Do not compare or mix them.
    struct FontRecord {
        int pointSize = 0; // tenths of a point
        int height = 0;    // pixels
    };
    // Number of rows in penCache_, each with three pens, which makes 30 cached pens for each
    // context.
    static constexpr int kColourGroups = 10;
    static constexpr int kBrushes = 10;
    static constexpr int kRotatedFonts = 360;

    // A result among the first seven slots, 0 to 6, is a valid index into both fonts_ and
    // fontRecords_; kSpareSlot would be outside the latter.
    static int SlotOfCode(int sizeCode);
    void CreatePens();
    void CreateBrushes();
    // Being static, it cannot reach fontScale_ or the font records of a context, so the sizes have
    // to come in as arguments. What it builds serves the whole process.
    static void BuildRotatedFonts(int sizeA, int sizeB);
    void SelectPenDesc(const PenDesc& pen);
    void SelectFontSlot(int slot);
    // The list refers to a temporary array that ends with the caller's statement. Work through the
    // points during the call and do not store the list.
    void DrawPolyline(std::initializer_list<DcPoint> points);
    void DrawClosed(int width, COLORREF colour, std::initializer_list<DcPoint> points);
    void WriteXXX(int x, int y, int right);
    void DrawNumberAt(int x, int y, double value, bool tenths, bool centred);
    void DrawStatusNumberAt(int x, int y, double value, int status, bool tenths, COLORREF background,
                            COLORREF colour, bool centred, int markRight);
    void WriteTenths(int x, int y, int tenths);
    int BitmapWidth(const ScrollStripRecord& strip) const;
    int BitmapHeight(const ScrollStripRecord& strip) const;

    // The marker buffers hold one character and its terminator, with one byte to spare. A longer
    // marker of three characters would need a larger array.
    char fahrenheitMarker_[3] = "|";
    char celsiusMarker_[3] = "&";
    char caretMarker_[3] = "^";
    DeviceContext* dc_ = nullptr;
    // One entry fewer than fonts_: the index must stay below kSpareSlot.
    FontRecord fontRecords_[kFontSlots - 1];
    int fontHeightDifference_ = 0;
    GenericSimBlock* genericSim_ = nullptr;
    // The initial value is 0, not 1. A size multiplied by it would vanish, so a real scale has to
    // be set before sizes are derived.
    double fontScale_ = 0.0;
    bool arialForFont200_ = false;
    FontDesc fonts_[kFontSlots];
    // This flag and the two after it belong to one context, whereas rotatedBuilt_ covers the
    // process. A second context therefore starts with its own fonts, pens and brushes unmade.
    bool fontsCreated_ = false;
    bool pensCreated_ = false;
    bool brushesCreated_ = false;
    PenDesc penCache_[kColourGroups][3];
    PenDesc widePenBlack_;
    PenDesc widePenRed_;
    PenDesc dashedWhite_;
    PenDesc dashedAmber_;
    PenDesc dashedGreen_;
    PenDesc dashedCyan_;
    PenDesc dashedRed_;
    PenDesc geoGreen6_;
    PenDesc geoBlue4_;
    PenDesc geoWhite1_;
    PenDesc geoCyan3_;
    PenDesc geoGreen1_;
    PenDesc geoGrey2_;
    PenDesc geoGrey6_;
    PenDesc geoYellow3_;
    PenDesc geoMagenta4_;
    // Refers to a brush description without holding a copy, so the description pointed at has to
    // outlive its use here. Null means that no brush has been chosen yet.
    const BrushDesc* currentBrush_ = nullptr;
    BrushDesc brushes_[kBrushes];

    // Shared by every context of the process, built once.
    static FontDesc rotatedA_[kRotatedFonts];
    // Together with rotatedA_ this makes 720 font descriptions. As static members they exist once,
    // instead of once more for each context.
    static FontDesc rotatedB_[kRotatedFonts];
    static bool rotatedBuilt_;
};
