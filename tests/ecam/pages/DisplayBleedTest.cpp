#include "ecam/pages/DisplayBleed.h"

#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using F = SdBleedFields;

constexpr float kThreshold = 121590.0f;
// The next float above the threshold.
const float kJustAbove = std::nextafter(kThreshold, 1e9f);
const float kJustBelow = std::nextafter(kThreshold, 0.0f);
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class DisplayBleedTest : public SdPageTestOf<DisplayBleed> {
protected:
    void SetEngine(int e, bool normal, int bleedCode, int hpCode)
    {
        Data()
            .Set<unsigned char>(e == 0 ? F::kEngine1Normal : F::kEngine2Normal, normal ? 1 : 0)
            .Set<int>(e == 0 ? F::kEngine1BleedValve : F::kEngine2BleedValve, bleedCode)
            .Set<int>(e == 0 ? F::kEngine1HpValve : F::kEngine2HpValve, hpCode);
    }
};

// The thresholds: supply lines and crossbleed sides flow strictly above
// 121590 Pa, the outlet is reached at it; pack outlets from a flow of 0.5.
TEST_F(DisplayBleedTest, PressureAndFlowThresholds)
{
    struct Case {
        const char* name;
        float duct;      // both sides
        float outlet;
        float flow;      // both packs
        bool flowing;    // supply lines drawn, crossbleed full
        bool outletGreen;
        bool packLineGreen;
    };
    const Case cases[] = {
        {"all at the threshold", kThreshold, kThreshold, 0.5f, false, true, true},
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
        Draw();
        const COLORREF outlet = c.outletGreen ? kGreen : kAmber;
        const COLORREF pack = c.packLineGreen ? kGreen : kAmber;
        for (int s = 0; s < 2; ++s) {
            // Engine bleed codes are 0: the pack feed over the same path stays off.
            EXPECT_EQ(Drawn(EndsOf(page.GetSupplyLine(s)), kGreen), c.flowing) << "side " << s;
            EXPECT_EQ(DrawnAtAll(EndsOf(page.GetSupplyLine(s))), c.flowing) << "side " << s;
            EXPECT_EQ(Drawn(page.GetCrossBleedFull(s), kGreen), c.flowing) << "side " << s;
            EXPECT_EQ(Drawn(page.GetCrossBleedStub(s), kGreen), !c.flowing) << "side " << s;
            EXPECT_TRUE(Drawn(EndsOf(page.GetPackLine(s)), pack)) << "pack " << s;
        }
        EXPECT_TRUE(Drawn(EndsOf(page.GetTopLine()), outlet));
        for (int i = 0; i < DisplayBleed::kOutletArrows; ++i) {
            DisplayRect r = page.GetOutletArrow(i).GetBoundingRect();
            const int cx = r.left + (r.right - r.left) / 2;
            EXPECT_TRUE(HasSegment({cx, r.top}, {r.right, r.bottom}, outlet)) << "arrow " << i;
        }
    }
}

// An engine whose bleed is not normal: its valves across their ducts in
// amber, its ducts amber, no HP crossover, its number amber; the box still
// shows its values. The other engine shows its codes.
TEST_F(DisplayBleedTest, EngineNotNormalIsAmberAndLosesItsCrossover)
{
    SetEngine(0, false, 1, 3);
    SetEngine(1, true, 1, 3);
    Data()
        .Set(F::kEngine1Bleed + 4, 206843.0f) // 30 PSI
        .Set(F::kEngine1Bleed + 0, 150.0f);
    Draw();

    EXPECT_TRUE(ShowsState(page.GetBleedValve(0), 4));
    EXPECT_TRUE(ShowsState(page.GetHpValve(0), 3));
    EXPECT_TRUE(ShowsState(page.GetBleedValve(1), 0)); // code 1: in line in its vertical duct
    EXPECT_TRUE(ShowsState(page.GetHpValve(1), 1));    // code 3: in line in its horizontal duct

    const DisplayBleed::EngineDucts& amber = page.GetDucts(0);
    for (const SystemLine* line : {&amber.ip, &amber.bleed, &amber.hpRiser, &amber.hpFeed, &amber.packFeed}) {
        EXPECT_TRUE(Drawn(EndsOf(*line), kAmber));
    }
    EXPECT_FALSE(DrawnAtAll(EndsOf(amber.hpCrossover)));
    const DisplayBleed::EngineDucts& green = page.GetDucts(1);
    for (const SystemLine* line : {&green.ip, &green.bleed, &green.hpRiser, &green.hpFeed, &green.hpCrossover,
                                   &green.packFeed}) {
        EXPECT_TRUE(Drawn(EndsOf(*line), kGreen));
    }
    EXPECT_EQ(TextColour("1"), kAmber);
    EXPECT_EQ(TextColour("2"), kWhite);
    EXPECT_EQ(TextColour("30"), kAmber);  // pressure flag clear
    EXPECT_EQ(TextColour("150"), kAmber); // temperature flag clear
    EXPECT_EQ(TextsOf("IP").size(), 2u);
    EXPECT_EQ(TextsOf("HP").size(), 2u);
}

// Which ducts an engine's codes draw: the bleed duct and pack feed only for
// bleed code 1, the crossover only for HP code 3.
TEST_F(DisplayBleedTest, EngineCodesChooseItsDucts)
{
    struct Case {
        int bleedCode;
        int hpCode;
        bool bleedDuct;
        bool crossover;
    };
    const Case cases[] = {{1, 3, true, true}, {2, 3, false, true}, {1, 1, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bleed " << c.bleedCode << " hp " << c.hpCode);
        SetEngine(1, true, c.bleedCode, c.hpCode);
        Draw();
        const DisplayBleed::EngineDucts& d = page.GetDucts(1);
        EXPECT_TRUE(Drawn(EndsOf(d.ip), kGreen));
        EXPECT_TRUE(Drawn(EndsOf(d.hpRiser), kGreen));
        EXPECT_TRUE(Drawn(EndsOf(d.hpFeed), kGreen));
        EXPECT_EQ(DrawnAtAll(EndsOf(d.bleed)), c.bleedDuct);
        EXPECT_EQ(DrawnAtAll(EndsOf(d.packFeed)), c.bleedDuct);
        EXPECT_EQ(DrawnAtAll(EndsOf(d.hpCrossover)), c.crossover);
    }
}

// Crossbleed code 10 shows the valve diagonal in amber; the duct then
// reaches a box only through the APU valve and a side above the threshold.
TEST_F(DisplayBleedTest, CrossBleedValveAndDuct)
{
    struct Case {
        int crossCode;
        int apuCode;
        float pressure;
        int state; // -1: no bar
        bool full;
    };
    const Case cases[] = {
        {10, 0, 200000.0f, 5, false}, {10, 1, 200000.0f, 5, true}, {10, 1, kThreshold, 5, false},
        {3, 0, 200000.0f, 1, true},   {2, 0, 200000.0f, 1, false}, {5, 1, 200000.0f, 5, true},
        {0, 0, 200000.0f, -1, false}, {11, 0, 200000.0f, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cross " << c.crossCode << " apu " << c.apuCode << " p " << c.pressure);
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

// Without the APU shown flag no label, valve or line, though the crossbleed
// duct still reads the APU code.
TEST_F(DisplayBleedTest, ApuBleedShownFlag)
{
    Data().Set<int>(F::kApuValve, 1).Set(F::kSide1DuctPressure, 200000.0f);
    Draw();
    EXPECT_TRUE(TextsOf("APU").empty());
    EXPECT_TRUE(NoBar(page.GetApuValve()));
    EXPECT_FALSE(DrawnAtAll(EndsOf(page.GetApuLine())));
    EXPECT_TRUE(Drawn(page.GetCrossBleedFull(0), kGreen));

    Data().Set<unsigned char>(F::kApuShown, 1);
    Draw();
    EXPECT_EQ(TextColour("APU"), kWhite);
    EXPECT_TRUE(ShowsState(page.GetApuValve(), 0));
    EXPECT_TRUE(Drawn(EndsOf(page.GetApuLine()), kGreen));
    // The APU line rises to the crossbleed duct.
    EXPECT_EQ(EndsOf(page.GetApuLine()).y2, page.GetCrossBleedFull(0).y2);

    Data().Set<int>(F::kApuValve, 2);
    Draw();
    EXPECT_TRUE(ShowsState(page.GetApuValve(), 1));
    EXPECT_FALSE(DrawnAtAll(EndsOf(page.GetApuLine())));
}

TEST_F(DisplayBleedTest, PackValveCodes)
{
    const struct {
        int code;
        int state;
    } cases[] = {{0, 5}, {1, 0}, {2, 4}, {3, 5}, {4, 5}, {-7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Data().Set<int>(F::kPack1Valve, c.code).Set<int>(F::kPack2Valve, c.code);
        Draw();
        EXPECT_TRUE(ShowsState(page.GetPackValve(0), c.state));
        EXPECT_TRUE(ShowsState(page.GetPackValve(1), c.state));
    }
}

// RAM AIR always shows its label; its valve takes the host's code as it is
// (codes outside 1..10 draw no valve), its line only for code 1.
TEST_F(DisplayBleedTest, RamAir)
{
    const struct {
        int code;
        int state; // -1: no valve
        bool line;
    } cases[] = {{1, 0, true}, {2, 1, false}, {5, 5, false}, {8, 2, false}, {0, -1, false}, {11, -1, false},
                 {-3, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Data().Set<int>(F::kRamAirValve, c.code);
        Draw();
        EXPECT_EQ(TextColour("RAM AIR"), kWhite);
        if (c.state < 0) {
            EXPECT_TRUE(NoBar(page.GetRamAirValve()));
        } else {
            EXPECT_TRUE(ShowsState(page.GetRamAirValve(), c.state));
        }
        EXPECT_EQ(DrawnAtAll(EndsOf(page.GetRamAirLine())), c.line);
        EXPECT_EQ(Drawn(EndsOf(page.GetRamAirLine()), kGreen), c.line);
    }
}

// Anti-ice arrows per side, coloured by that engine's pressure normal flag
// (record byte 9), labels white; the ground connection white.
TEST_F(DisplayBleedTest, AntiIceAndGroundConnection)
{
    Draw();
    EXPECT_TRUE(TextsOf("ANTI").empty());
    EXPECT_TRUE(TextsOf("GND").empty());

    Data()
        .Set<unsigned char>(F::kAntiIce1Shown, 1)
        .Set<unsigned char>(F::kAntiIce2Shown, 1)
        .Set<unsigned char>(F::kEngine1Bleed + 9, 1)
        .Set<unsigned char>(F::kEngine2Bleed + 8, 1) // the temperature flag does not colour them
        .Set<unsigned char>(F::kGroundShown, 1);
    Draw();
    EXPECT_EQ(TextsOf("ANTI").size(), 2u);
    EXPECT_EQ(TextsOf("ICE").size(), 2u);
    EXPECT_EQ(TextColour("ANTI"), kWhite);
    const COLORREF expected[2] = {kGreen, kAmber};
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 2; ++i) {
            const DisplayRect r = page.GetAntiIceArrow(s, i).GetBoundingRect();
            const int cy = r.top + (r.bottom - r.top) / 2;
            // Side 1 points left, side 2 right.
            const DcPoint apex = s == 0 ? DcPoint{r.left, cy} : DcPoint{r.right, cy};
            const DcPoint corner = s == 0 ? DcPoint{r.right, r.top} : DcPoint{r.left, r.bottom};
            EXPECT_TRUE(HasSegment(apex, corner, expected[s])) << "side " << s << " arrow " << i;
        }
    }
    EXPECT_EQ(TextColour("GND"), kWhite);
    const DisplayRect g = page.GetGroundTriangle().GetBoundingRect();
    EXPECT_TRUE(HasSegment({g.left + (g.right - g.left) / 2, g.top}, {g.right, g.bottom}, kWhite));

    // The form of another fit: green while connected.
    rec.Clear();
    page.UpdateGroundConnection(true, true);
    EXPECT_EQ(TextColour("GND"), kGreen);
    rec.Clear();
    page.UpdateGroundConnection(true, false);
    EXPECT_TRUE(rec.Records().empty());
}

// The bleed box: pressure in PSI and temperature, each coloured by its own
// normal flag, with the cyan units beside it.
TEST_F(DisplayBleedTest, BleedBoxValuesAndUnits)
{
    Data()
        .Set(F::kEngine2Bleed + 0, 245.0f)
        .Set(F::kEngine2Bleed + 4, 310264.0f) // 45.0 PSI
        .Set<unsigned char>(F::kEngine2Bleed + 8, 1)
        .Set<unsigned char>(F::kEngine2Bleed + 9, 0);
    Draw();
    EXPECT_EQ(TextColour("245"), kGreen);
    EXPECT_EQ(TextColour("45"), kAmber);
    ASSERT_EQ(TextsOf("PSI").size(), 2u);
    EXPECT_EQ(TextColour("PSI"), kCyan);
    // The degree-Celsius marks: a "C" right of a small circle at each label point.
    for (int e = 0; e < 2; ++e) {
        const DisplayPoint at = page.GetCelsiusLabelPoint(e);
        bool found = false;
        for (const DcRecord* r : TextsOf("C")) {
            found = found || (r->points.at(0) == DcPoint{at.x + 3, at.y} && r->textColour == kCyan);
        }
        EXPECT_TRUE(found) << "engine " << e;
    }
}

// Where the layout puts its points, at scale 1 on a zero origin, in design
// units; offsets from an item round half up, so -30 is -29 pixels.
TEST_F(DisplayBleedTest, LayoutPoints)
{
    struct Case {
        const char* name;
        DisplayPoint got;
        DisplayPoint expected;
    };
    const DisplayBleed::EngineDucts& d1 = page.GetDucts(0);
    const DisplayBleed::EngineDucts& d2 = page.GetDucts(1);
    const Case cases[] = {
        {"engine 1 number", page.GetEngineNumberPoint(0), {260, 550}},
        {"engine 2 number", page.GetEngineNumberPoint(1), {540, 550}},
        {"engine 1 PSI", page.GetPsiLabelPoint(0), {210, 411}},
        {"engine 1 C", page.GetCelsiusLabelPoint(0), {210, 450}},
        {"engine 2 PSI", page.GetPsiLabelPoint(1), {551, 411}},
        {"engine 2 C", page.GetCelsiusLabelPoint(1), {551, 450}},
        {"APU label", page.GetApuLabelPoint(), {400, 538}},
        {"GND label", page.GetGroundLabelPoint(), {332, 402}},
        {"RAM AIR label", page.GetRamAirLabelPoint(), {400, 170}},
        {"ANTI side 1", page.GetAntiLabelPoint(0), {10, 300}},
        {"ANTI side 2", page.GetAntiLabelPoint(1), {710, 300}},
        {"engine 1 HP riser foot", {EndsOf(d1.hpRiser).x1, EndsOf(d1.hpRiser).y1}, {320, 650}},
        {"engine 1 HP riser top", {EndsOf(d1.hpRiser).x2, EndsOf(d1.hpRiser).y2}, {320, 624}},
        {"engine 2 HP riser foot", {EndsOf(d2.hpRiser).x1, EndsOf(d2.hpRiser).y1}, {480, 650}},
        {"engine 1 HP feed end", {EndsOf(d1.hpFeed).x2, EndsOf(d1.hpFeed).y2}, {248, 624}},
        {"engine 2 HP feed end", {EndsOf(d2.hpFeed).x2, EndsOf(d2.hpFeed).y2}, {552, 624}},
        {"engine 1 crossover", {EndsOf(d1.hpCrossover).x1, EndsOf(d1.hpCrossover).x2}, {200, 160}},
        {"engine 2 crossover", {EndsOf(d2.hpCrossover).x1, EndsOf(d2.hpCrossover).x2}, {600, 640}},
        {"engine 1 IP duct", {EndsOf(d1.ip).y1, EndsOf(d1.ip).y2}, {650, 568}},
        {"engine 1 bleed duct", {EndsOf(d1.bleed).y1, EndsOf(d1.bleed).y2}, {520, 480}},
        {"engine 1 pack feed", {EndsOf(d1.packFeed).y1, EndsOf(d1.packFeed).y2}, {400, 304}},
        {"crossbleed stub 1", {page.GetCrossBleedStub(0).x2, page.GetCrossBleedStub(0).y2}, {471, 368}},
        {"crossbleed full 1", {page.GetCrossBleedFull(0).x2, page.GetCrossBleedFull(0).y2}, {160, 368}},
        {"crossbleed stub 2", {page.GetCrossBleedStub(1).x2, page.GetCrossBleedStub(1).y2}, {538, 368}},
        {"crossbleed full 2", {page.GetCrossBleedFull(1).x2, page.GetCrossBleedFull(1).y2}, {640, 368}},
        {"pack line 2", {EndsOf(page.GetPackLine(1)).x1, EndsOf(page.GetPackLine(1)).y2}, {640, 50}},
        {"top line", {EndsOf(page.GetTopLine()).x1, EndsOf(page.GetTopLine()).x2}, {160, 640}},
        {"RAM AIR line", {EndsOf(page.GetRamAirLine()).y1, EndsOf(page.GetRamAirLine()).y2}, {112, 48}},
        {"outlet arrow 4", {page.GetOutletArrow(3).GetBoundingRect().left, 0}, {568, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
    EXPECT_EQ(page.GetHpHalfSpacing(), 80.0);
}

// At scale 0.5 the layout halves about the unit's origin.
TEST_F(DisplayBleedTest, HalfScaleLayout)
{
    DisplayBleed half;
    half.Initialise(Area(0.5, 100, 40));
    EXPECT_EQ(half.GetEngineNumberPoint(0), (DisplayPoint{100 + 130, 40 + 275}));
    EXPECT_EQ(half.GetAntiLabelPoint(1), (DisplayPoint{100 + 355, 40 + 150}));
    EXPECT_EQ(half.GetBleedValve(0).GetBoundingRect(), (DisplayRect{100 + 68, 40 + 260, 100 + 92, 40 + 284}));
    EXPECT_EQ(EndsOf(half.GetDucts(0).hpRiser).x1, 100 + 160);
}

// With every byte 0xFF (NaN pressures, codes -1) nothing flows; the
// reusable steps draw nothing for indices other than 0 and 1.
TEST_F(DisplayBleedTest, HostileValuesAndOtherIndices)
{
    shm.Fill(0xFF);
    Draw();
    for (int s = 0; s < 2; ++s) {
        EXPECT_FALSE(DrawnAtAll(EndsOf(page.GetSupplyLine(s))));
        EXPECT_TRUE(Drawn(EndsOf(page.GetPackLine(s)), kAmber));
        EXPECT_TRUE(Drawn(page.GetCrossBleedStub(s), kGreen));
    }
    rec.Clear();
    page.UpdateEngineValves(2, true, 1, 3);
    page.UpdateEngineDuctLines(-1, true, 1, 3);
    page.UpdatePackValve(5, 1);
    page.UpdateAntiIce(7, true, SdEngineBleedRecord{});
    page.UpdateEngineBleedBox(2, SdEngineBleedRecord{});
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
