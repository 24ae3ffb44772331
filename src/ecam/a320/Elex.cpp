/*
 * Draws the electrical page as a network diagram: batteries, buses, TR boxes, generators and the
 * lines that join them. Initialise places the boxes first and then derives line ends, anchors and
 * text points from their edges, so the diagram follows when a box moves. Update reads the shared
 * data afresh on every pass: two contactor words, matched against tables of bit masks, decide most
 * of the lines, while flags, values and status codes in per-box records decide how boxes and texts
 * look. The two steps that blacken an area beside a box run before the lines, which therefore stay
 * on top.
 */
#include "ecam/a320/Elex.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/items/SdPageHelpers.h"
#include "ecam/pages/ElecPageParts.h"
#include "foundation/ConfigControl.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320ElecFields.h"
#include "shm/SharedBlocks.h"

#include <algorithm>

namespace {

const char* const kRevisionClass = "%Z% Elex QN-P-0023-01-1002 Elex.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% Elex QN-P-0023-01-1002 ElexDcInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% Elex QN-P-0023-01-1002 ElexDcUpdate.cpp $Revision: 1.1 $";

using F = SdA320ElecFields;
using G = ElecGeneratorRecordFields;
using I = IdgRecordFields;
using B = DcBoxRecordFields;

constexpr double kBoxSize = 13.7;
constexpr double kArrowSize = 3.5;

// True when the whole mask is present, not just part of it: 0x0014 needs both 0x0010 and 0x0004,
// so a word of 0x0010 fails.
bool Lit(unsigned short word, unsigned short bits)
{
    return (word & bits) == bits;
}

// AC contactor conditions: every bit of `set` lit and every bit of `clear`
// dark light the listed lines.
struct AcContactor {
    unsigned short set;
    unsigned short clear;
    int lines[4];
    // Number of entries in use. The rest of the array is zero-filled, and a zero would be taken
    // for a line number.
    int count;
};

// UpdateContactorLines draws the first two rows on their own and loops from the third, so those
// two must stay in front. The rows are independent and may light a line twice. A word of 0x0018
// lights the APU riser and the ties to both sides; with 0x0019 the 0x0001 bit lights the GEN 1
// feed and blocks the row that leads to AC 1.
constexpr AcContactor kAcContactors[] = {
    {0x0001, 0, {Elex::kGen1Feed}, 1},
    {0x0002, 0, {Elex::kGen2Feed}, 1},
    {0x0040, 0, {Elex::kAc1ToEss}, 1},
    {0x0080, 0, {Elex::kAc2ToEss}, 1},
    {0x0014, 0, {Elex::kTie1ToApu, Elex::kTieApuToExt, Elex::kAc1Drop, Elex::kExtRiser}, 4},
    {0x8010, 0, {Elex::kTieExtTo2, Elex::kAc2Drop, Elex::kExtRiser}, 3},
    {0x0018, 0x0001, {Elex::kTie1ToApu, Elex::kAc1Drop}, 2},
    {0x0018, 0x0002, {Elex::kTieApuToExt, Elex::kTieExtTo2, Elex::kAc2Drop}, 3},
    {0x0008, 0, {Elex::kApuRiser}, 1},
};

// Each row lights a path across the page: 0x1000 runs from the GEN 2 feed through its crossover
// and along the tie, then up to AC 1, and 0x2000 is the mirror image toward AC 2.
constexpr AcContactor kAcTies[] = {
    {0x1000, 0, {Elex::kAcTie, Elex::kAc1Drop, Elex::kGen2Crossover}, 3},
    {0x2000, 0, {Elex::kAcTie, Elex::kAc2Drop, Elex::kGen1Crossover}, 3},
};

struct DcContactor {
    unsigned short bit;
    int lines[2];
    int count;
};

// The 0x0001 and 0x0004 paths meet below DC BAT, at the height of DC 1, where the horizontal line,
// the drop from DC BAT and the riser from DC ESS join.
constexpr DcContactor kDcContactors[] = {
    {0x0020, {Elex::kTr1Out}, 1},
    {0x0200, {Elex::kTr2Out}, 1},
    {0x0001, {Elex::kDc1ToDcBat, Elex::kDcBatDrop}, 2},
    {0x0004, {Elex::kDcEssRiser}, 1},
    {0x1000, {Elex::kDcBatToDc1Down, Elex::kDcBatToDc1Across}, 2},
    {0x2000, {Elex::kDcBatToDc2Down, Elex::kDcBatToDc2Across}, 2},
};

// These bits come from the same word as the table above but are kept out of it, because the
// battery lines need arrowheads and a choice of colour. UpdateBatteries handles them.
constexpr unsigned short kBat1Connected = 0x0008;
constexpr unsigned short kBat2Connected = 0x0010;
constexpr unsigned short kBat1Abnormal = 0x0080;
constexpr unsigned short kBat2Abnormal = 0x0100;

// Batteries and TRs share one record layout, so the start of the array selects which of them is
// read. The index must not be negative, since the cast would turn it into a huge offset.
std::size_t BoxRecord(std::size_t first, int index, std::size_t field)
{
    return first + static_cast<std::size_t>(index) * B::kSize + field;
}

// External power and the emergency generator show fixed nominal values.

} // namespace

Elex::Elex() = default;

Elex::~Elex() = default;

// One element speaks for each array, so the strings of its class are not reported again for every
// item.
void Elex::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionClass, kRevisionInit, kRevisionUpdate});
    title_.RegisterRevisions();
    batteries_[0].RegisterRevisions();
    lines_[0].RegisterRevisions();
    buses_[0].RegisterRevisions();
    trs_[0].RegisterRevisions();
}

// The added half rounds to the nearest pixel: 15 units at a scale of 0.5 give 7.5 + 0.5 = 8. That
// holds for positive lengths, so callers negate the result and not the argument, which keeps left
// and right offsets equal.
int Elex::Units(int n) const
{
    return SaturateToInt(n * at_.Scale() + 0.5);
}

// An unknown side falls back to the first, and a point out of range to point 0, so the lookup
// stays inside the array.
DisplayPoint Elex::GetIdgPoint(int side, int point) const
{
    return idgPoints_[side == 1 ? 1 : 0][point < 0 || point >= kIdgPointCount ? 0 : point];
}

// ---- Layout -----------------------------------------------------------------

void Elex::Initialise(const SdPageInitRecord& record)
{
    // The record must be kept before anything is placed. The IDG anchors need the generators, and
    // InitLines needs the buses, boxes and arrows, so it comes last of the Init steps.
    at_.Keep(record);

    InitTitle();
    InitBatteries();
    InitBuses();
    InitTrs();
    InitGenerators();
    InitApuGenArrow();
    InitEssTr();
    InitIdgAnchors(0);
    InitIdgAnchors(1);
    InitExtBox();
    InitEmerGen();
    InitLines();

    dcEssPoint_ = BottomCentreOf(buses_[kDcEss]);
    acEssPoint_ = BottomCentreOf(buses_[kAcEss]);
    landRecoveryPoint_ = acEssPoint_;
    // Measuring text needs a context; without one the point stays at the AC ESS label. Update
    // draws nothing in that case.
    if (CBaseDisplay* context = at_.Context()) {
        landRecoveryPoint_.x = SaturatingAdd(acEssPoint_.x, -context->TextWidth(kFontSmall, "VRY"));
        landRecoveryPoint_.y = SaturatingAdd(dcEssPoint_.y, context->TextHeight(kFontSmall, "LND RCVRY "));
    }
    const DisplayPoint gen1 = RightCentreOf(generators_[kGen1]);
    galleyPoint_ = {SaturatingAdd(gen1.x, Units(20)), gen1.y};
    shedPoint_ = {galleyPoint_.x, SaturatingAdd(gen1.y, Units(40))};

    const DisplayPoint essTrRight = RightCentreOf(trs_[kEssTr]);
    // Starting 2 units inside the box's right edge lets the black fill cover that border, so the
    // extension and the box look like one outline.
    essTrExtension_.left = SaturatingAdd(essTrRight.x, -Units(2));
    essTrExtension_.right = SaturatingAdd(essTrExtension_.left, Units(40));
    essTrExtension_.top = TopCentreOf(trs_[kEssTr]).y;
    essTrExtension_.bottom = SaturatingAdd(essTrExtension_.top, Units(35));

    // The notch overlaps the box's left and bottom borders by 2 units so that its fill wipes them
    // out at the corner. The top and right edges drawn later close the outline again.
    emerGenNotch_.left = SaturatingAdd(LeftCentreOf(emerGenBox_).x, -Units(2));
    emerGenNotch_.right = SaturatingAdd(emerGenNotch_.left, Units(40));
    emerGenNotch_.bottom = SaturatingAdd(BottomCentreOf(emerGenBox_).y, Units(2));
    emerGenNotch_.top = SaturatingAdd(emerGenNotch_.bottom, -Units(60));
}

void Elex::InitTitle()
{
    at_.Place(title_, 100, 10, 0, 0);
}

void Elex::InitBatteries()
{
    at_.Place(batteries_[kBat1], kBoxSize, kBoxSize, 20, 1);
    batteries_[kBat1].SetName("BAT 1");
    at_.Place(batteries_[kBat2], kBoxSize, kBoxSize, 66, 1);
    batteries_[kBat2].SetName("BAT 2");
}

// The table is indexed by Bus and sized by kBusCount, so a bus added to the enum without a row
// here would be left with a null name.
void Elex::InitBuses()
{
    struct BusSpec {
        const char* name;
        double x;
        double y;
    };
    // In the order of Bus; the blanks set each bar's length.
    static constexpr BusSpec kBuses[kBusCount] = {
        {"    DC 1    ", 12, 17},  {"    DC 2    ", 88, 17}, {"  DC BAT   ", 50, 7}, {"  DC ESS   ", 50, 24},
        {" AC ESS  ", 50, 50},     {"    AC 1   ", 12, 50},  {"    AC 2   ", 88, 50},
    };
    for (int i = 0; i < kBusCount; ++i) {
        buses_[i].SetPosition(BusAt(at_, kBuses[i].name, kBuses[i].x, kBuses[i].y, true));
    }
}

// The odd x values centre the boxes on the bus columns: 5.15 + 13.7 / 2 = 12 and 81.15 + 6.85 =
// 88. The vertical TR lines rely on this to meet the buses above and below.
void Elex::InitTrs()
{
    at_.Place(trs_[kTr1], kBoxSize, kBoxSize, 5.15, 30);
    trs_[kTr1].SetName("TR 1");
    at_.Place(trs_[kTr2], kBoxSize, kBoxSize, 81.15, 30);
    trs_[kTr2].SetName("TR 2");
}

// Half the width of 16 puts the centres at 12, 50 and 88, in line with the bus columns.
void Elex::InitGenerators()
{
    at_.Place(generators_[kGen1], 16, 18, 4, 60);
    generators_[kGen1].Setup("GEN 1");
    at_.Place(generators_[kApuGen], 16, 18, 42, 65);
    generators_[kApuGen].SetupWithFont("APU GEN", kFontSmall);
    at_.Place(generators_[kGen2], 16, 18, 80, 60);
    generators_[kGen2].Setup("GEN 2");
}

// Half the arrow's 3.5 added to 48.25 gives 50, the centre of the box below.
void Elex::InitApuGenArrow()
{
    // Just above the APU GEN box.
    at_.Place(arrows_[kApuGenArrow], kArrowSize, kArrowSize, 48.25, 65 - 1 - kArrowSize);
    arrows_[kApuGenArrow].SetOrientation(0);
}

void Elex::InitEssTr()
{
    at_.Place(trs_[kEssTr], kBoxSize, kBoxSize, 29, 33.5);
    trs_[kEssTr].SetName("ESS TR");
    at_.Place(arrows_[kEssTrArrow], kArrowSize, kArrowSize, 44, 28.5);
    arrows_[kEssTrArrow].SetOrientation(0);
}

// Sets the text anchors from the generator's bottom and left edges, so InitGenerators must have
// run. The two sides are not plain mirrors: the first has its temperature to the right of the
// number and its rise value to the left of "RISE", the second the other way round.
void Elex::InitIdgAnchors(int side)
{
    const CBaseDisplayItem& gen = generators_[side == 0 ? kGen1 : kGen2];
    const DisplayPoint b = BottomCentreOf(gen);
    const int lx = LeftCentreOf(gen).x;
    auto u = [this](int n) { return Units(n); };
    auto at = [](int x, int dx, int y, int dy) { return DisplayPoint{SaturatingAdd(x, dx), SaturatingAdd(y, dy)}; };
    DisplayPoint* p = idgPoints_[side];
    if (side == 0) {
        const int a = SaturatingAdd(lx, u(15));
        p[kIdgLabel] = at(a, 0, b.y, u(6));
        p[kIdgNumber] = at(a, u(40), b.y, u(6));
        p[kIdgTemperature] = at(a, u(120), b.y, u(6));
        p[kIdgUnit] = at(a, u(70), b.y, u(6));
        p[kIdgRiseLabel] = at(b.x, u(100), b.y, u(55));
        p[kIdgRise] = at(p[kIdgRiseLabel].x, -u(40), b.y, u(55));
        p[kIdgStatus] = at(lx, -u(10), b.y, u(32));
    } else {
        const int a = SaturatingAdd(lx, u(20));
        p[kIdgLabel] = at(a, 0, b.y, u(6));
        p[kIdgNumber] = at(a, u(40), b.y, u(6));
        p[kIdgTemperature] = at(a, -u(100), b.y, u(6));
        p[kIdgUnit] = at(a, -u(60), b.y, u(6));
        p[kIdgRiseLabel] = at(b.x, -u(150), b.y, u(55));
        p[kIdgRise] = at(p[kIdgRiseLabel].x, u(100), b.y, u(55));
        p[kIdgStatus] = at(lx, 0, b.y, u(32));
    }
}

void Elex::InitExtBox()
{
    at_.Place(extBox_, 12, 12, 63, 65);
    extBox_.Setup(PowerBoxSetup("EXT", kFontLarge));
}

void Elex::InitEmerGen()
{
    at_.Place(emerGenBox_, 22, 12, 53, 33.5);
    // The values move right, clear of the notch cut into the box's lower left.
    emerGenBox_.SetColumnOffset(1, Units(30));
    emerGenBox_.Setup(PowerBoxSetup("EMER GEN", kFontLarge));
    // The arrow starts at the box's left edge and at half its height, 33.5 + 6 = 39.5, which is
    // the corner that the notch clears.
    at_.Place(arrows_[kEmerGenArrow], kArrowSize, kArrowSize, 53, 39.5);
    arrows_[kEmerGenArrow].SetOrientation(2);
}

void Elex::InitLines()
{
    struct End {
        int x;
        int y;
    };
    // A vertical line takes its x from the first end and a horizontal one its y, which is why many
    // calls pass 0 for the other end's unused coordinate. The flag has to agree with the end that
    // is filled in.
    auto set = [this](int line, bool vertical, End from, End to) {
        lines_[line].SetLine(at_.PixelLine({from.x, from.y}, {to.x, to.y}, vertical));
    };
    auto end = [](DisplayPoint p) { return End{p.x, p.y}; };

    const ElexBus& ac1 = buses_[kAc1];
    const ElexBus& ac2 = buses_[kAc2];
    const ElexBus& dcBat = buses_[kDcBat];
    const SystemTriangle& apuArrow = arrows_[kApuGenArrow];
    const SystemTriangle& essArrow = arrows_[kEssTrArrow];
    const SystemTriangle& emerArrow = arrows_[kEmerGenArrow];

    // Reference points; every division truncates toward zero.
    const int xA1 = TopCentreOf(ac1).x + (RightCentreOf(ac1).x - TopCentreOf(ac1).x) / 2;
    // The ties leave each AC bus halfway between its centre and its inner edge, clear of the
    // generator feed at the centre. With a centre at 880 and a left edge at 820 this gives 880 -
    // 30 = 850.
    const int xA2 = TopCentreOf(ac2).x + (LeftCentreOf(ac2).x - TopCentreOf(ac2).x) / 2;
    // Height of the tie, midway between the bus and its generator. The lines mix yA1 and yA2, so
    // they meet properly as long as both sides keep the same rows, as they do at 50 and 60.
    const int yA1 = BottomCentreOf(ac1).y + (TopCentreOf(generators_[kGen1]).y - BottomCentreOf(ac1).y) / 2;
    const int yA2 = BottomCentreOf(ac2).y + (TopCentreOf(generators_[kGen2]).y - BottomCentreOf(ac2).y) / 2;
    // The two DC BAT branches leave a third of the way in from either end, which keeps the centre
    // free for the drop line.
    const int d = (RightCentreOf(dcBat).x - LeftCentreOf(dcBat).x) / 3;
    const int xD1 = LeftCentreOf(dcBat).x + d;
    const int xD2 = RightCentreOf(dcBat).x - d;
    const int yDC1 = RightCentreOf(buses_[kDc1]).y;
    const int yDC2 = LeftCentreOf(buses_[kDc2]).y;
    const int xApu = TopCentreOf(apuArrow).x;
    const int xExt = TopCentreOf(extBox_).x;

    set(kTr1Out, true, end(BottomCentreOf(buses_[kDc1])), end(TopCentreOf(trs_[kTr1])));
    set(kTr1In, true, end(TopCentreOf(ac1)), end(BottomCentreOf(trs_[kTr1])));
    set(kGen1Feed, true, end(BottomCentreOf(ac1)), end(TopCentreOf(generators_[kGen1])));
    set(kTr2Out, true, end(BottomCentreOf(buses_[kDc2])), end(TopCentreOf(trs_[kTr2])));
    set(kTr2In, true, end(TopCentreOf(ac2)), end(BottomCentreOf(trs_[kTr2])));
    set(kGen2Feed, true, end(BottomCentreOf(ac2)), end(TopCentreOf(generators_[kGen2])));
    set(kDc1ToDcBat, false, end(RightCentreOf(buses_[kDc1])), {BottomCentreOf(dcBat).x, 0});
    set(kDcEssRiser, true, end(TopCentreOf(buses_[kDcEss])), {0, yDC1});
    set(kDcBatDrop, true, end(BottomCentreOf(dcBat)), {0, yDC1});
    set(kBat1Line, false, end(LeftCentreOf(dcBat)), {RightCentreOf(batteries_[kBat1]).x, 0});
    set(kBat2Line, false, end(RightCentreOf(dcBat)), {LeftCentreOf(batteries_[kBat2]).x, 0});
    set(kAc1ToEss, false, end(RightCentreOf(ac1)), end(LeftCentreOf(buses_[kAcEss])));
    set(kAc2ToEss, false, end(LeftCentreOf(ac2)), end(RightCentreOf(buses_[kAcEss])));
    set(kEssTrFeed, true, end(BottomCentreOf(essArrow)), {0, TopCentreOf(buses_[kAcEss]).y});
    set(kAcTie, false, {xA1, yA1}, {xA2, yA2});
    set(kTie1ToApu, false, {xA1, yA1}, {xApu, 0});
    set(kTieApuToExt, false, {xApu, yA1}, {xExt, 0});
    set(kTieExtTo2, false, {xExt, yA1}, {xA2, 0});
    set(kAc1Drop, true, {xA1, yA1}, {0, BottomCentreOf(ac1).y});
    set(kAc2Drop, true, {xA2, yA2}, {0, BottomCentreOf(ac2).y});
    set(kGen1Crossover, false, {xA1, yA1}, {BottomCentreOf(ac1).x, 0});
    set(kGen2Crossover, false, {xA2, yA1}, {BottomCentreOf(ac2).x, 0});
    set(kApuRiser, true, end(TopCentreOf(apuArrow)), {0, yA2});
    set(kDcBatToDc1Down, true, {xD1, BottomCentreOf(dcBat).y}, {0, yDC1});
    set(kDcBatToDc2Down, true, {xD2, BottomCentreOf(dcBat).y}, {0, yDC2});
    set(kDcBatToDc1Across, false, {xD1, yDC1}, {RightCentreOf(buses_[kDc1]).x, 0});
    set(kDcBatToDc2Across, false, {xD2, yDC2}, {LeftCentreOf(buses_[kDc2]).x, 0});
    set(kExtRiser, true, end(TopCentreOf(extBox_)), {0, yA1});
    set(kEmerGenLink, false,
        {SaturatingAdd(TopCentreOf(trs_[kEssTr]).x, Units(94)), SaturatingAdd(LeftCentreOf(emerGenBox_).y, -Units(30))},
        {LeftCentreOf(emerGenBox_).x, 0});
    set(kEmerGenFeed, true, end(BottomCentreOf(emerArrow)), end(TopCentreOf(buses_[kAcEss])));
    set(kEssTrLink, true, {BottomCentreOf(essArrow).x, TopCentreOf(trs_[kEssTr]).y}, end(BottomCentreOf(essArrow)));
}

// ---- Drawing ----------------------------------------------------------------

void Elex::Update()
{
    // The drawing helpers use the context without testing it, so this check has to stay ahead of
    // them.
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitleAndSub("ELEC", "");
    UpdateBatteries();
    // This step and the next fill areas with black, so they must precede UpdateContactorLines or
    // they would erase the parts of lines that cross those areas.
    UpdateEmerGen();
    UpdateEssTr();
    UpdateContactorLines();
    UpdateBuses();
    DrawShed(0);
    DrawShed(1);
    DrawLandRecovery();
    UpdateTrs();
    UpdateGenerator(kGen1);
    UpdateGenerator(kGen2);
    UpdateApuGen();
    UpdateIdg(0);
    UpdateIdg(1);
    UpdateExtPower();
    DrawGalleyShed();
}

// Status 0 counts as normal and 1 reduces the box to its name. Another status still draws the
// values, but without the ESS TR lines.
int Elex::EssTrVoltsStatus() const
{
    return at_.Read<int>(BoxRecord(F::kTrs, kEssTr, B::kCode));
}

void Elex::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    at_.Context()->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}

// The fill comes first because it would cover the edges. There is no left edge to ask for: that
// side stays open, toward the box or the outside of its cut corner.
void Elex::DrawEdges(const DisplayRect& r, bool top, bool right, bool bottom, int width)
{
    CBaseDisplay* context = at_.Context();
    context->FillRect(r, kBlack);
    if (top) {
        context->DrawLine({r.left, r.top, r.right, r.top}, width, kWhite);
    }
    if (right) {
        context->DrawLine({r.right, r.top, r.right, r.bottom}, width, kWhite);
    }
    if (bottom) {
        context->DrawLine({r.left, r.bottom, r.right, r.bottom}, width, kWhite);
    }
}

// Colour and arrowheads are separate choices: the abnormal bit turns the line amber, while
// connection and charging each add a draw of their own. With both set the line gets both heads,
// and with neither it is not drawn.
void Elex::UpdateBatteries()
{
    for (int i = 0; i < kBatteryCount; ++i) {
        batteries_[i].DrawVoltsOrOffBelow(at_.Read<float>(BoxRecord(F::kBatteries, i, B::kVolts)),
                                          at_.Read<int>(BoxRecord(F::kBatteries, i, B::kCode)),
                                          at_.Read<float>(BoxRecord(F::kBatteries, i, B::kCurrent)),
                                          at_.Read<int>(BoxRecord(F::kBatteries, i, B::kCurrentStatus)));
    }
    // The arrow toward the bus while connected, toward the battery while charging.
    const unsigned short word = at_.Read<unsigned short>(F::kDcContactors);
    const COLORREF bat1 = Lit(word, kBat1Abnormal) ? kAmber : kGreen;
    const COLORREF bat2 = Lit(word, kBat2Abnormal) ? kAmber : kGreen;
    if (Lit(word, kBat1Connected)) {
        lines_[kBat1Line].DrawWithArrowRight(bat1);
    }
    if (Flag(F::kBat1Charging)) {
        lines_[kBat1Line].DrawWithArrowLeft(bat1);
    }
    if (Lit(word, kBat2Connected)) {
        lines_[kBat2Line].DrawWithArrowLeft(bat2);
    }
    if (Flag(F::kBat2Charging)) {
        lines_[kBat2Line].DrawWithArrowRight(bat2);
    }
}

// Off line, the title and a white arrow appear if the shown flag is set, otherwise nothing. On
// line, the arrow is drawn last, since the notch's black fill would hide it.
void Elex::UpdateEmerGen()
{
    const bool shown = Flag(F::kEmerGenShown);
    const bool onLine = Flag(F::kEmerGenOnLine);
    if (!onLine) {
        if (shown) {
            emerGenBox_.DrawTitleText("EMER GEN", kWhite);
            arrows_[kEmerGenArrow].Draw(kWhite);
        }
        return;
    }
    const SystemBoxValues values = NominalPower();
    emerGenBox_.DrawValues(kWhite, &values);
    DrawEdges(emerGenNotch_, true, true, false, emerGenBox_.GetThinPenWidth());
    arrows_[kEmerGenArrow].Draw(kGreen);
}

// With status 1 just the name and a white arrow are drawn, and the extension is left out.
// Otherwise the extension is added after the box, whose right border it has to cover.
void Elex::UpdateEssTr()
{
    SdBattery& box = trs_[kEssTr];
    if (EssTrVoltsStatus() == 1) {
        box.DrawName(kWhite);
        arrows_[kEssTrArrow].Draw(kWhite);
        return;
    }
    box.DrawVoltsAmps(at_.Read<float>(BoxRecord(F::kTrs, kEssTr, B::kVolts)), EssTrVoltsStatus(),
                      at_.Read<float>(BoxRecord(F::kTrs, kEssTr, B::kCurrent)),
                      at_.Read<int>(BoxRecord(F::kTrs, kEssTr, B::kCurrentStatus)), kAmber);
    DrawEdges(essTrExtension_, true, true, true, box.GetThinPenWidth());
    arrows_[kEssTrArrow].Draw(kGreen);
}

void Elex::UpdateContactorLines()
{
    const unsigned short ac = at_.Read<unsigned short>(F::kAcContactors);
    const unsigned short dc = at_.Read<unsigned short>(F::kDcContactors);
    auto drawAll = [this](const int* lines, int count) {
        for (int i = 0; i < count; ++i) {
            lines_[lines[i]].Draw(kGreen);
        }
    };
    auto drawAc = [&](const AcContactor& c) {
        if (Lit(ac, c.set) && (ac & c.clear) == 0) {
            drawAll(c.lines, c.count);
        }
    };

    drawAc(kAcContactors[0]);
    drawAc(kAcContactors[1]);
    lines_[kTr1In].DrawIf(kGreen, Flag(F::kAc1Powered));
    lines_[kTr2In].DrawIf(kGreen, Flag(F::kAc2Powered));
    // Starts at 2 because the generator feeds were drawn above, ahead of the TR input lines.
    for (std::size_t i = 2; i < sizeof kAcContactors / sizeof kAcContactors[0]; ++i) {
        drawAc(kAcContactors[i]);
    }
    if (Flag(F::kEmerGenShown) && Flag(F::kEmerGenOnLine)) {
        lines_[kEmerGenLink].Draw(kGreen);
        lines_[kEmerGenFeed].Draw(kGreen);
    }
    const bool essTrNormal = EssTrVoltsStatus() == 0;
    // The feed needs a normal status, a powered AC ESS and at least one powered main AC bus. The
    // link above the arrow, drawn at the end, depends on the status alone.
    if (essTrNormal && Flag(F::kAcEssPowered) && (Flag(F::kAc1Powered) || Flag(F::kAc2Powered))) {
        lines_[kEssTrFeed].Draw(kGreen);
    }
    for (const AcContactor& c : kAcTies) {
        drawAc(c);
    }
    for (const DcContactor& c : kDcContactors) {
        if (Lit(dc, c.bit)) {
            drawAll(c.lines, c.count);
        }
    }
    lines_[kEssTrLink].DrawIf(kGreen, essTrNormal);
}

void Elex::UpdateBuses()
{
    buses_[kDc1].Draw(Flag(F::kDc1Powered));
    buses_[kDc2].Draw(Flag(F::kDc2Powered));
    buses_[kDcEss].Draw(Flag(F::kDcEssPowered));
    // Both batteries must be below the limit; one at or above it is enough to keep the bus from
    // showing as failed. A voltage that is not a number compares false and so does not count as
    // dead.
    const bool dead = at_.Read<float>(BoxRecord(F::kBatteries, kBat1, B::kVolts)) < kBatteryDead &&
                      at_.Read<float>(BoxRecord(F::kBatteries, kBat2, B::kVolts)) < kBatteryDead;
    buses_[kDcBat].DrawOrFailed(Flag(F::kDcBatPowered), dead);
    buses_[kAc1].Draw(Flag(F::kAc1Powered));
    buses_[kAc2].Draw(Flag(F::kAc2Powered));
    buses_[kAcEss].Draw(Flag(F::kAcEssPowered));
}

// Side 0 is DC ESS and another value means AC ESS; the flag and the point are chosen by the same
// test, so they cannot disagree.
void Elex::DrawShed(int side)
{
    if (Flag(side == 0 ? F::kDcEssShed : F::kAcEssShed)) {
        DrawText(side == 0 ? dcEssPoint_ : acEssPoint_, "SHED", kAmber, kItemFont160);
    }
}

void Elex::DrawLandRecovery()
{
    if (Flag(F::kLandRecovery)) {
        DrawText(landRecoveryPoint_, "LND RCVRY", kGreen, kItemFont160);
    }
}

// The ESS TR is left out because UpdateEssTr draws it, with its arrow and extension.
void Elex::UpdateTrs()
{
    for (int i : {kTr1, kTr2}) {
        trs_[i].DrawVoltsAmps(at_.Read<float>(BoxRecord(F::kTrs, i, B::kVolts)),
                              at_.Read<int>(BoxRecord(F::kTrs, i, B::kCode)),
                              at_.Read<float>(BoxRecord(F::kTrs, i, B::kCurrent)),
                              at_.Read<int>(BoxRecord(F::kTrs, i, B::kCurrentStatus)), kAmber);
    }
}

// The off flag decides first: when it is set, the readings are not looked at. Otherwise load,
// volts and frequency fill rows 0 to 2, each with a colour from its own normal flag.
void Elex::UpdateGenerator(int index)
{
    const std::size_t r = F::kGenerators + static_cast<std::size_t>(index) * G::kSize;
    if (Flag(r + G::kGeneratorOff)) {
        // The APU generator has no IDG and no number digit.
        const bool numberNormal =
            index < 2 && Flag(F::kIdgs + static_cast<std::size_t>(index) * I::kSize + I::kNumberNormal);
        generators_[index].DrawOffNumbered(numberNormal, index);
        return;
    }
    GeneratorRecord g;
    g.values.rows[0] = {at_.Read<float>(r + G::kLoad), GreenOrAmber(Flag(r + G::kLoadNormal))};
    g.values.rows[1] = {at_.Read<float>(r + G::kVolts), GreenOrAmber(Flag(r + G::kVoltsNormal))};
    g.values.rows[2] = {at_.Read<float>(r + G::kFrequency), GreenOrAmber(Flag(r + G::kFrequencyNormal))};
    g.frameColour = kWhite;
    g.titleColour = Flag(r + G::kTitleNormal) ? kWhite : kAmber;
    generators_[index].Update(g);
}

// The arrow is always drawn, green on line and white otherwise. The shown flag adds the title, but
// the readings wait for the on line flag.
void Elex::UpdateApuGen()
{
    const bool onLine = Flag(F::kApuGenOnLine);
    arrows_[kApuGenArrow].Draw(onLine ? kGreen : kWhite);
    if (Flag(F::kApuGenShown)) {
        generators_[kApuGen].DrawTitle(kWhite);
    }
    if (onLine) {
        UpdateGenerator(kApuGen);
    }
}

void Elex::UpdateIdg(int side)
{
    const std::size_t r = F::kIdgs + static_cast<std::size_t>(side) * I::kSize;
    const DisplayPoint* p = idgPoints_[side];
    const float temperature = at_.Read<float>(r + I::kOutletTemperature);
    const float rise = at_.Read<float>(r + I::kTemperatureRise);
    // Written as a negated comparison so that a temperature that is not a number counts as hot and
    // shows amber. The rise test further down reaches amber in the same way.
    const bool hot = !(temperature < kIdgHotTemperature);

    const bool normal = Flag(r + I::kLabelNormal) && !hot && !Flag(r + I::kLowPressure) && !Flag(r + I::kDisconnected);
    DrawText(p[kIdgLabel], "IDG", normal ? kWhite : kAmber, kItemCentre);

    // Saturated, and in a buffer that holds any int: the host may send anything.
    char text[16];
    SafeFormat(text, sizeof text, "%d", SaturateToInt(temperature));
    const GenericSimBlock* block = at_.Block();
    const bool option = block != nullptr && block->raw[kGsSecondSimFlag] != 0;
    // Both limits are exclusive: exactly the warm temperature still uses the large font, and
    // exactly the hot one goes to the amber branch. The small digits are moved down by the
    // difference in font height.
    if (option && temperature > kIdgWarmTemperature && temperature < kIdgHotTemperature) {
        const DisplayPoint lower = {p[kIdgTemperature].x,
                                    SaturatingAdd(p[kIdgTemperature].y, at_.Context()->GetFontHeightDifference())};
        DrawText(lower, text, kGreen, kItemCentre | kItemFont160);
    } else {
        DrawText(p[kIdgTemperature], text, hot ? kAmber : kGreen, kItemCentre);
    }

    DrawText(p[kIdgNumber], side == 0 ? "1" : "2", Flag(r + I::kNumberNormal) ? kWhite : kAmber, 0);
    DrawText(p[kIdgUnit], "&", kCyan, 0);
    DrawText(p[kIdgRiseLabel], "RISE", kWhite, kItemFont160);
    // The rise field holds four characters; a wider value left of "RISE" moves left clear of it.
    SafeFormat(text, sizeof text, "%d", std::clamp(SaturateToInt(rise), -999, 9999));
    DisplayPoint riseAt = p[kIdgRise];
    // True for the first side, where the value stands before its label. With the label at 200, the
    // anchor at 160 and a text 52 wide, the start moves to 148; a text 24 wide stays at 160.
    if (riseAt.x < p[kIdgRiseLabel].x) {
        riseAt.x = std::min(riseAt.x, SaturatingAdd(p[kIdgRiseLabel].x, -at_.Context()->TextWidth(kFontSmall, text)));
    }
    DrawText(riseAt, text, rise < kIdgHotRise ? kGreen : kAmber, kItemFont160);

    // A null text means there is no status to show, so the line is left blank.
    const char* status = IdgStatusText(at_, r);
    if (status != nullptr) {
        DrawText(p[kIdgStatus], status, kAmber, kItemFont160);
    }
}

// Either flag is enough. With neither set the box is not drawn at all, not even its title.
void Elex::UpdateExtPower()
{
    if (Flag(F::kExtPower1) || Flag(F::kExtPower2)) {
        const SystemBoxValues values = NominalPower();
        extBox_.DrawValues(kWhite, &values);
    }
}

// Two texts under one flag, at points to the right of the GEN 1 box, with SHED 40 units below
// GALLEY.
void Elex::DrawGalleyShed()
{
    if (Flag(F::kGalleyShed)) {
        DrawText(galleyPoint_, "GALLEY", kWhite, kItemFont213);
        DrawText(shedPoint_, "SHED", kWhite, kItemFont213);
    }
}
