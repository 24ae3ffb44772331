/*
 * Writes valve codes, status bytes and temperatures into the shared block, draws the
 * air-conditioning page and checks the recorded calls for the right symbols, colours and places.
 * Expected positions mostly come from the page's own getters, and LayoutPoints pins those getters
 * to fixed pixel values. Positions in the recording also serve as drawing order, which matters
 * where one shape covers another. A derived page at the end exercises the layout values and the
 * outline drawing that the page's own Update leaves out.
 */
#include "ecam/pages/DisplayCond.h"

#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using F = SdCondFields;

// Byte offset of a field in indicator record i: record 7 starts seven strides after kIndicators.
std::size_t Indicator(int i, std::size_t field)
{
    return F::kIndicators + F::kIndicatorStride * static_cast<std::size_t>(i) + field;
}

// Both searches return a position in the recording, so of two results the smaller was drawn first.
// The first match wins when a shape is drawn more than once.
class DisplayCondTest : public SdPageTestOf<DisplayCond> {
protected:
    // The index of the first record of this kind with this rectangle; -1 when none.
    int IndexOf(DcOp op, const DisplayRect& rect) const
    {
        const auto& records = rec.Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].op == op && records[i].rect == rect) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int IndexOfLine(const DisplayLine& line) const
    {
        const auto& records = rec.Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The ends must match in the drawn direction; the same line drawn from its other end
            // is not found. Colour and pen are left to the caller.
            if (records[i].op == DcOp::LineTo && records[i].points.at(0) == DcPoint{line.x1, line.y1} &&
                records[i].points.at(1) == DcPoint{line.x2, line.y2}) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST(DisplayCondValves, ValveDrawStateByCode)
{
    const struct {
        int code;
        int closedAbnormal; // hot-air valves
        // Only code 2 depends on the flag: state 4 without it, state 1 with it. Codes other than
        // 1, 2 and 4, negative and large ones included, fall to state 5.
        int closedNormal;   // the manifold valve
    } cases[] = {{1, 0, 0}, {2, 4, 1}, {4, 1, 1}, {0, 5, 5}, {3, 5, 5}, {5, 5, 5}, {-1, 5, 5}, {99, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayCond::ValveDrawState(c.code, false), c.closedAbnormal) << c.code;
        EXPECT_EQ(DisplayCond::ValveDrawState(c.code, true), c.closedNormal) << c.code;
    }
}

// Manifold valve code 1 draws it in line and the two manifold links, thin,
// in the lower manifold's colour; other codes no links.
TEST_F(DisplayCondTest, ManifoldValveAndLinks)
{
    const struct {
        int code;
        int state;
        bool links;
    } cases[] = {{1, 0, true}, {2, 1, false}, {4, 1, false}, {0, 5, false}, {3, 5, false}};
    // The lower manifold's byte must change the colour of the links only, never whether they
    // appear, so each code runs with both values.
    for (unsigned char lower : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " lower " << int(lower));
            Data().Set<int>(F::kManifoldValve, c.code).Set<unsigned char>(F::kLowerManifold, lower);
            Draw();
            EXPECT_TRUE(ShowsState(page.GetManifoldValve(), c.state));
            const COLORREF colour = lower ? kGreen : kAmber;
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(Drawn(page.GetManifoldLink(i), colour), c.links) << "link " << i;
                // The check above would also pass for a missing link drawn in the wrong colour;
                // this one rules out a line in any colour.
                EXPECT_EQ(DrawnAtAll(page.GetManifoldLink(i)), c.links) << "link " << i;
            }
            if (c.links) {
                // If the link were not found, the index -1 would become a huge unsigned number and
                // at() would throw instead of reading a stray record.
                EXPECT_EQ(rec.Records().at(IndexOfLine(page.GetManifoldLink(0))).pen.width, 1);
            }
        }
    }
}

TEST_F(DisplayCondTest, HotAirValvesAndColdAirValve)
{
    const struct {
        int code;
        int state;
    } hot[] = {{1, 0}, {2, 4}, {4, 1}, {6, 5}};
    // Both valves get the same code and must agree. Code 6 stands for the unlisted ones and gives
    // state 5.
    for (const auto& c : hot) {
        SCOPED_TRACE(c.code);
        Data().Set<int>(F::kHotAirValve1, c.code).Set<int>(F::kHotAirValve2, c.code);
        Draw();
        EXPECT_TRUE(ShowsState(page.GetHotAirValve(0), c.state));
        EXPECT_TRUE(ShowsState(page.GetHotAirValve(1), c.state));
    }
    const struct {
        unsigned char across;
        unsigned char diagonal;
        // The across byte wins: when it is set the state is 0 whatever the diagonal byte says.
        // With across clear, diagonal set gives 2 and clear gives 1.
        int state;
    } cold[] = {{1, 1, 0}, {1, 0, 0}, {0, 1, 2}, {0, 0, 1}};
    for (const auto& c : cold) {
        SCOPED_TRACE(testing::Message() << int(c.across) << int(c.diagonal));
        Data().Set<unsigned char>(F::kColdValveAcross, c.across).Set<unsigned char>(F::kColdValveDiagonal, c.diagonal);
        Draw();
        EXPECT_TRUE(ShowsState(page.GetColdAirValve(), c.state));
    }
}

// Each manifold takes its own byte; the junction rectangles are filled black
// between the upper and the lower manifold, whatever the bytes.
TEST_F(DisplayCondTest, ManifoldColoursAndJunctions)
{
    struct Case {
        unsigned char upper, lower, hot1, hot2;
    };
    // The first two cases give the upper and lower manifold opposite values, and likewise the two
    // hot-air bytes, so a duct that reads its counterpart's byte fails.
    const Case cases[] = {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.upper) << int(c.lower) << int(c.hot1) << int(c.hot2));
        Data()
            .Set<unsigned char>(F::kUpperManifold, c.upper)
            .Set<unsigned char>(F::kLowerManifold, c.lower)
            .Set<unsigned char>(F::kHotAir1Normal, c.hot1)
            .Set<unsigned char>(F::kHotAir2Normal, c.hot2);
        Draw();
        const COLORREF upper = c.upper ? kGreen : kAmber;
        const COLORREF lower = c.lower ? kGreen : kAmber;
        EXPECT_TRUE(Drawn(EndsOf(page.GetUpperDuct(DisplayCond::kUpperHorizontal)), upper));
        EXPECT_TRUE(Drawn(EndsOf(page.GetUpperDuct(DisplayCond::kUpperFromValve2)), upper));
        // This supply is stored among the upper ducts but follows its own hot-air byte, not the
        // manifold's.
        EXPECT_TRUE(Drawn(EndsOf(page.GetUpperDuct(DisplayCond::kHotAir2Supply)), c.hot2 ? kGreen : kAmber));
        // Walks the enumerators in order and stops before the hot-air 1 supply, which has its own
        // byte. A lower manifold duct added after kHotAir1Supply would escape this check.
        for (int d = DisplayCond::kLowerFromValve1; d < DisplayCond::kHotAir1Supply; ++d) {
            EXPECT_TRUE(Drawn(EndsOf(page.GetLowerDuct(DisplayCond::LowerDuct(d))), lower)) << "lower " << d;
        }
        EXPECT_TRUE(Drawn(EndsOf(page.GetLowerDuct(DisplayCond::kHotAir1Supply)), c.hot1 ? kGreen : kAmber));
        EXPECT_EQ(TextColour("1"), c.hot1 ? kGreen : kAmber);
        EXPECT_EQ(TextColour("2"), c.hot2 ? kGreen : kAmber);
        EXPECT_EQ(TextsOf("HOT").size(), 2u);

        // The order makes the crossings readable: the black rectangle must cut the upper line that
        // is already there, and the lower riser must come later or it would be cut as well.
        const int upperLine = IndexOfLine(EndsOf(page.GetUpperDuct(DisplayCond::kUpperHorizontal)));
        const int lowerLine = IndexOfLine(EndsOf(page.GetLowerDuct(DisplayCond::kRiser1)));
        for (int j = 0; j < 3; ++j) {
            const int fill = IndexOf(DcOp::Rectangle, page.GetJunction(j));
            // Must stop the test on -1, because the next line uses the value as an index.
            ASSERT_GE(fill, 0) << "junction " << j;
            EXPECT_EQ(rec.Records()[fill].brush.colour, kBlack);
            EXPECT_GT(fill, upperLine);
            EXPECT_LT(fill, lowerLine);
        }
    }
}

// The cold-air labels white when normal, amber otherwise; its three lines
// green and the forward-cargo inlet white in either case.
TEST_F(DisplayCondTest, ColdAir)
{
    for (unsigned char normal : {0, 1}) {
        Data().Set<unsigned char>(F::kColdAirNormal, normal);
        Draw();
        EXPECT_EQ(TextColour("COLD"), normal ? kWhite : kAmber);
        for (auto d : {DisplayCond::kColdToLabel, DisplayCond::kColdFromValve, DisplayCond::kColdToCargo}) {
            EXPECT_TRUE(Drawn(EndsOf(page.GetColdDuct(d)), kGreen)) << d;
        }
        EXPECT_TRUE(Drawn(EndsOf(page.GetColdDuct(DisplayCond::kCargoInlet)), kWhite));
    }
}

// The cargo duct temperatures come from indicator records 7 and 8 and are
// drawn by the page at its points; the cargo indicators hide their own.
TEST_F(DisplayCondTest, CargoTemperatures)
{
    // The four temperatures differ, so each text found can come from one source only.
    Data()
        .Set(F::kForwardCargoTemperature, 14.0f)
        .Set(F::kBulkCargoTemperature, 9.0f)
        .Set(Indicator(7, F::kDuctTemperature), 17.0f)
        .Set(Indicator(8, F::kDuctTemperature), 23.0f)
        .Set(Indicator(7, F::kTrimValve), 50.0f);
    Draw();
    const struct {
        const char* text;
        DisplayPoint at;
        bool centred;
    } cases[] = {
        {"14", page.GetCompartmentTemperaturePoint(0), false},
        {"9", page.GetCompartmentTemperaturePoint(1), false},
        {"17", page.GetDuctTemperaturePoint(0), true},
        {"23", page.GetDuctTemperaturePoint(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto texts = TextsOf(c.text);
        // Exactly one: if a cargo indicator drew its own duct temperature too, the same text would
        // turn up twice.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->textColour, kGreen);
        EXPECT_EQ(texts[0]->points.at(0).y, c.at.y);
        // Recorded points are the text's left edge. A centred text starts half its width before
        // the point: at x 248 with a width of 20 it starts at 238. The tolerance of 1 below
        // absorbs the rounding of the halving.
        const int x = c.centred ? c.at.x - texts[0]->extent.cx / 2 : c.at.x;
        EXPECT_NEAR(texts[0]->points.at(0).x, x, 1);
    }
    EXPECT_EQ(TextColour("FWD"), kWhite);
    EXPECT_EQ(TextColour("BULK"), kWhite);
    EXPECT_TRUE(Drawn(page.GetBulkInlet(), kGreen));
    // The two compartments and the bulk indicator's frame: white outlines, pen 1.
    const auto thinWhite = SegmentsIn(kWhite, 1);
    for (const DisplayRect& r : {page.GetCompartment(0), page.GetCompartment(1), page.GetBulkFrame()}) {
        int sides = 0;
        for (const Segment& s : thinWhite) {
            // Counts the top side drawn left to right and the bottom side drawn right to left, so
            // a full outline gives 2. The vertical sides are not looked at.
            sides += (s.from == DcPoint{r.left, r.top} && s.to == DcPoint{r.right, r.top}) ||
                     (s.from == DcPoint{r.right, r.bottom} && s.to == DcPoint{r.left, r.bottom});
        }
        EXPECT_EQ(sides, 2);
    }
}

// Where the layout puts its points at scale 1 on a zero origin (57 % of the
// square truncates to 455).
TEST_F(DisplayCondTest, LayoutPoints)
{
    struct Case {
        const char* name;
        DisplayLine got;
        DisplayLine expected;
    };
    const auto line = [](const SystemLine& l) { return EndsOf(l); };
    // The numbers are percentages of an 800 pixel square: the upper horizontal runs from 16 %
    // (128) to 92 % (736) at 33 % (264). Ends are listed in drawing direction, so swapping them
    // fails even though the line looks the same.
    const Case cases[] = {
        {"upper horizontal", line(page.GetUpperDuct(DisplayCond::kUpperHorizontal)), {128, 264, 736, 264}},
        {"upper from valve 2", line(page.GetUpperDuct(DisplayCond::kUpperFromValve2)), {736, 480, 736, 264}},
        {"hot air 2 supply", line(page.GetUpperDuct(DisplayCond::kHotAir2Supply)), {736, 480, 736, 560}},
        {"lower from valve 1", line(page.GetLowerDuct(DisplayCond::kLowerFromValve1)), {56, 480, 56, 400}},
        {"lower horizontal", line(page.GetLowerDuct(DisplayCond::kLowerHorizontal)), {56, 400, 704, 400}},
        {"cargo branch down", line(page.GetLowerDuct(DisplayCond::kCargoBranchDown)), {140, 400, 140, 640}},
        {"cargo branch across", line(page.GetLowerDuct(DisplayCond::kCargoBranchAcross)), {140, 640, 248, 640}},
        {"riser 4", line(page.GetLowerDuct(DisplayCond::kRiser4)), {512, 400, 512, 264}},
        {"hot air 1 supply", line(page.GetLowerDuct(DisplayCond::kHotAir1Supply)), {76, 560, 76, 480}},
        {"cold to label", line(page.GetColdDuct(DisplayCond::kColdToLabel)), {420, 560, 420, 576}},
        {"cold from valve", line(page.GetColdDuct(DisplayCond::kColdFromValve)), {360, 560, 420, 560}},
        {"cold to cargo", line(page.GetColdDuct(DisplayCond::kColdToCargo)), {312, 560, 248, 560}},
        {"cargo inlet", line(page.GetColdDuct(DisplayCond::kCargoInlet)), {248, 582, 248, 505}},
        {"manifold link up", page.GetManifoldLink(0), {376, 304, 376, 264}},
        {"manifold link down", page.GetManifoldLink(1), {376, 352, 376, 400}},
        {"bulk inlet", page.GetBulkInlet(), {576, 560, 576, 505}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.x1, c.expected.x1) << c.name;
        EXPECT_EQ(c.got.y1, c.expected.y1) << c.name;
        EXPECT_EQ(c.got.x2, c.expected.x2) << c.name;
        EXPECT_EQ(c.got.y2, c.expected.y2) << c.name;
    }
    const struct {
        const char* name;
        DisplayRect got;
        DisplayRect expected;
    } rects[] = {
        {"forward compartment", page.GetCompartment(0), {190, 425, 380, 505}},
        {"bulk compartment", page.GetCompartment(1), {474, 425, 664, 505}},
        {"bulk frame", page.GetBulkFrame(), {506, 555, 646, 660}},
        {"junction at zone 4", page.GetJunction(1), {502, 254, 522, 274}},
        {"zone 0 value area", page.GetZoneValueArea(0), {108, 179, 148, 204}},
    };
    for (const auto& r : rects) {
        EXPECT_EQ(r.got, r.expected) << r.name;
    }
    EXPECT_EQ(page.GetCompartmentTemperaturePoint(0), (DisplayPoint{310, 455}));
    EXPECT_EQ(page.GetCompartmentTemperaturePoint(1), (DisplayPoint{604, 455}));
    // Each duct temperature stands on the x of its inlet line, 248 and 576, and 10 pixels above
    // the inlet's end at 505.
    EXPECT_EQ(page.GetDuctTemperaturePoint(0), (DisplayPoint{248, 495}));
    EXPECT_EQ(page.GetDuctTemperaturePoint(1), (DisplayPoint{576, 495}));
}

// A page of another fit sets the layout values before Initialise, replaces
// DrawZone and draws its outline; the page's own Update calls neither.
TEST_F(DisplayCondTest, DerivedPageLayoutAndZones)
{
    struct Derived : DisplayCond {
        std::vector<int> zones;
        // Notes the zone, then passes it on, so the test sees both which zones were asked for and
        // what the base class draws for them.
        void DrawZone(int zone) override
        {
            zones.push_back(zone);
            DisplayCond::DrawZone(zone);
        }
    };
    Derived derived;
    // Must precede Initialise, which places the items from these values: 3 % of 800 puts the
    // airframe's left at 24, 10 % its top at 80, and 25 % the zone tops at 200.
    derived.SetLayout({3.0, 10.0, -4.0, 25.0});
    derived.Initialise(Area());
    EXPECT_EQ(derived.GetAirframe().GetBoundingRect().left, 24);
    EXPECT_EQ(derived.GetAirframe().GetBoundingRect().top, 80);
    EXPECT_EQ(derived.GetZone(0).GetBoundingRect().left, 64);
    EXPECT_EQ(derived.GetZone(6).GetBoundingRect().top, 200);

    Data().Set(Indicator(1, F::kDuctTemperature), 21.0f);
    rec.Clear();
    derived.Update();
    // Update has drawn the page by now, yet the override was not called once.
    EXPECT_TRUE(derived.zones.empty());
    const std::size_t first = F::kIndicators;
    // Three floats, four bytes apart, starting where indicator record 0 starts: the outline reads
    // the same bytes as the indicators.
    Data().Set(first, 20.0f).Set(first + 4, 22.0f).Set(first + 8, 24.0f);
    // Drops what Update drew, so the checks below see the outline's calls alone.
    rec.Clear();
    derived.DrawOutline(*derived.GetData());
    EXPECT_EQ(derived.zones, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TextsOf("22").size(), 1u); // the airframe's second value, from byte 32
    // The three airframe values go to the areas of zones 0, 2 and 4, although DrawZone is called
    // for zones 0, 1 and 2. Area 1 therefore stays unfilled while zone 1 itself is drawn.
    for (int zone : {0, 2, 4}) {
        EXPECT_GE(IndexOf(DcOp::FillRect, derived.GetZoneValueArea(zone)), 0) << zone;
    }
    EXPECT_LT(IndexOf(DcOp::FillRect, derived.GetZoneValueArea(1)), 0);
    // Zone numbers outside the row draw nothing.
    rec.Clear();
    // The qualified call goes past the override straight to the base class, whose range check is
    // under test. Zone 6 is used above, so 7 tests just past the row and -1 just before it.
    derived.DisplayCond::DrawZone(7);
    derived.DisplayCond::DrawZone(-1);
    EXPECT_TRUE(rec.Records().empty());
}

// Every byte 0xFF: valve codes -1 show the manifold valve diagonal amber,
// and without code 1 no manifold links.
TEST_F(DisplayCondTest, AllBytesSet)
{
    // Ints read as -1 and floats as NaN, so this also shows that drawing copes with temperatures
    // that are not numbers.
    shm.Fill(0xFF);
    Draw();
    EXPECT_TRUE(ShowsState(page.GetManifoldValve(), 5));
    EXPECT_FALSE(DrawnAtAll(page.GetManifoldLink(0)));
    // The across byte is non-zero, so it decides the state as in the cold-air cases above.
    EXPECT_TRUE(ShowsState(page.GetColdAirValve(), 0));
}

} // namespace
