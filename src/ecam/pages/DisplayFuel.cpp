/*
 * Creates the fuel page's pumps and valves and works out where everything on the page goes; the
 * drawing itself is done by Update. Initialise keeps the placement first, then places the items
 * and derives the pipe lines and several text points from the edges of items already placed. That
 * makes the order of the Init steps part of the design. Fixed text points go through Design, which
 * scales page coordinates into the display area.
 */
#include "ecam/pages/DisplayFuel.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionClass = "%Z% DisplayFuel QN-P-0001-03-1530 DisplayFuel.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% DisplayFuel QN-P-0001-03-1530 DisplayFuelInit.cpp $Revision: 1.2 $";
const char* const kRevisionUpdate = "%Z% DisplayFuel QN-P-0001-03-1530 DisplayFuelUpdate.cpp $Revision: 1.2 $";

} // namespace

DisplayFuel::DisplayFuel()
{
    // Every pump and valve exists from construction on, so the Init and Update steps can
    // dereference the pointers without testing them.
    for (auto& pump : pumps_) {
        pump = std::make_unique<SystemPump>();
    }
    for (auto& valve : valves_) {
        valve = std::make_unique<CDisplayValve>();
    }
}

DisplayFuel::~DisplayFuel() = default;

void DisplayFuel::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
    title_.RegisterRevisions();
}

// Scales a page coordinate and adds the area's corner. The cast drops the fraction before the
// corner is added: at scale 0.5, Design(250, 7) gives Left() + 125 and Top() + 3.
DisplayPoint DisplayFuel::Design(int x, int y) const
{
    return {place_.Left() + static_cast<int>(x * place_.Scale()), place_.Top() + static_cast<int>(y * place_.Scale())};
}

// The caller states whether the line is vertical; it is not worked out from the two ends.
void DisplayFuel::SetLine(Line line, DisplayPoint from, DisplayPoint to, bool vertical)
{
    lines_[line].SetLine(place_.PixelLine(from, to, vertical));
}

// Later steps read the edges of items placed by earlier ones. The feed lines need the pumps,
// valves and centre arrows, the transfer lines need the valves and centre arrows, the secondary
// values need the lower tank, and the jettison step needs the centre arrows and the APU triangle.
// Moving a step ahead of what it reads would anchor its lines and texts to items that have no
// position yet.
void DisplayFuel::Initialise(const UnitAreaRecord& record)
{
    // Item, Design and PixelLine all work from place_, so the record has to be kept before
    // anything is placed.
    place_.Keep(record);
    context_ = place_.Context();

    InitTitle();
    InitOutline();
    InitCentreArrows();
    InitPumps();
    InitValves();
    InitFeedLines();
    InitFuelUsed();
    InitTransferLines();
    InitFob();
    InitPumpMap();
    InitSideArrows();
    InitApu();
    InitSecondaryValues();
    InitJettison();
    InitTextPoints();
}

void DisplayFuel::InitTitle() { title_.SetPosition(place_.Item(100, 10, 2, 0)); }

void DisplayFuel::InitOutline() { outline_.SetPosition(place_.Item(100, 100, 0, 0)); }

void DisplayFuel::InitCentreArrows()
{
    const double side = 2.5;
    // Subtracting half the side centres this triangle on 50, with its left edge at 48.75.
    triangles_[kTriA].SetOrientation(2).SetPosition(place_.Item(side, side, 50 - side / 2, 56));
    // The B, J and C pairs share their columns at 32 and 66 and are stacked in rows at 56, 61 and
    // 66.
    triangles_[kTriB0].SetOrientation(0).SetPosition(place_.Item(side, side, 32, 61 - 5));
    triangles_[kTriB1].SetOrientation(0).SetPosition(place_.Item(side, side, 66, 61 - 5));
    triangles_[kTriC0].SetOrientation(2).SetPosition(place_.Item(side, side, 32, 71 - 5));
    triangles_[kTriC1].SetOrientation(2).SetPosition(place_.Item(side, side, 66, 71 - 5));
    triangles_[kTriE0].SetOrientation(4).SetPosition(place_.Item(side, side, 39, 47.3));
    triangles_[kTriE1].SetOrientation(6).SetPosition(place_.Item(side, side, 59, 47.3));
    triangles_[kTriJ0].SetOrientation(2).SetPosition(place_.Item(side, side, 32, 61));
    triangles_[kTriJ1].SetOrientation(2).SetPosition(place_.Item(side, side, 66, 61));
    // This order fixes the blanking indices: 0 and 1 cover the B pair, 2 and 3 the C pair.
    // UpdateTransfer passes 0 or 2 as the first of a pair.
    const Triangle blanked[4] = {kTriB0, kTriB1, kTriC0, kTriC1};
    for (int i = 0; i < 4; ++i) {
        triangles_[blanked[i]].CalcBoundingRect(blanking_[i]);
    }
}

void DisplayFuel::InitPumps()
{
    // Pumps 0 to 2 are on the left, 3 to 5 on the right and 6 and 7 in the middle. Sides mirror
    // about 50: pump 0 is centred on 22 + 2 = 24 and pump 3 on 74 + 2 = 76.
    const struct {
        double x;
        double y;
    } at[kPumps] = {{22, 39}, {29, 36}, {34, 36}, {74, 39}, {67, 36}, {62, 36}, {44, 41}, {52, 41}};
    for (int i = 0; i < kPumps; ++i) {
        pumps_[i]->SetPosition(place_.Item(4, 4, at[i].x, at[i].y));
    }
}

void DisplayFuel::InitValves()
{
    // Only the first four valves get a position: left, right, the crossfeed between them, and the
    // lower one. A width of 5 placed at 47.5 is centred on 50.
    const struct {
        double x;
        double y;
    } at[4] = {{28.5, 10}, {66.5, 10}, {47.5, 20}, {47.5, 72}};
    for (int i = 0; i < 4; ++i) {
        valves_[i]->SetPosition(place_.Item(5, 5, at[i].x, at[i].y));
    }
}

void DisplayFuel::InitFeedLines()
{
    const SystemPump& p0 = *pumps_[0];
    const SystemPump& p1 = *pumps_[1];
    const SystemPump& p2 = *pumps_[2];
    const SystemPump& p3 = *pumps_[3];
    const SystemPump& p4 = *pumps_[4];
    const SystemPump& p5 = *pumps_[5];
    // The level where the pump risers end and the horizontal feed lines run, 70 scaled units above
    // the top of pump 2. Using one value for all of them makes the ends meet although the pumps
    // stand at different heights.
    const int feed = TopCentreOf(p2).y - p2.ScaleLength(70);
    const int cross = LeftCentreOf(*valves_[2]).y;
    auto up = [&](Line line, const SystemPump& pump) {
        const DisplayPoint top = TopCentreOf(pump);
        SetLine(line, top, {top.x, feed}, true);
    };
    up(kA0, p0);
    up(kA1, p3);
    up(kB0, p1);
    up(kB1, p4);
    up(kC0, p2);
    up(kC1, p5);
    auto x = [](const SystemPump& pump) { return TopCentreOf(pump).x; };
    SetLine(kH0, {x(p0), feed}, {x(p1), feed}, false);
    SetLine(kH1, {x(p3), feed}, {x(p4), feed}, false);
    SetLine(kI0, {x(p1), feed}, {x(p2), feed}, false);
    SetLine(kI1, {x(p5), feed}, {x(p4), feed}, false);
    // Each side's flow is gathered above its middle pump, 1 or 4, and rises from there to the
    // engine valve.
    SetLine(kF0, {x(p1), feed}, BottomCentreOf(*valves_[0]), true);
    SetLine(kF1, {x(p4), feed}, BottomCentreOf(*valves_[1]), true);

    const DisplayPoint d = BottomCentreOf(*pumps_[6]);
    const DisplayPoint e = BottomCentreOf(*pumps_[7]);
    SetLine(kD, d, {d.x, d.y + pumps_[6]->ScaleLength(30)}, true);
    SetLine(kE, e, {e.x, e.y + pumps_[7]->ScaleLength(30)}, true);
    // The same level as the lower end of line D, so that M joins it, running between the inner
    // edges of the two E triangles.
    const int m = d.y + pumps_[6]->ScaleLength(30);
    SetLine(kM, {RightCentreOf(triangles_[kTriE0]).x, m}, {LeftCentreOf(triangles_[kTriE1]).x, m}, false);

    SetLine(kG0, {x(p1), cross}, LeftCentreOf(*valves_[2]), false);
    SetLine(kG1, RightCentreOf(*valves_[2]), {x(p4), cross}, false);
    // The L lines end at the same valves as the F lines but start at the crossfeed level.
    // UpdateFeedLines draws an L line only on a side whose F line is not drawn.
    SetLine(kL0, {x(p1), cross}, BottomCentreOf(*valves_[0]), true);
    SetLine(kL1, {x(p4), cross}, BottomCentreOf(*valves_[1]), true);
}

void DisplayFuel::InitFuelUsed()
{
    const SdValueFormat format = {0, 0, 1, 1};
    // Left, right, then centre; UpdateFuelUsed reads its three records in this order.
    const double x[3] = {26, 64, 45};
    const double y[3] = {5, 5, 13};
    for (int i = 0; i < 3; ++i) {
        fuelUsed_[i].SetPosition(place_.Item(10, 10, x[i], y[i]));
        fuelUsed_[i].SetFormat(format);
    }
}

void DisplayFuel::InitTransferLines()
{
    // Placed before the lines because J0 and K take their position from it, as the average's text
    // point does later.
    lowerTank_.SetPosition(place_.Item(12, 6, 44, 80));
    lowerTank_.Setup(SystemBoxSetup{0, 0.0, 0.0, nullptr, 0, 0, {nullptr, nullptr, nullptr, nullptr}});

    // The shared upper level: N runs along it, and J1, J2, J3 and K all end on it.
    const int y550 = Design(0, 550).y;
    SetLine(kN, Design(200, 550), Design(600, 550), false);
    SetLine(kJ0, TopCentreOf(lowerTank_), BottomCentreOf(*valves_[3]), true);
    const DisplayPoint v3 = TopCentreOf(*valves_[3]);
    SetLine(kJ1, v3, {v3.x, y550}, true);
    const DisplayPoint b0 = TopCentreOf(triangles_[kTriB0]);
    const DisplayPoint b1 = TopCentreOf(triangles_[kTriB1]);
    SetLine(kJ2, b0, {b0.x, y550}, true);
    SetLine(kJ3, b1, {b1.x, y550}, true);
    SetLine(kK, {TopCentreOf(lowerTank_).x, b1.y}, {TopCentreOf(lowerTank_).x, y550}, true);
}

void DisplayFuel::InitFob()
{
    fob_.SetPosition(place_.Item(10, 10, 14, 82));
    fob_.SetFormat({0, 0, 1, 1});
}

// Maps the eight pumps shown to their places in the status array, leaving out 3, 4 and 5: pump 3
// on the page reads status 6.
void DisplayFuel::InitPumpMap()
{
    const int map[kPumps] = {0, 1, 2, 6, 7, 8, 9, 10};
    for (int i = 0; i < kPumps; ++i) {
        pumpMap_[i] = map[i];
    }
}

void DisplayFuel::InitSideArrows()
{
    // These orientations are only a start, since UpdateSideArrows sets one before each draw.
    triangles_[kTriD0].SetOrientation(6).SetPosition(place_.Item(2.5, 2.5, 18, 47));
    triangles_[kTriD1].SetOrientation(4).SetPosition(place_.Item(2.5, 2.5, 80, 47));
}

void DisplayFuel::InitApu() { triangles_[kTriF].SetOrientation(2).SetPosition(place_.Item(3, 3, 30, 71)); }

void DisplayFuel::InitSecondaryValues()
{
    secondaryPoints_[0] = Design(80, 450);
    secondaryPoints_[1] = Design(190, 450);
    secondaryPoints_[2] = Design(570, 450);
    // The average stands just right of the lower tank box, so it moves with the box.
    const DisplayPoint box = RightCentreOf(lowerTank_);
    averagePoint_ = {box.x + lowerTank_.ScaleLength(15), box.y - lowerTank_.ScaleLength(10)};
}

void DisplayFuel::InitJettison()
{
    const DisplayPoint left = LeftCentreOf(triangles_[kTriJ0]);
    const DisplayPoint right = RightCentreOf(triangles_[kTriJ1]);
    const CBaseDisplayItem& ref = triangles_[kTriJ0];
    // Both jettison lines rise from their triangles to the level of triangle A's top.
    const int y = TopCentreOf(triangles_[kTriA]).y;
    const DisplayPoint j0 = TopCentreOf(triangles_[kTriJ0]);
    const DisplayPoint j1 = TopCentreOf(triangles_[kTriJ1]);
    SetLine(kJet0, j0, {j0.x, y}, true);
    SetLine(kJet1, j1, {j1.x, y}, true);
    // The text is not centred on its point, so the left one starts 115 units out to leave room for
    // the word, while the right one needs a gap of only 10.
    jettisonPoints_[0] = {left.x - ref.ScaleLength(115), left.y - ref.ScaleLength(10)};
    jettisonPoints_[1] = {right.x + ref.ScaleLength(10), right.y - ref.ScaleLength(10)};
    const DisplayPoint f = LeftCentreOf(triangles_[kTriF]);
    apuPoint_ = {f.x - ref.ScaleLength(70), f.y - ref.ScaleLength(10)};
}

void DisplayFuel::InitTextPoints()
{
    // In the order of the tank records: three left, three right, mirrored about x = 400 (100 and
    // 700, 240 and 560, 260 and 540), then two in the middle.
    const int tank[kTanks][2] = {{100, 400}, {240, 400}, {260, 340}, {700, 400},
                                 {560, 400}, {540, 340}, {400, 400}, {400, 650}};
    for (int i = 0; i < kTanks; ++i) {
        tankPoints_[i] = Design(tank[i][0], tank[i][1]);
    }
    enginePoints_[0] = Design(250, 7);
    enginePoints_[1] = Design(550, 7);
    usedUnitPoint_ = Design(400, 20);
    usedLabelPoint_ = Design(400, 60);
    fobLabelPoint_ = Design(20, 655);
    fobUnitPoint_ = Design(220, 655);
}
