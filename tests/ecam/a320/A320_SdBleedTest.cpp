/*
 * Checks the A320 bleed page: which valve states, lines, arrows and texts it draws for given
 * pressures, valve codes and flag bytes. The fixture initialises one page; tests set fields
 * through Data(), call Draw() and compare the recorded drawing with the geometry that the page's
 * getters return. Much of the logic under test is a threshold or a table from code to drawn state,
 * so most tests loop over rows of input and expected result. Fields persist from one Draw() to the
 * next, and some tests depend on that to change a single field at a time.
 */
#include "ecam/a320/A320_SdBleed.h"

#include "shm/SdA320BleedFields.h"
#include "support/SdPageDrawingSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using F = SdA320BleedFields;

constexpr float kThreshold = 121590.0f;
// The nearest floats on either side of the threshold, 0.0078125 away at this size. They catch a
// strict comparison swapped for an inclusive one, which a rounder test value would miss.
const float kJustAbove = std::nextafter(kThreshold, 1e9f);
const float kJustBelow = std::nextafter(kThreshold, 0.0f);
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

class A320_SdBleedTest : public SdPageDrawingTest {
protected:
    void SetUp() override
    {
        // Base first, since Record() belongs to it.
        SdPageDrawingTest::SetUp();
        page.Initialise(Record());
    }
    void Draw()
    {
        // Absence checks such as NoBar and DrawnAtAll need a record that holds this picture alone.
        rec.Clear();
        page.Update();
    }
    // The outline triangle's right side, apex to bottom-right corner.
    bool ArrowDrawn(const SystemTriangle& arrow, COLORREF colour) const
    {
        const DisplayRect r = arrow.GetBoundingRect();
        return HasSegment({r.left + (r.right - r.left) / 2, r.top}, {r.right, r.bottom}, colour);
    }
    // A line or outline in the colour through the box's top-left corner.
    bool FrameIn(const SystemBox& box, COLORREF colour) const
    {
        // A frame may be drawn as lines, as a polyline or as a rectangle. The first two are
        // matched through their points, the rectangle through the corner in its rect, so the page
        // may change its way of drawing without breaking the test.
        const DisplayRect& f = box.GetFrame();
        for (const DcRecord& r : rec.Records()) {
            if (r.op != DcOp::LineTo && r.op != DcOp::Polyline && r.op != DcOp::Rectangle) {
                continue;
            }
            bool corner = r.op == DcOp::Rectangle && r.rect.left == f.left && r.rect.top == f.top;
            for (const DcPoint& p : r.points) {
                corner = corner || p == DcPoint{f.left, f.top};
            }
            if (corner && r.pen.colour == colour) {
                return true;
            }
        }
        return false;
    }

    A320_SdBleed page;
};

// Supply lines and crossbleed sides flow strictly above 121590 Pa; the
// outlet is reached at it. Below, the supply lines are drawn amber.
TEST_F(A320_SdBleedTest, PressureThresholds)
{
    struct Case {
        const char* name;
        float duct;
        float outlet;
        float flow;
        bool flowing;
        bool outletGreen;
        bool packLineGreen;
    };
    // The first row separates the two kinds of comparison: at exactly 121590 the supply lines stay
    // amber while the outlet is green. The pack line is green at a flow of 0.5 and amber at 0.4.
    // NaN fails both kinds of comparison and gives amber throughout; infinity passes both.
    const Case cases[] = {
        {"at the threshold", kThreshold, kThreshold, 0.5f, false, true, true},
        {"just above", kJustAbove, kJustAbove, 0.6f, true, true, true},
        {"just below", kJustBelow, kJustBelow, 0.4f, false, false, false},
        {"NaN", kNaN, kNaN, kNaN, false, false, false},
        {"infinite", INFINITY, INFINITY, INFINITY, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data()
            .Set(F::kSide1DuctPressure, c.duct)
            .Set(F::kSide2DuctPressure, c.duct)
            .Set(F::kOutletPressure, c.outlet)
            .Set(F::kPack1 + F::kPackFlow, c.flow)
            .Set(F::kPack2 + F::kPackFlow, c.flow)
            .Set<int>(F::kCrossBleedValve, 3);
        // Crossbleed code 3 was set above so that the duct depends on pressure alone; with another
        // code the full line could be missing for a different reason.
        Draw();
        const COLORREF supply = c.flowing ? kGreen : kAmber;
        const COLORREF outlet = c.outletGreen ? kGreen : kAmber;
        for (int s = 0; s < 2; ++s) {
            EXPECT_TRUE(Drawn(EndsOf(page.GetSupplyLine(s)), supply)) << "side " << s;
            // Full line and stub exclude each other: the full one is green when the side flows,
            // the stub when it does not.
            EXPECT_EQ(Drawn(page.GetCrossBleedFull(s), kGreen), c.flowing) << "side " << s;
            EXPECT_EQ(Drawn(page.GetCrossBleedStub(s), kGreen), !c.flowing) << "side " << s;
            EXPECT_TRUE(Drawn(EndsOf(page.GetPackLine(s)), c.packLineGreen ? kGreen : kAmber)) << "pack " << s;
        }
        EXPECT_TRUE(Drawn(EndsOf(page.GetTopLine()), outlet));
        for (int i = 0; i < A320_SdBleed::kA320OutletArrows; ++i) {
            EXPECT_TRUE(ArrowDrawn(page.GetOutletArrow(i), outlet)) << "arrow " << i;
        }
    }
}

// Three outlet arrows at 28.5, 48.5 and 68.5 %; the RAM AIR line ends at
// the first one's bottom.
TEST_F(A320_SdBleedTest, ThreeOutletArrows)
{
    const double x[3] = {28.5, 48.5, 68.5};
    for (int i = 0; i < 3; ++i) {
        const DisplayRect r = page.GetOutletArrow(i).GetBoundingRect();
        // The cast cuts the fraction, so a change in how the page rounds its percentages can show
        // up here as a difference of one pixel.
        EXPECT_EQ(r.left, static_cast<int>(x[i] / 100 * 800));
        EXPECT_EQ(r.top, 16);
    }
    // The arrow's top is at 16 and it is 24 high, so the line has to stop at 40.
    EXPECT_EQ(EndsOf(page.GetRamAirLine()).y2, 16 + 24);
    // This pressure is well above the threshold. The arrows have to be green, because the count
    // below skips other colours.
    Data().Set(F::kOutletPressure, 200000.0f);
    Draw();
    int apexes = 0;
    for (const Segment& s : Segments()) {
        // Counts green segments that run downwards from 16 to 40, the full height of an arrow. The
        // direction matters: a side drawn upwards is not counted.
        apexes += s.pen.colour == kGreen && s.from.y == 16 && s.to.y == 40 ? 1 : 0;
    }
    EXPECT_EQ(apexes, 3); // one right side each, no fourth arrow
}

TEST_F(A320_SdBleedTest, PackValveCodes)
{
    // Codes 1 and 2 have states of their own, and the other codes tried, including a negative one,
    // fall back to state 5. Both valves get the same code, so a fault in either one shows.
    const struct {
        int code;
        int state;
    } cases[] = {{0, 5}, {1, 0}, {2, 1}, {3, 5}, {-7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Data().Set<int>(F::kPack1Valve, c.code).Set<int>(F::kPack2Valve, c.code);
        Draw();
        EXPECT_TRUE(ShowsState(page.GetPackValve(0), c.state));
        EXPECT_TRUE(ShowsState(page.GetPackValve(1), c.state));
    }
}

TEST_F(A320_SdBleedTest, RamAirTable)
{
    // Codes 1 to 10 draw a valve and those tried outside that range draw none. Within it 1, 2 and
    // 6 have their own states and the rest give 5. The line appears for code 1 alone.
    const struct {
        int code;
        int state; // -1: no valve
        bool line;
    } cases[] = {{1, 0, true},   {2, 1, false},  {6, 3, false},  {3, 5, false},   {4, 5, false},
                 {5, 5, false},  {7, 5, false},  {8, 5, false},  {9, 5, false},   {10, 5, false},
                 {0, -1, false}, {11, -1, false}, {-3, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The mapping is checked directly as well as through the picture, so a failure tells
        // whether the table or the drawing is wrong.
        EXPECT_EQ(A320_SdBleed::RamAirDrawState(c.code), c.state);
        Data().Set<int>(F::kRamAirValve, c.code);
        Draw();
        EXPECT_EQ(TextColour("RAM AIR"), kWhite);
        if (c.state < 0) {
            EXPECT_TRUE(NoBar(page.GetRamAirValve()));
        } else {
            EXPECT_TRUE(ShowsState(page.GetRamAirValve(), c.state));
        }
        // The pair rules out a line in another colour: when expected it has to be green, and when
        // not it must be missing in every colour.
        EXPECT_EQ(DrawnAtAll(EndsOf(page.GetRamAirLine())), c.line);
        EXPECT_EQ(Drawn(EndsOf(page.GetRamAirLine()), kGreen), c.line);
    }
}

// "APU" is labelled whether or not the APU bleed is shown; valve and line
// only when it is.
TEST_F(A320_SdBleedTest, ApuBleedShownFlag)
{
    // kApuShown is left alone here, so the valve code by itself must not bring up the valve or its
    // line.
    Data().Set<int>(F::kApuValve, 1).Set(F::kSide1DuctPressure, 200000.0f);
    Draw();
    EXPECT_EQ(TextColour("APU"), kWhite);
    EXPECT_TRUE(NoBar(page.GetApuValve()));
    EXPECT_FALSE(DrawnAtAll(EndsOf(page.GetApuLine())));
    EXPECT_TRUE(Drawn(page.GetCrossBleedFull(0), kGreen)); // the crossbleed still reads the APU code

    Data().Set<unsigned char>(F::kApuShown, 1);
    Draw();
    EXPECT_TRUE(ShowsState(page.GetApuValve(), 0));
    EXPECT_TRUE(Drawn(EndsOf(page.GetApuLine()), kGreen));

    // The shown flag is still set from the step before; the line goes away because of the code
    // alone.
    Data().Set<int>(F::kApuValve, 2);
    Draw();
    EXPECT_TRUE(ShowsState(page.GetApuValve(), 1));
    EXPECT_FALSE(DrawnAtAll(EndsOf(page.GetApuLine())));
}

TEST_F(A320_SdBleedTest, CrossBleedValveAndDuct)
{
    const struct {
        int crossCode;
        int apuCode;
        float pressure;
        int state; // -1: no bar
        // The full duct needs crossbleed code 3 or APU code 1, and a pressure strictly above the
        // threshold. Row two has code 10 but APU code 1, so it is full; row four has code 3 but
        // sits exactly on the threshold, so the stub is drawn.
        bool full;
    } cases[] = {
        {10, 0, 200000.0f, 5, false}, {10, 1, 200000.0f, 5, true}, {3, 0, 200000.0f, 1, true},
        {3, 0, kThreshold, 1, false}, {2, 0, 200000.0f, 1, false}, {0, 0, 200000.0f, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cross " << c.crossCode << " apu " << c.apuCode << " p " << c.pressure);
        // All four inputs are written in each round, so no APU code or pressure from an earlier
        // row can decide a later one.
        Data()
            .Set<int>(F::kCrossBleedValve, c.crossCode)
            .Set<int>(F::kApuValve, c.apuCode)
            .Set(F::kSide1DuctPressure, c.pressure)
            .Set(F::kSide2DuctPressure, c.pressure);
        Draw();
        if (c.state < 0) {
            EXPECT_TRUE(NoBar(page.GetCrossBleedValve()));
        } else {
            EXPECT_TRUE(ShowsState(page.GetCrossBleedValve(), c.state));
        }
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(Drawn(page.GetCrossBleedFull(s), kGreen), c.full);
            EXPECT_EQ(Drawn(page.GetCrossBleedStub(s), kGreen), !c.full);
        }
    }
}

// The engine steps read this page's offsets: engine 1 not normal, engine 2
// normal with its bleed valve open and the HP valve in line.
TEST_F(A320_SdBleedTest, EnginesFromTheirOwnFields)
{
    // Both bleed valves get code 1, yet engine 1, which is not marked normal, shows state 4 and
    // engine 2 shows state 0. Reading the other engine's flag would swap them.
    Data()
        .Set<unsigned char>(F::kEngine2Normal, 1)
        .Set<int>(F::kEngine1BleedValve, 1)
        .Set<int>(F::kEngine2BleedValve, 1)
        .Set<int>(F::kEngine2HpValve, 3);
    Draw();
    EXPECT_TRUE(ShowsState(page.GetBleedValve(0), 4));
    EXPECT_TRUE(ShowsState(page.GetHpValve(0), 3));
    EXPECT_TRUE(ShowsState(page.GetBleedValve(1), 0));
    EXPECT_TRUE(ShowsState(page.GetHpValve(1), 1));
    EXPECT_TRUE(Drawn(EndsOf(page.GetDucts(0).bleed), kAmber));
    EXPECT_TRUE(Drawn(EndsOf(page.GetDucts(1).hpCrossover), kGreen));
    // at() throws when the digit was not drawn, which fails the test instead of reading past the
    // end. The first text found is taken, as the same digit may occur again later in the picture.
    EXPECT_EQ(TextsOf("1").at(0)->textColour, kAmber);
    EXPECT_EQ(TextsOf("2").at(0)->textColour, kWhite);
}

// The box: PSI and temperature each by its own flag, saturated to whole
// numbers, framed thin grey; units cyan.
TEST_F(A320_SdBleedTest, BleedBoxValuesFrameAndUnits)
{
    // 310264 Pa is about 45 PSI. NaN becomes 0, and values beyond the range of int stop at its
    // limits: 1e30 gives 2147483647 and minus infinity gives -2147483648.
    const struct {
        float pressure;
        float temperature;
        const char* psi;
        const char* celsius;
    } cases[] = {{310264.0f, 245.0f, "45", "245"}, {kNaN, 1e30f, "0", "2147483647"},
                 {-1e30f, -INFINITY, "-2147483648", "-2147483648"}};
    for (const auto& c : cases) {
        Data()
            .Set(F::kEngine2Bleed + 0, c.temperature)
            .Set(F::kEngine2Bleed + 4, c.pressure)
            .Set<unsigned char>(F::kEngine2Bleed + 8, 1)
            .Set<unsigned char>(F::kEngine2Bleed + 9, 0);
        Draw();
        bool psi = false;
        bool celsius = false;
        // Looking for any match in the wanted colour is necessary: in the last row both values
        // have the same text, once in amber and once in green.
        for (const DcRecord* r : TextsOf(c.psi)) {
            psi = psi || r->textColour == kAmber;
        }
        for (const DcRecord* r : TextsOf(c.celsius)) {
            celsius = celsius || r->textColour == kGreen;
        }
        EXPECT_TRUE(psi) << c.psi;
        EXPECT_TRUE(celsius) << c.celsius;
    }
    // The frame check uses the picture of the last row. Rejecting white as well makes sure no
    // second frame lies over the grey one.
    for (int e = 0; e < 2; ++e) {
        EXPECT_TRUE(FrameIn(page.GetBleedBox(e), kGrey)) << e;
        EXPECT_FALSE(FrameIn(page.GetBleedBox(e), kWhite)) << e;
    }
    ASSERT_EQ(TextsOf("PSI").size(), 2u);
    EXPECT_EQ(TextColour("PSI"), kCyan);
}

TEST_F(A320_SdBleedTest, GroundConnectionGreenWhenConnected)
{
    // Connected without shown draws nothing, so the first row guards against the second flag being
    // read alone.
    const struct {
        bool shown;
        bool connected;
        COLORREF colour; // 1: not drawn
    } cases[] = {{false, true, 1}, {true, false, kWhite}, {true, true, kGreen}};
    for (const auto& c : cases) {
        Data()
            .Set<unsigned char>(F::kGroundShown, c.shown ? 1 : 0)
            .Set<unsigned char>(F::kGroundConnected, c.connected ? 1 : 0);
        Draw();
        EXPECT_EQ(TextColour("GND"), c.colour);
        // With the connection hidden there is no expected colour for the triangle, so it is
        // checked only when shown.
        if (c.shown) {
            EXPECT_TRUE(ArrowDrawn(page.GetGroundTriangle(), c.colour));
        }
    }
}

TEST(A320_SdBleedPage, RandomBlocksDrawWithoutFault)
{
    // The seed is fixed, so a round that crashes does so again with the same bytes. Block, context
    // and page are new in each round, which keeps one round from affecting the next.
    std::mt19937 rng(129);
    for (int round = 0; round < 200; ++round) {
        SdPageBlock shm;
        for (std::size_t i = 0; i < kGsSdDataBlockSize; ++i) {
            shm.DataRaw()[i] = static_cast<unsigned char>(rng());
        }
        RecordingDeviceContext rec;
        CBaseDisplay ctx;
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
        A320_SdBleed page;
        page.Initialise(PageRecord(&ctx, shm.block.get(), round % 3 == 0 ? 0.4 : 1.0));
        page.Update();
    }
}

TEST(A320_SdBleedPage, GoldenPicture)
{
    SdPageBlock shm;
    // The two sides are set to differ so that one picture covers both outcomes: side 1 is above
    // the threshold and side 2 below, and the pack flows 0.6 and 0.4 lie on either side of 0.5.
    // With crossbleed code 3 this gives a full duct on side 1 and a stub on side 2.
    shm.Data()
        .Set(F::kSide1DuctPressure, 250000.0f)
        .Set(F::kSide2DuctPressure, 100000.0f)
        .Set<int>(F::kEngine1HpValve, 3)
        .Set<int>(F::kEngine1BleedValve, 1)
        .Set<int>(F::kEngine2HpValve, 2)
        .Set<int>(F::kEngine2BleedValve, 2)
        .Set<int>(F::kApuValve, 2)
        .Set<int>(F::kCrossBleedValve, 3)
        .Set<int>(F::kRamAirValve, 6)
        .Set<unsigned char>(F::kApuShown, 1)
        .Set<unsigned char>(F::kGroundShown, 1)
        .Set<unsigned char>(F::kGroundConnected, 1)
        .Set<unsigned char>(F::kEngine1Normal, 1)
        .Set<unsigned char>(F::kEngine2Normal, 1)
        .Set<unsigned char>(F::kAntiIce1Shown, 1)
        .Set(F::kPack1, PackValues{0.6f, 1.1f, 15.0f, 160.0f})
        .Set(F::kPack2, PackValues{0.4f, 0.2f, 20.0f, 150.0f})
        .Set(F::kEngine1Bleed, SdEngineBleedRecord{180.0f, 310264.0f, 1, 1, {0, 0}})
        .Set(F::kEngine2Bleed, SdEngineBleedRecord{260.0f, 68948.0f, 0, 1, {0, 0}})
        .Set<int>(F::kPack1Valve, 1)
        .Set<int>(F::kPack2Valve, 2)
        .Set(F::kOutletPressure, 130000.0f);
    A320_SdBleed page;
    CheckPagePicture(page, shm, kGolden, "a320_bleed_page");
}

} // namespace
