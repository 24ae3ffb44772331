/*
 * Checks the A320 cabin pressure page against a recorded drawing, and against a stored picture in
 * the last test. The fixture initialises one page on its data block; a test sets fields through
 * Data(), calls Draw() and then looks for texts, colours and line segments, taking positions from
 * the page's own getters. Fields keep their values between cases of a loop, so a case has to set
 * whatever an earlier one may have changed. Two tests stand outside the fixture and build their
 * own block and page.
 */
#include "ecam/a320/A320_Press.h"

#include "shm/SdA320PressFields.h"
#include "support/SdPageDrawingSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using F = SdA320PressFields;
using O = SdCabPressFields;

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

class A320_PressTest : public SdPageDrawingTest {
protected:
    void SetUp() override
    {
        // The base goes first because Record(), which the page is initialised with, comes from it.
        SdPageDrawingTest::SetUp();
        page.Initialise(Record());
    }
    void Draw()
    {
        // Without the clearing, texts of earlier cases would stay in the record and the exact
        // counts below would grow from case to case.
        rec.Clear();
        page.Update();
    }
    // Counts by text and colour together, so that one word drawn in two places in different
    // colours can be told apart.
    std::size_t CountIn(const std::string& text, COLORREF colour) const
    {
        std::size_t n = 0;
        for (const DcRecord* r : TextsOf(text)) {
            n += r->textColour == colour ? 1 : 0;
        }
        return n;
    }
    // A line in the colour ending at the outflow needle's point.
    bool NeedleIn(COLORREF colour) const
    {
        const DcPoint tip = page.GetOutflow(0).GetDial().GetNeedlePoint();
        for (const Segment& s : SegmentsIn(colour)) {
            if (s.from == tip || s.to == tip) {
                return true;
            }
        }
        return false;
    }

    A320_Press page;
};

// Under automatic control the landing elevation, "LDG ELEV" and the mode
// word are drawn; without it none of them, and the outline's own "MAN" is
// green instead.
TEST_F(A320_PressTest, LandingElevationOnlyUnderAutomaticControl)
{
    struct Case {
        int automatic;
        unsigned char manual;
        bool block;
        const char* word; // the mode word, when drawn
        std::size_t greenMen;
    };
    // Any value other than zero counts as set, which the last row shows with -5 and 0xFF. In the
    // third row the word is "AUTO" and no green "MAN" may remain; in the fourth the one green
    // "MAN" is the mode word.
    const Case cases[] = {
        {0, 0, false, nullptr, 1},
        {0, 1, false, nullptr, 1},
        {1, 0, true, "AUTO", 0},
        {1, 1, true, "MAN", 1},
        {-5, 0xFF, true, "MAN", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.automatic << " " << int(c.manual));
        Data()
            .Set<int>(F::kAutomaticControl, c.automatic)
            .Set<unsigned char>(F::kLandingElevationManual, c.manual)
            .Set(F::kLandingElevation, 1000.0f);
        Draw();
        EXPECT_EQ(CountIn("LDG ELEV", kWhite), c.block ? 1u : 0u);
        EXPECT_EQ(CountIn("3280", kGreen), c.block ? 1u : 0u);
        EXPECT_EQ(CountIn("FT", kCyan), c.block ? 2u : 1u); // the cabin altitude gauge has one
        EXPECT_EQ(CountIn("MAN", kGreen), c.greenMen);
        if (c.word != nullptr) {
            const DisplayPoint anchor = page.GetMode().GetTextAnchor();
            const auto words = TextsOf(c.word);
            ASSERT_FALSE(words.empty());
            // The last text drawn with this word is the one compared, and it has to start exactly
            // at the mode's anchor.
            EXPECT_EQ(words.back()->points.at(0), (DcPoint{anchor.x, anchor.y}));
        }
        EXPECT_TRUE(TextsOf("AUTO").empty() || c.block);
    }
}

// The needle is green only strictly above 0.5; the indicator shows neither
// its side label nor "MAN" on this page.
TEST_F(A320_PressTest, OutflowNeedleColour)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float state;
        // A comparison with NaN is false, so the NaN row falls to amber just as 0.5 does.
        // Rewriting the test in the page as "not at or below 0.5" would turn it green.
        COLORREF colour;
    } cases[] = {{0.5f, kAmber}, {0.51f, kGreen}, {1.0f, kGreen}, {0.0f, kAmber}, {nan, kAmber}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Automatic control is switched on because without it the outline draws its own "MAN", and
        // the check for no "MAN" below would fail.
        Data().Set(F::kOutflowState, c.state).Set(F::kOutflowOpening, 0.4f).Set<int>(F::kAutomaticControl, 1);
        Draw();
        EXPECT_TRUE(NeedleIn(c.colour));
        EXPECT_FALSE(NeedleIn(c.colour == kGreen ? kAmber : kGreen));
        EXPECT_TRUE(TextsOf("FWD").empty());
        EXPECT_TRUE(TextsOf("AFT").empty());
        EXPECT_TRUE(TextsOf("MAN").empty());
    }
}

// One outflow indicator at 63, 60 %, on the A320 outline; the aft one is
// never placed, so nothing is drawn from its box whatever the block holds.
TEST_F(A320_PressTest, OneOutflowIndicator)
{
    // On the 800 pixel page 63 % is 504 and 60 % is 480; the box is 120 pixels wide and high.
    EXPECT_EQ(page.GetOutflow(0).GetBoundingRect(), (DisplayRect{504, 480, 624, 600}));
    EXPECT_EQ(page.GetOutflow(0).GetSide(), 0);
    EXPECT_EQ(page.GetOutline().GetBoundingRect(), (DisplayRect{80, 360, 720, 600}));
    EXPECT_EQ(page.GetOutflow(1).GetBoundingRect(), (DisplayRect{}));

    // The fill makes floats NaN, ints -1 and bytes 255. It has to come before the openings are
    // set, or it would overwrite them and the needle would have no usable opening.
    std::memset(shm.DataRaw(), 0xFF, SdDataBlock::kSize);
    Data().Set(F::kOutflowOpening, 0.7f).Set(40 + 0, 0.7f);
    Draw();
    const DcPoint tip = page.GetOutflow(0).GetDial().GetNeedlePoint();
    int needles = 0;
    for (const Segment& s : Segments()) {
        needles += (s.from == tip || s.to == tip) ? 1 : 0;
    }
    // At least one, since more than one segment may end at the needle's point.
    EXPECT_GE(needles, 1);
    EXPECT_TRUE(TextsOf("AFT").empty());
}

// The inlet of the A320 outline follows bytes 46 and 47.
TEST_F(A320_PressTest, InletLabel)
{
    const struct {
        unsigned char normal;
        COLORREF colour;
    } cases[] = {{1, kWhite}, {0, kAmber}};
    for (const auto& c : cases) {
        Data().Set<unsigned char>(O::kInletLabelNormal, c.normal);
        Draw();
        EXPECT_EQ(TextColour("INLET"), c.colour);
    }
    EXPECT_TRUE(TextsOf("GND COOL").empty());
}

// The gauges and packs are the A330 page's steps on the same offsets.
TEST_F(A320_PressTest, InheritedSteps)
{
    Data().Set<unsigned char>(SdCabPressPageFields::kPack1Flowing, 1);
    Draw();
    EXPECT_EQ(TextsOf("CAB PRESS").size(), 1u);
    EXPECT_EQ(CountIn("PACK 1", kWhite), 1u);
    const DisplayRect r = page.GetPack(0).triangle.GetBoundingRect();
    // The right side of the triangle, from the apex at the middle of the top edge to the bottom
    // right corner.
    EXPECT_TRUE(HasSegment({r.left + (r.right - r.left) / 2, r.top}, {r.right, r.bottom}, kGreen));
}

// There is no expectation inside: the test passes when 200 updates finish. Random bytes reach NaN,
// infinities and codes outside the known range. The fixed seed gives the same blocks on each run,
// so a failing round can be repeated.
TEST(A320_PressPage, RandomBlocksDrawWithoutFault)
{
    std::mt19937 rng(131);
    for (int round = 0; round < 200; ++round) {
        SdPageBlock shm;
        for (std::size_t i = 0; i < kGsSdDataBlockSize; ++i) {
            shm.DataRaw()[i] = static_cast<unsigned char>(rng());
        }
        RecordingDeviceContext rec;
        CBaseDisplay ctx;
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
        A320_Press page;
        // Rounds 0, 3, 6 and so on up to 198, 67 in all, use 0.4 instead of 1.0.
        page.Initialise(PageRecord(&ctx, shm.block.get(), round % 3 == 0 ? 0.4 : 1.0));
        page.Update();
    }
}

TEST(A320_PressPage, GoldenPicture)
{
    // The values are in SI units: 1500 m is about 4921 ft, -1.5 m/s about -295 ft/min and 50000 Pa
    // about 7.25 PSI. Changing any that shows on the page also changes the picture it is compared
    // with.
    SdPageBlock shm;
    shm.Data()
        .Set(F::kLandingElevation, 150.0f)
        .Set(SdCabPressPageFields::kCabinAltitude, 1500.0f)
        .Set(SdCabPressPageFields::kCabinVs, -1.5f)
        .Set(SdCabPressPageFields::kDeltaP, 50000.0f)
        .Set<int>(F::kAutomaticControl, 1)
        .Set(F::kOutflowState, 1.0f)
        .Set(F::kOutflowOpening, 0.3f)
        .Set<unsigned char>(SdCabPressPageFields::kPack1Flowing, 1)
        .Set<unsigned char>(O::kInletOpen, 1)
        .Set<unsigned char>(O::kInletLabelNormal, 1)
        .Set<unsigned char>(O::kOutletLabelNormal, 1)
        .Set<unsigned char>(O::kVentLabelNormal, 1)
        .Set<unsigned char>(O::kSystem1Active, 1);
    A320_Press page;
    CheckPagePicture(page, shm, kGolden, "a320_cab_press_page");
}

} // namespace
