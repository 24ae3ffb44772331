// Drawing context: hand-over, pens, brushes, fonts and the status rule.
#include "display/CBaseDisplay.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <cstring>

// These tables are static, so all displays share one set. The first call that builds them fixes
// their sizes for the whole program.
FontDesc CBaseDisplay::rotatedA_[kRotatedFonts];
FontDesc CBaseDisplay::rotatedB_[kRotatedFonts];
bool CBaseDisplay::rotatedBuilt_ = false;

namespace {

// Indices of the pen-cache colour groups and of the brushes.
enum ColourGroup { kGroupWhite, kGroupYellow, kGroupCyan, kGroupLightBlue, kGroupMagenta, kGroupRed,
                   kGroupAmber, kGroupGreen, kGroupBlack, kGroupGrey };
enum BrushIndex { kBrushBlack, kBrushGreen, kBrushBrown, kBrushAmber, kBrushYellow, kBrushGrey,
                  kBrushLightGrey, kBrushMagenta, kBrushWhite, kBrushRed };

// The entries follow the order of ColourGroup. CreatePens() fills the cache by this index and
// GroupOfColour() looks it up by the enumerator, so the two must change together.
constexpr COLORREF kGroupColours[] = {kWhite, kYellow, kCyan, kLightBlue, kMagenta,
                                      kRed, kAmber, kGreen, kBlack, kGrey};
// Same rule as above, with BrushIndex and BrushOfColour().
constexpr COLORREF kBrushColours[] = {kBlack, kGreen, kBrown, kAmber, kYellow,
                                      kGrey, kLightGrey, kMagenta, kWhite, kRed};
constexpr int kPenWidths[] = {1, 3, 5};

int GroupOfColour(COLORREF colour)
{
    switch (colour) {
    case kWhite: return kGroupWhite;
    case kYellow: return kGroupYellow;
    // Blue has no group of its own and is drawn with the cyan pens, as light grey is with the grey
    // ones.
    case kCyan:
    case kBlue: return kGroupCyan;
    case kLightBlue: return kGroupLightBlue;
    case kMagenta: return kGroupMagenta;
    case kAmber: return kGroupAmber;
    case kGreen: return kGroupGreen;
    case kBlack: return kGroupBlack;
    case kGrey:
    case kLightGrey: return kGroupGrey;
    // Red and colours without a case both end here, so an unknown colour shows up as red.
    default: return kGroupRed;
    }
}

int BrushOfColour(COLORREF colour)
{
    switch (colour) {
    case kBlack: return kBrushBlack;
    case kGreen: return kBrushGreen;
    case kBrown: return kBrushBrown;
    case kAmber: return kBrushAmber;
    case kYellow: return kBrushYellow;
    case kGrey: return kBrushGrey;
    case kLightGrey: return kBrushLightGrey;
    case kMagenta: return kBrushMagenta;
    case kWhite: return kBrushWhite;
    // Cyan and blue have no brush, so unlike their pens they are filled in red.
    default: return kBrushRed;
    }
}

// The pen of the group for a requested width: 0..2 thin, 3..5 medium, else wide.
int PenIndexOfWidth(int width)
{
    if (width >= 0 && width <= 2) {
        return 0;
    }
    if (width >= 3 && width <= 5) {
        return 1;
    }
    // Negative widths arrive here too, so -2 gives the pen of width 5. SelectPen() handles -1
    // before it calls this.
    return 2;
}

// Whole points: int(x / 10 + 0.5) x 10.
int RoundToPoints(double tenths)
{
    // The cast cuts off the fraction after the half is added: 213 gives 21.8, then 21, so 210,
    // while 106.5 gives 11.15 and so 110.
    return static_cast<int>(tenths / 10.0 + 0.5) * 10;
}

} // namespace

void CBaseDisplay::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {"%Z% CBaseDisplay QN2150:02 CBaseDisplay.h $Revision: 1.1 $",
                                              "%Z% CBaseDisplay QN2150:01 CBaseDisplay.cpp $Revision: 1.1 $",
                                              "%Z% CBaseDisplay QN2150:03 CBaseDisplayPrimitives.cpp $Revision: 1.1 $",
                                              "%Z% CBaseDisplay QN2150:04 CBaseDisplayText.cpp $Revision: 1.1 $"});
}

// Pens and brushes are ready from here on, but fonts are not. They come with AttachDC() or one of
// the scale functions, and until then font selection does nothing.
CBaseDisplay::CBaseDisplay()
{
    RegisterRevisions();
    CreatePens();
    CreateBrushes();
    SafeStrCopy(fahrenheitMarker_, "|", sizeof fahrenheitMarker_);
    SafeStrCopy(celsiusMarker_, "&", sizeof celsiusMarker_);
    SafeStrCopy(caretMarker_, "^", sizeof caretMarker_);
}

// Pens, brushes and fonts are plain descriptions; nothing to release.
CBaseDisplay::~CBaseDisplay() = default;

void CBaseDisplay::CreatePens()
{
    for (int group = 0; group < kColourGroups; ++group) {
        for (int i = 0; i < 3; ++i) {
            penCache_[group][i] = PenDesc::Solid(kPenWidths[i], kGroupColours[group]);
        }
    }
    // The two 100-wide pens lie outside the cache and are reached through SelectPen() with width
    // -1.
    widePenBlack_ = PenDesc::Solid(100, kBlack);
    widePenRed_ = PenDesc::Solid(100, kRed);
    dashedWhite_ = PenDesc::Dashed(kWhite);
    dashedAmber_ = PenDesc::Dashed(kAmber);
    dashedGreen_ = PenDesc::Dashed(kGreen);
    dashedCyan_ = PenDesc::Dashed(kCyan);
    dashedRed_ = PenDesc::Dashed(kRed);
    geoGreen6_ = PenDesc::Geometric(6, kGreen);
    geoBlue4_ = PenDesc::Geometric(4, kBlue);
    geoWhite1_ = PenDesc::Geometric(1, kWhite);
    geoCyan3_ = PenDesc::Geometric(3, kCyan);
    geoGreen1_ = PenDesc::Geometric(1, kGreen);
    geoGrey2_ = PenDesc::Geometric(2, kGrey);
    geoGrey6_ = PenDesc::Geometric(6, kGrey);
    geoYellow3_ = PenDesc::Geometric(3, kYellow);
    geoMagenta4_ = PenDesc::Geometric(4, kMagenta);
    pensCreated_ = true;
}

void CBaseDisplay::CreateBrushes()
{
    for (int i = 0; i < kBrushes; ++i) {
        brushes_[i] = BrushDesc::Solid(kBrushColours[i]);
    }
    brushesCreated_ = true;
}

void CBaseDisplay::SetDC(DeviceContext* dc, GenericSimBlock* genericSim)
{
    dc_ = dc;
    genericSim_ = genericSim;
}

// Leaves genericSim_ as it was, unlike SetDC().
void CBaseDisplay::SetDCOnly(DeviceContext* dc)
{
    dc_ = dc;
}

void CBaseDisplay::SetDCAndShm(DeviceContext* dc, GenericSimBlock* genericSim)
{
    SetDC(dc, genericSim);
}

void CBaseDisplay::AttachDC(DeviceContext* dc)
{
    dc_ = dc;
    // Unlike the SetDC functions, this one guarantees that fonts exist afterwards, at scale 1.0 if
    // none were made before.
    EnsureFonts();
    BuildRotatedFonts(kFontTitle, kFontLarge);
}

void CBaseDisplay::EndFrame() {}

// Takes effect when CreateFonts() next runs. Fonts already made keep their typeface, so call this
// before the scale is set.
void CBaseDisplay::UseArialForFont200()
{
    arialForFont200_ = true;
}

DeviceContext* CBaseDisplay::GetDC() const
{
    return dc_;
}

void CBaseDisplay::TakeSettingsFrom(const CBaseDisplay& other)
{
    // std::copy must not be given a destination that starts inside its own source range, which
    // copying from itself would do.
    if (&other == this) {
        return;
    }
    // The device context is not taken over. currentBrush_ is left out as well, since it points
    // into the brushes of its own object.
    genericSim_ = other.genericSim_;
    std::copy(std::begin(other.fontRecords_), std::end(other.fontRecords_), std::begin(fontRecords_));
    fontHeightDifference_ = other.fontHeightDifference_;
    fontScale_ = other.fontScale_;
    arialForFont200_ = other.arialForFont200_;
    std::copy(std::begin(other.fonts_), std::end(other.fonts_), std::begin(fonts_));
    // Copied along with the fonts, so that EnsureFonts() does not replace them with a set at scale
    // 1.0.
    fontsCreated_ = other.fontsCreated_;
}

const char* CBaseDisplay::GetFahrenheitMarker() const
{
    return fahrenheitMarker_;
}

const char* CBaseDisplay::GetCelsiusMarker() const
{
    return celsiusMarker_;
}

const char* CBaseDisplay::GetCaretMarker() const
{
    return caretMarker_;
}

// ---------------------------------------------------------------- fonts

void CBaseDisplay::CreateFonts(int s213, int s160, int s200, int s266, int s193, int s140, int s240)
{
    // The index in this array is the font slot, so the order must match the slot constants. The
    // last of the kFontSlots slots is not filled here.
    const int sizes[kFontSlots - 1] = {s213, s160, s200, s266, s193, s140, s240};
    for (int slot = 0; slot < kFontSlots - 1; ++slot) {
        const char* face = (slot == kEcamSlot && !arialForFont200_) ? "Courier New" : "Arial";
        fonts_[slot] = PointFont(face, sizes[slot]);
    }
    constexpr int measureOrder[] = {kLargeDigitsSlot, kLargeSlot, kTitleSlot, kSmallSlot,
                                    kEcamSlot,        kFmcLargeSlot, kFmcSmallSlot};
    for (int slot : measureOrder) {
        fontRecords_[slot].pointSize = sizes[slot];
        // A font description may hold a character height as a negative number, as GDI does, so the
        // sign is dropped before heights are compared.
        fontRecords_[slot].height = std::abs(fonts_[slot].height);
    }
    fontHeightDifference_ = fontRecords_[kLargeSlot].height - fontRecords_[kSmallSlot].height;
    BuildRotatedFonts(s266, s160);
    fontsCreated_ = true;
}

void CBaseDisplay::BuildRotatedFonts(int sizeA, int sizeB)
{
    if (rotatedBuilt_) {
        return;
    }
    for (int i = 0; i < kRotatedFonts; ++i) {
        // The angle is in tenths of a degree, so index i is the font turned by i degrees; i = 2
        // gives -20.
        rotatedA_[i] = PointFont("Arial", sizeA, -10 * i);
        rotatedB_[i] = PointFont("Arial", sizeB, -10 * i);
    }
    rotatedBuilt_ = true;
}

void CBaseDisplay::SetFontScale(double scale)
{
    // Once fonts exist, a new scale is ignored and fontScale_ keeps its value. SetScaleAndFonts()
    // is the way to replace them.
    if (fontsCreated_) {
        return;
    }
    const double s = Limit(0.0, scale, 1.0);
    fontScale_ = s;
    // Below a scale of 0.5 three sizes stop shrinking and stay at fixed values: 89.7795 rounds to
    // 90, 81.3495 to 80 and 59.01 to 60. The small, ECAM and title sizes go on following the
    // scale.
    const double f213 = s >= 0.5 ? kFontLarge * s : 89.7795;
    const double f193 = s >= 0.5 ? kFontFmcLarge * s : 81.3495;
    const double f140 = s >= 0.5 ? kFontFmcSmall * s : 59.01;
    // The last size is derived from f213 with 9.5 in place of 10, which makes it slightly larger:
    // an f213 of 213 gives 22.9, cut to 22, so 220 against 210.
    CreateFonts(RoundToPoints(f213), RoundToPoints(kFontSmall * s), RoundToPoints(kFontEcam * s),
                RoundToPoints(kFontTitle * s), RoundToPoints(f193), RoundToPoints(f140),
                static_cast<int>(f213 / 9.5 + 0.5) * 10);
}

void CBaseDisplay::EnsureFonts()
{
    if (!fontsCreated_) {
        SetFontScale(1.0);
    }
}

void CBaseDisplay::SetScaleAndFonts(double scale, int s213, int s160, int s200, int s266, int s193,
                                    int s140, int s240)
{
    // The scale is only recorded for GetFontScale(); the sizes are used as passed. Existing fonts
    // are replaced, but rotated fonts already built stay.
    fontScale_ = Limit(0.0, scale, 1.0);
    CreateFonts(s213, s160, s200, s266, s193, s140, s240);
}

double CBaseDisplay::GetFontScale() const
{
    return fontScale_;
}

int CBaseDisplay::SlotOfCode(int sizeCode)
{
    switch (sizeCode) {
    case kFontSmall: return kSmallSlot;
    case kFontEcam: return kEcamSlot;
    case kFontTitle: return kTitleSlot;
    case kFontFmcLarge: return kFmcLargeSlot;
    case kFontFmcSmall: return kFmcSmallSlot;
    case kFontLargeDigits: return kLargeDigitsSlot;
    // The large size has no case of its own, so it shares this slot with unknown codes.
    default: return kLargeSlot;
    }
}

// Until the fonts exist there is nothing to select and the context keeps
// whatever font it has.
void CBaseDisplay::SelectFontSlot(int slot)
{
    if (dc_ != nullptr && fontsCreated_) {
        dc_->SelectFont(fonts_[slot]);
    }
}

void CBaseDisplay::SelectFont(int sizeCode)
{
    SelectFontSlot(SlotOfCode(sizeCode));
}

// Measuring selects the font and leaves it selected, so later text is drawn with it. Without a
// context or a text the width is 0.
int CBaseDisplay::TextWidth(int sizeCode, const char* text)
{
    if (dc_ == nullptr || text == nullptr) {
        return 0;
    }
    SelectFont(sizeCode);
    return dc_->GetTextExtent(text).cx;
}

int CBaseDisplay::TextHeight(int sizeCode, const char* text)
{
    if (dc_ == nullptr || text == nullptr) {
        return 0;
    }
    SelectFont(sizeCode);
    return dc_->GetTextExtent(text).cy;
}

int CBaseDisplay::CharHeight(int sizeCode)
{
    return TextHeight(sizeCode, "X");
}

int CBaseDisplay::CharWidth(int sizeCode, char c)
{
    const char text[2] = {c, '\0'};
    return TextWidth(sizeCode, text);
}

int CBaseDisplay::GetFontHeightDifference() const
{
    return fontHeightDifference_;
}

// Comes from the record made by CreateFonts(), so it needs no device context.
int CBaseDisplay::GetStandardFontHeight() const
{
    return fontRecords_[kLargeSlot].height;
}

// ---------------------------------------------------------------- pens, brushes, colours

void CBaseDisplay::SelectPenDesc(const PenDesc& pen)
{
    if (dc_ != nullptr) {
        dc_->SelectPen(pen);
    }
}

void CBaseDisplay::SelectPen(int style, int width, COLORREF colour)
{
    // Styles other than 0 are ignored and the pen already selected stays in use.
    if (style != 0) {
        return;
    }
    // Width -1 asks for a 100-wide pen, which exists in black and red. For another colour the
    // current pen remains.
    if (width == -1) {
        if (colour == kBlack) {
            SelectPenDesc(widePenBlack_);
        } else if (colour == kRed) {
            SelectPenDesc(widePenRed_);
        }
        return;
    }
    // Colour and width are both matched to the nearest cached kind: blue with width 4 selects the
    // cyan pen of width 3.
    SelectPenDesc(penCache_[GroupOfColour(colour)][PenIndexOfWidth(width)]);
}

const BrushDesc& CBaseDisplay::SelectColourBrush(COLORREF colour)
{
    // Recorded even when there is no context. The reference returned points into brushes_, so it
    // lives as long as this display.
    currentBrush_ = &brushes_[BrushOfColour(colour)];
    if (dc_ != nullptr) {
        dc_->SelectBrush(*currentBrush_);
    }
    return *currentBrush_;
}

void CBaseDisplay::SetTextColour(COLORREF colour)
{
    if (dc_ != nullptr) {
        dc_->SetTextColor(colour);
    }
}

void CBaseDisplay::SetTransparentBkMode()
{
    if (dc_ != nullptr) {
        dc_->SetBkMode(BkMode::Transparent);
    }
}

void CBaseDisplay::SetOpaqueBkMode()
{
    if (dc_ != nullptr) {
        dc_->SetBkMode(BkMode::Opaque);
    }
}

// Colour and result are independent: 1 and 4 both set amber, yet return false and true. Status 6
// returns true and keeps the current colour; unlisted values return false and also keep it.
bool CBaseDisplay::StatusColour(int status)
{
    switch (status) {
    case 0:
        SetTextColour(kGreen);
        return true;
    case 1:
        SetTextColour(kAmber);
        return false;
    case 4:
        SetTextColour(kAmber);
        return true;
    case 5:
        SetTextColour(kRed);
        return true;
    case 6:
        return true;
    default:
        return false;
    }
}

double CBaseDisplay::Scale(int n, double factor)
{
    return n * factor;
}
