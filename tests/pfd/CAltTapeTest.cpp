/*
 * Feeds the altitude tape records with heights in metres and checks the device-context calls it
 * makes in return. The fixture registers the digit strips before the tape loads them by id, then
 * starts with a distant target, an invalid radio height and no ground, and each test changes the
 * fields it needs. Its Update clears the recording before the tape draws, so assertions see one
 * cycle, while the tape's STD flag, digit colour and flash counter carry on from cycle to cycle.
 * One test paints on a Cairo image instead and compares pixels.
 */
#include "pfd/AltitudeStrips.h"
#include "pfd/CAltTape.h"

#include "PfdTestSupport.h"
#include "display/QnBitMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFeet = 3.280839895;

// Float, because that is the type the tests store for heights in the record; the digits it drops
// are the reason AsSent exists.
float Metres(double feet)
{
    return static_cast<float>(feet / kFeet);
}

// What the tape makes of a value sent as metres.
double AsSent(double feet)
{
    // Float metres may not give back the exact feet, and a row cut to a whole pixel can then come
    // out one off. Expected rows are therefore worked out from this value and not from the round
    // figure.
    return Metres(feet) * kFeet;
}

class CAltTapeTest : public PfdItemTest {
protected:
    void SetUp() override
    {
        PfdItemTest::SetUp();
        RegisterAltitudeStrips();
        tape.SetPosition(Place(9, 56.25, 80, 22.5, true));
        tape.SetName("ALT");
        tape.CreateDigitBitmaps(kAltitudeDigitStripId);
        tape.SetFont(kAltitudeTensStripId);
        // The field counts hundreds of feet, so 500 is 50000 ft.
        record.Set<unsigned short>(PfdRecord::kSelectedAltitude, 500); // far away
        record.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
        record.Set<int>(PfdRecord::kRadioAltitudeStatus, 1);            // invalid
        record.Set(PfdRecord::kGroundElevation, Metres(-5000));         // no ground
        rec.Clear();
    }
    void Update(double feet)
    {
        record.Set(PfdRecord::kAltitude, Metres(feet));
        rec.Clear();
        tape.Update(record.Get());
    }
    const DisplayRect& R() const { return tape.GetTapeRect(); }
    std::vector<const DcRecord*> BlitsFrom(const DeviceContext* source) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::BitBlt)) {
            // Each digit has its own source context, so the pointer tells which digit a blit
            // belongs to; the recording holds the blits of the digits and the drum together.
            if (r->sourceContext == source) {
                out.push_back(r);
            }
        }
        return out;
    }
    const DeviceContext* DigitSource(int i) const { return tape.GetDigit(i).GetRecord().source; }

    CAltTape tape;
    PfdRecordBuilder record;
};

TEST_F(CAltTapeTest, DigitStripsAreDrawnAtTheirSizes)
{
    Image digits;
    Image tens;
    ASSERT_TRUE(DrawAltitudeDigitStrip(digits));
    ASSERT_TRUE(DrawAltitudeTensStrip(tens));
    EXPECT_EQ(digits.Width(), 9);
    EXPECT_EQ(digits.Height(), 272);
    EXPECT_EQ(tens.Width(), 13);
    EXPECT_EQ(tens.Height(), 151);
    // Green on black only, and the green is found as the digit colour.
    for (const Image* image : {&digits, &tens}) {
        int green = 0;
        for (int y = 0; y < image->Height(); ++y) {
            for (int x = 0; x < image->Width(); ++x) {
                const uint32_t p = image->GetPixel(x, y);
                // Just two values may occur, so a blended edge pixel fails. The count below is
                // needed as well, since an all-black strip would pass this check.
                EXPECT_TRUE(p == 0 || p == 0x00FF00) << x << "," << y;
                green += p != 0;
            }
        }
        EXPECT_GT(green, 100);
        EXPECT_EQ(FindStripColour(*image), kGreen);
    }
    // Registered as resources 129 and 130.
    Image loaded;
    ASSERT_TRUE(QnBitMap::LoadResource(129, loaded));
    EXPECT_EQ(loaded.Height(), 272);
    ASSERT_TRUE(QnBitMap::LoadResource(130, loaded));
    EXPECT_EQ(loaded.Height(), 151);
}

TEST_F(CAltTapeTest, DigitsArePlacedInTheWindow)
{
    // At 0.4625: tape 33 px wide at x 296 (without origin), window centre 187.
    EXPECT_EQ(tape.GetDigitWindow(), (DisplayRect{296, 182, 329, 192}));
    EXPECT_EQ(tape.GetBlackBox(), (DisplayRect{296, 178, 330, 196}));
    const int lefts[3] = {319, 308, 297}; // hundreds, thousands, ten thousands
    const double steps[3] = {100.0, 1000.0, 10000.0};
    for (int i = 0; i < 3; ++i) {
        const CAltDigit& digit = tape.GetDigit(i);
        EXPECT_TRUE(digit.IsReady());
        EXPECT_EQ(digit.GetResource(), 129);
        EXPECT_EQ(digit.GetBitmapWidth(), 9);
        EXPECT_EQ(digit.GetWindow(), (DisplayRect{lefts[i] + kOriginX, 178 + kOriginY, lefts[i] + 11 + kOriginX,
                                                   196 + kOriginY}));
        EXPECT_EQ(digit.GetStep(), steps[i]);
        const ScrollStripRecord& s = digit.GetRecord();
        // 12.65 less half the 0.2 span is 12.55, the figure from which the next test works out its
        // source rows.
        EXPECT_EQ(s.reference, 12.65);
        EXPECT_EQ(s.span, 0.2);
        EXPECT_EQ(s.pixelsPerUnit, 16);
        EXPECT_EQ(s.rollWindow, 20.0);
        EXPECT_EQ(s.digitStep, steps[i]);
        EXPECT_TRUE(s.vertical);
    }
    EXPECT_TRUE(tape.IsDrumReady());
    // 151 rows stand for 300 ft, 0.503 px per foot, although the readings repeat every 100 ft.
    EXPECT_DOUBLE_EQ(tape.GetDrumPixelsPerFoot(), 151 / 300.0);
    EXPECT_EQ(tape.GetScrollTape().GetBoundingRect(), (DisplayRect{329, 170, 343, 203}));
}

TEST_F(CAltTapeTest, RollingDigitWindows)
{
    struct Case {
        double feet;
        int hundreds; // source y of each digit's window
        int thousands;
        int tenThousands;
        int drum;
    };
    // Source y = 16 x (12.55 - position); the drum (200 - r) x 151/300 - 16.
    const Case cases[] = {
        {1234, 168, 184, 200, 67},  // 0 1 2, 34
        {1990, 48, 176, 200, 39},   // hundreds and thousands rolling
        {0, 200, 200, 200, 84},
        {-150, 184, 200, 200, 59},  // below zero: as 150 ft
        {37020, 200, 88, 152, 74},
    };
    for (const Case& c : cases) {
        Update(c.feet);
        const int expected[3] = {c.hundreds, c.thousands, c.tenThousands};
        for (int i = 0; i < 3; ++i) {
            const auto blits = BlitsFrom(DigitSource(i));
            ASSERT_EQ(blits.size(), 1u) << c.feet;
            EXPECT_EQ(blits[0]->rect, (DisplayRect{tape.GetDigit(i).GetWindow().left,
                                                   tape.GetDigit(i).GetWindow().top,
                                                   tape.GetDigit(i).GetWindow().left + 9,
                                                   tape.GetDigit(i).GetWindow().bottom}));
            EXPECT_EQ(blits[0]->points[1], (DcPoint{0, expected[i]})) << c.feet << " digit " << i;
        }
        // The drum is found as the last blit of the cycle, so this relies on the tape drawing it
        // after the digits.
        const auto drum = rec.Of(DcOp::BitBlt).back();
        const DisplayRect s = tape.GetScrollTape().GetBoundingRect();
        EXPECT_EQ(drum->rect, (DisplayRect{s.left + kOriginX, s.top + kOriginY, s.left + kOriginX + 13,
                                           s.bottom + kOriginY}));
        EXPECT_EQ(drum->points[1].y, c.drum) << c.feet;
    }
}

// The digits through real pixels: every value shows its own glyph, whole.
TEST_F(CAltTapeTest, RollingDigitsShowTheirGlyphs)
{
    // Declared before the context, the display and the tape, so it is destroyed after them and
    // outlives the context that points to it.
    Image picture(420, 420);
    CairoDeviceContext dc(&picture);
    CBaseDisplay display;
    display.SetDC(&dc, nullptr);
    display.CreateFonts(90, 80, 100, 130, 80, 60, 90);
    CAltTape alt;
    ItemPlacement p = Place(9, 56.25, 80, 22.5, true);
    p.context = &display;
    alt.SetPosition(p);
    alt.CreateDigitBitmaps(kAltitudeDigitStripId);
    alt.SetFont(kAltitudeTensStripId);
    PfdRecordBuilder r;
    r.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    r.Set<int>(PfdRecord::kRadioAltitudeStatus, 1);

    auto window = [&](double feet, const DisplayRect& w) {
        r.Set(PfdRecord::kAltitude, Metres(feet));
        alt.Update(r.Get());
        std::vector<uint32_t> pixels;
        for (int y = w.top; y < w.bottom; ++y) {
            for (int x = w.left; x < w.left + 9; ++x) {
                pixels.push_back(picture.GetPixel(x, y));
            }
        }
        return pixels;
    };
    const DisplayRect hundreds = alt.GetDigit(CAltTape::kHundreds).GetWindow();
    std::vector<std::vector<uint32_t>> glyphs;
    for (int d = 0; d < 10; ++d) {
        // 10 ft past the hundred keeps the digit at rest. It rolls in the last 20 ft before the
        // next hundred, so 90 ft would show parts of two glyphs.
        const auto w = window(d * 100.0 + 10.0, hundreds);
        // Whole: clear rows above and below the glyph (the outermost rows
        // meet the window outline).
        for (int x = 0; x < 9; ++x) {
            // Rows are 9 pixels long, so index 9 starts the second row from the top and size - 18
            // the second from the bottom.
            EXPECT_EQ(w[9 + x], 0u) << d;
            EXPECT_EQ(w[w.size() - 18 + x], 0u) << d;
        }
        EXPECT_EQ(w, window(d * 100.0 + 1010.0, hundreds)) << d;
        for (const auto& other : glyphs) {
            EXPECT_NE(w, other) << d;
        }
        glyphs.push_back(w);
    }
    // Below zero the window reads the feet below zero: -130 ft shows a 1.
    EXPECT_EQ(window(-130.0, hundreds), glyphs[1]);
    // The drum: 40 ft reads as 1240 ft; 10 ft has 80 below its 00.
    const DisplayRect s = alt.GetScrollTape().GetBoundingRect();
    const DisplayRect drum{s.left + kOriginX, s.top + kOriginY, s.right + kOriginX, s.bottom + kOriginY};
    auto drumWindow = [&](double feet) {
        r.Set(PfdRecord::kAltitude, Metres(feet));
        alt.Update(r.Get());
        std::vector<uint32_t> pixels;
        for (int y = drum.top; y < drum.bottom; ++y) {
            for (int x = drum.left; x < drum.left + 13; ++x) {
                pixels.push_back(picture.GetPixel(x, y));
            }
        }
        return pixels;
    };
    const auto forty = drumWindow(40.0);
    // The drum shows the feet within a hundred, so heights 1200 ft apart must give the same
    // pixels, while heights 20 ft apart must not.
    EXPECT_EQ(forty, drumWindow(1240.0));
    EXPECT_NE(forty, drumWindow(60.0));
    EXPECT_EQ(drumWindow(10.0), drumWindow(1010.0));

    // Below zero, every digit and the drum read as the same height above
    // zero ("NEG" says which side): -150 ft is NEG 0 0 1 50.
    const DisplayRect thousands = alt.GetDigit(CAltTape::kThousands).GetWindow();
    // 90 and 190 ft lie inside the 20 ft roll, so the mirror rule is checked for moving digits as
    // well as resting ones. -190 is also the lowest height the tape shows, so the list ends there.
    for (double feet : {5.0, 40.0, 90.0, 100.0, 150.0, 170.0, 190.0}) {
        for (const DisplayRect& digit : {hundreds, thousands}) {
            EXPECT_EQ(window(-feet, digit), window(feet, digit)) << -feet;
        }
        EXPECT_EQ(drumWindow(-feet), drumWindow(feet)) << -feet;
    }
}

TEST_F(CAltTapeTest, LabelsInHundredsWithChevrons)
{
    // 5000 ft, close to the height of 5020: this target is what removes the 050 label below.
    record.Set<unsigned short>(PfdRecord::kSelectedAltitude, 50);
    Update(5020);
    for (const char* t : {"045", "055"}) {
        ASSERT_TRUE(HasText(t)) << t;
        EXPECT_EQ(TextsOf(t)[0]->mode, BkMode::Transparent);
        EXPECT_EQ(TextsOf(t)[0]->textColour, kWhite);
        EXPECT_EQ(TextsOf(t)[0]->points[0].x, tape.GetLabelX());
    }
    // The target's own hundreds are not written.
    EXPECT_FALSE(HasText("050"));
    const int l = tape.GetMajorTickLength() / 3;
    const int y = tape.ValueToY(5500);
    EXPECT_TRUE(HasLine({R().left, y}, {R().left - l, y - l}, kWhite));
    EXPECT_TRUE(HasLine({R().left, y}, {R().left - l, y + l}, kWhite));
    EXPECT_EQ(tape.GetLabelX(), R().right - ctx.TextWidth(kFontLargeDigits, "888") - 33 / 6);
}

TEST_F(CAltTapeTest, AltitudeIsHeldBetweenMinus190And50000)
{
    Update(-1000);
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), -190.0);
    EXPECT_TRUE(HasText("N"));
    EXPECT_TRUE(HasText("E"));
    EXPECT_TRUE(HasText("G"));
    DisplayPoint lc;
    tape.GetLeftCentre(lc);
    EXPECT_EQ(TextsOf("N")[0]->points[0], (DisplayPoint{lc.x - 6, lc.y - 16}));
    EXPECT_EQ(TextsOf("G")[0]->points[0], (DisplayPoint{lc.x - 6, lc.y + 7}));
    Update(-10);
    EXPECT_TRUE(HasText("N"));
    Update(60000);
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), 50000.0);
    EXPECT_FALSE(HasText("N"));
    // Infinity passes through Metres unchanged and is held like any height that is too great, not
    // treated as a failure as NaN is.
    Update(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), 50000.0);
}

TEST_F(CAltTapeTest, AltitudeToY)
{
    Update(3000);
    const int top = R().top;
    const int lh = tape.GetLabelHeight();
    EXPECT_EQ(tape.AltToY(3000, 3000, 0), top + 100);
    // 400 ft are 80 px at 0.2 px per foot, which leads from top + 100 to top + 20. The row is then
    // drawn back towards the centre by 0.8, that is 400/500, of half a label height.
    EXPECT_EQ(tape.AltToY(3000, 3400, 0), top + 20 + int(0.8 * lh / 2));
    EXPECT_EQ(tape.AltToY(3000, 2600, 0), top + 180 - int(0.8 * lh / 2));
    // 500 ft is already off the scale and gives -1. A margin of 80 moves that limit to 580: 570 is
    // accepted, 580 is not.
    EXPECT_EQ(tape.AltToY(3000, 3500, 0), -1);
    EXPECT_EQ(tape.AltToY(3000, 2500, 0), -1);
    EXPECT_NE(tape.AltToY(3000, 3570, 80), -1);
    EXPECT_EQ(tape.AltToY(3000, 3580, 80), -1);
}

TEST_F(CAltTapeTest, TargetSymbolOrText)
{
    struct Case {
        const char* baro;
        unsigned short target;
        double feet;
        const char* text;
        bool symbol;
        int textY; // 0 on the scale, 1 above, 2 below
    };
    // With the margin of 80, 5000 ft is 579 ft from 4421 and gets the symbol, but 581 ft from 4419
    // and becomes text at the end of the tape. 501 stands for 50100 ft, above the tape's highest
    // value of 50000, and draws nothing. STD changes the format: 100 on the scale, FL120 beyond
    // it.
    const Case cases[] = {
        {"1013", 52, 5000, " 5200", true, 0},  {"1013", 60, 5000, " 6000", false, 1},
        {"1013", 40, 5000, " 4000", false, 2}, {"STD", 100, 10300, " 100  ", true, 0},
        {"STD", 120, 10000, "FL120", false, 1}, {"STD", 501, 49000, nullptr, false, 0},
        {"1013", 50, 4421, " 5000", true, 0},  {"1013", 50, 4419, " 5000", false, 1},
        {"STD", 50, 8000, "FL050", false, 2},   {"STD", 50, 5300, " 050  ", true, 0},
    };
    for (const Case& c : cases) {
        record.SetText(PfdRecord::kBaroReference, c.baro, PfdRecord::kBaroReferenceSize);
        record.Set<unsigned short>(PfdRecord::kSelectedAltitude, c.target);
        record.Set<unsigned char>(PfdRecord::kSelectedAltitudeColour, 0);
        Update(c.feet);
        const auto cyan = LinesOf(kCyan);
        EXPECT_EQ(cyan.size(), c.symbol ? 8u : 0u) << c.target;
        if (!c.text) {
            EXPECT_TRUE(cyan.empty());
            continue;
        }
        const auto text = TextsOf(c.text);
        ASSERT_EQ(text.size(), 1u) << c.text << " at " << c.feet;
        EXPECT_EQ(text[0]->textColour, kCyan);
        if (c.symbol) {
            // The height is read back from the tape because the float trip can move it slightly
            // off c.feet. The symbol sits 4 px below the computed row.
            const int y = tape.AltToY(tape.GetCurrentValue(), c.target * 100.0, 80) + 4;
            const int x = tape.GetDigitWindow().left - 3 + kOriginX;
            EXPECT_TRUE(HasLine({x + 3, y}, {x, y - 3}, kCyan));
            EXPECT_EQ(text[0]->mode, BkMode::Transparent);
            const int textX = std::string(c.baro) == "STD" ? tape.GetLabelX() : x + 3;
            EXPECT_EQ(text[0]->points[0], (DisplayPoint{textX, y - tape.GetLabelHeight() / 2}));
        } else {
            DisplayPoint anchor;
            if (c.textY == 1) {
                tape.GetTopCentre(anchor);
                anchor.y -= 14 + 2;
            } else {
                tape.GetBottomCentre(anchor);
                anchor.y += 1;
            }
            EXPECT_EQ(text[0]->points[0], (DisplayPoint{tape.GetDigitWindow().left + kOriginX, anchor.y})) << c.text;
        }
    }
    // Magenta for a managed target.
    record.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    record.Set<unsigned short>(PfdRecord::kSelectedAltitude, 52);
    record.Set<unsigned char>(PfdRecord::kSelectedAltitudeColour, 1);
    Update(5000);
    EXPECT_EQ(LinesOf(kMagenta).size(), 8u);
}

TEST_F(CAltTapeTest, BaroReference)
{
    Update(1000);
    DisplayPoint b;
    tape.GetBottomCentre(b);
    const int y = b.y + 12 + 8;
    ASSERT_TRUE(HasText("1013"));
    EXPECT_EQ(TextsOf("1013")[0]->points[0], (DisplayPoint{b.x, y}));
    EXPECT_EQ(TextsOf("1013")[0]->textColour, kCyan);
    ASSERT_TRUE(HasText("QNH"));
    EXPECT_EQ(TextsOf("QNH")[0]->points[0], (DisplayPoint{b.x - 28, y}));
    EXPECT_FALSE(tape.IsStd());

    record.SetText(PfdRecord::kBaroReference, "STD", PfdRecord::kBaroReferenceSize);
    Update(1000);
    EXPECT_TRUE(tape.IsStd());
    const int x = b.x - 5;
    ASSERT_TRUE(HasText("STD"));
    EXPECT_EQ(TextsOf("STD")[0]->points[0], (DisplayPoint{x - 2, y + 4}));
    EXPECT_TRUE(HasLine({x - 8, y + 2}, {x + 6 + 23, y + 2}, kAmber));

    // One character: nothing, the flag kept.
    record.SetText(PfdRecord::kBaroReference, "2", PfdRecord::kBaroReferenceSize);
    // A single character leaves the STD flag of the cycle before as it was, so this step depends
    // on STD having been drawn first.
    Update(1000);
    EXPECT_TRUE(tape.IsStd());
    EXPECT_FALSE(HasText("2"));
    EXPECT_FALSE(HasText("STD"));
    // Five characters in the record: four kept.
    record.SetText(PfdRecord::kBaroReference, "29921", 5);
    Update(1000);
    EXPECT_TRUE(HasText("2992"));
    EXPECT_FALSE(tape.IsStd());
}

TEST_F(CAltTapeTest, LowHeightBand)
{
    record.Set<int>(PfdRecord::kRadioAltitudeStatus, 0);
    const int left = tape.GetDigitWindow().right + kOriginX;
    DisplayPoint b;
    tape.GetBottomCentre(b);
    struct Case {
        double radioFeet;
        bool drawn;
    };
    // The pairs straddle 500 and -20 ft instead of hitting them, because a value on the limit
    // could fall to either side after the float trip.
    const Case cases[] = {{500.01, false}, {499.9, true}, {-19.99, true}, {-20.01, false}, {0.0, true}};
    for (const Case& c : cases) {
        record.Set(PfdRecord::kRadioAltitude, static_cast<float>(c.radioFeet / kFeet));
        Update(2000);
        const auto red = FillsOf(kRed);
        ASSERT_EQ(red.size(), c.drawn ? 1u : 0u) << c.radioFeet;
        if (c.drawn) {
            EXPECT_EQ(red[0]->rect.left, left);
            EXPECT_EQ(red[0]->rect.right, left + 5);
            EXPECT_EQ(red[0]->rect.bottom, b.y);
            const double h = tape.GetCurrentValue();
            // The ground lies at the current height less the radio height. At -19.99 ft it is
            // above the current height, so the band starts above the centre.
            EXPECT_EQ(red[0]->rect.top, tape.AltToY(h, h - AsSent(c.radioFeet), 0)) << c.radioFeet;
        }
    }
    record.Set(PfdRecord::kRadioAltitude, std::numeric_limits<float>::quiet_NaN());
    Update(2000);
    EXPECT_TRUE(FillsOf(kRed).empty());
    record.Set(PfdRecord::kRadioAltitude, 0.0f);
    // 0 ft with status 0 drew the band in the loop, so its absence here comes from the status
    // alone.
    record.Set<int>(PfdRecord::kRadioAltitudeStatus, 1);
    Update(2000);
    EXPECT_TRUE(FillsOf(kRed).empty());
}

TEST_F(CAltTapeTest, DigitColourFollowsTheMinimumOnAChangeOnly)
{
    // Reads the colour from the bitmap's own pixels, so the test sees the recoloured strip itself
    // and not just the amber flag.
    auto colourOf = [&](int i) { return FindStripColour(tape.GetDigit(i).GetBitmap()); };
    Update(1000);
    EXPECT_EQ(tape.GetLoadedDigitColour(), kGreen);
    EXPECT_EQ(colourOf(0), kGreen);
    record.Set(PfdRecord::kMinimumAltitude, Metres(1500));
    Update(1000);
    EXPECT_TRUE(tape.IsAmber());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(colourOf(i), kAmber);
    }
    EXPECT_EQ(FindStripColour(tape.GetDrumStrip()), kAmber);
    Update(1600);
    EXPECT_FALSE(tape.IsAmber());
    EXPECT_EQ(colourOf(2), kGreen);
    EXPECT_EQ(FindStripColour(tape.GetDrumStrip()), kGreen);
    // A minimum of 0 or below never colours.
    record.Set(PfdRecord::kMinimumAltitude, 0.0f);
    // -100 ft is below the 0 ft minimum, so comparing the heights alone would turn the digits
    // amber.
    Update(-100);
    EXPECT_FALSE(tape.IsAmber());
}

TEST_F(CAltTapeTest, GroundFillIsBrown)
{
    struct Case {
        double ground;
        int top; // -1: no fill
    };
    Update(1000);
    const double h = tape.GetCurrentValue();
    // 2000 ft is beyond the top, so the whole tape is filled from R().top down. 400 ft lies 600 ft
    // below the current height, past the bottom of the scale, and leaves no fill. The other two
    // start at the row of the ground itself.
    const Case cases[] = {{1000, tape.AltToY(h, AsSent(1000), 0)}, {2000, R().top}, {400, -1}, {-3500, -1},
                          {1200, tape.AltToY(h, AsSent(1200), 0)}};
    for (const Case& c : cases) {
        record.Set(PfdRecord::kGroundElevation, Metres(c.ground));
        Update(1000);
        const auto brown = FillsOf(kBrown);
        ASSERT_EQ(brown.size(), c.top == -1 ? 0u : 1u) << c.ground;
        if (c.top != -1) {
            EXPECT_EQ(brown[0]->rect, (DisplayRect{R().left, c.top, R().right, R().bottom}));
        }
    }
    // Nothing fills red on the tape.
    record.Set(PfdRecord::kGroundElevation, Metres(1000));
    Update(1000);
    for (const DcRecord* f : FillsOf(kRed)) {
        EXPECT_GE(f->rect.left, R().right);
    }
}

TEST_F(CAltTapeTest, WindowOutlineFlashes)
{
    const DisplayRect w = tape.GetDigitWindow();
    const DisplayPoint start{w.left + kOriginX, w.top + kOriginY - 5};
    auto widthOfOutline = [&]() {
        for (const Line& l : LinesOf(kYellow)) {
            if (l.from == start) {
                return l.pen.width;
            }
        }
        return -1;
    };
    Update(1000);
    const int thick = widthOfOutline();
    ASSERT_GT(thick, 1);
    record.Set<unsigned char>(PfdRecord::kAltitudeFlash, 1);
    std::vector<int> widths;
    // Seventeen cycles are one full turn of the counter, so the number of thin outlines, 8 against
    // 9 thick, does not depend on where it starts. The update before the flash left it at 1, so
    // the first pass here reads 2.
    for (int i = 0; i < 17; ++i) {
        Update(1000);
        widths.push_back(widthOfOutline() == 1 ? 1 : 3);
        EXPECT_EQ(tape.GetFrameCounter(), (i + 2) % 17);
    }
    int thin = 0;
    for (int w1 : widths) {
        thin += w1 == 1;
    }
    EXPECT_EQ(thin, 8);
}

TEST_F(CAltTapeTest, FailedAltitudeShowsTheNameAndTheTarget)
{
    // 300 ft is far off the scale from the 10000 ft sent below, so the symbol can appear only if a
    // failed height is replaced by 0.
    record.Set<unsigned short>(PfdRecord::kSelectedAltitude, 3);
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) {
            record.Set<int>(PfdRecord::kAltitudeStatus, 1);
            Update(10000);
        } else {
            record.Set<int>(PfdRecord::kAltitudeStatus, 0);
            // The status is good here, so NaN by itself must be taken as a failure.
            record.Set(PfdRecord::kAltitude, std::numeric_limits<float>::quiet_NaN());
            rec.Clear();
            tape.Update(record.Get());
        }
        EXPECT_TRUE(HasText("ALT"));
        EXPECT_EQ(TextsOf("ALT")[0]->textColour, kRed);
        // 300 ft against 0: on the scale.
        EXPECT_EQ(LinesOf(kCyan).size(), 8u);
        EXPECT_TRUE(BlitsFrom(DigitSource(0)).empty());
        EXPECT_FALSE(HasText("QNH"));
    }
}

TEST_F(CAltTapeTest, SaturatedHostValues)
{
    const float big = std::numeric_limits<float>::max();
    record.Set(PfdRecord::kRadioAltitude, -big);
    record.Set<int>(PfdRecord::kRadioAltitudeStatus, 0);
    record.Set(PfdRecord::kGroundElevation, big);
    record.Set(PfdRecord::kMinimumAltitude, big);
    record.Set<unsigned short>(PfdRecord::kSelectedAltitude, 65535);
    record.SetText(PfdRecord::kBaroReference, "9999", PfdRecord::kBaroReferenceSize);
    // Converting a float far outside the range of int is undefined in C++, so heights have to be
    // limited before they become pixel rows. Line rows between -1000 and 2000 are the sign that
    // this happened.
    for (float a : {big, -big, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        record.Set(PfdRecord::kAltitude, a);
        rec.Clear();
        tape.Update(record.Get());
        for (const Line& l : Lines()) {
            EXPECT_GT(l.from.y, -1000);
            EXPECT_LT(l.from.y, 2000);
        }
        for (const DcRecord* b : rec.Of(DcOp::BitBlt)) {
            EXPECT_GT(b->points[1].y, -100000);
            EXPECT_LT(b->points[1].y, 100000);
        }
    }
}

} // namespace
