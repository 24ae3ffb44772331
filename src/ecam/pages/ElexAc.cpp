/*
 * Draws an electrical schematic of generators, external power, buses, connecting lines and
 * triangles from a block of live data. Initialise keeps the placement in at_, positions the items
 * and derives the text anchors from items already placed. Update then reads flags, values and a
 * contactor word through at_ on each call and chooses what to draw and in which colour. Lines
 * appear only while they are lit, so the picture of who feeds whom comes from the contactor table
 * and a few flags. Initialise has to run before Update, which draws nothing without both a context
 * and data.
 */
#include "ecam/pages/ElexAc.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/pages/ElecPageParts.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/SdDataBlock.h"

namespace {

const char* const kRevisionHeader = "%Z% ElexAc QN-P-0001-03-1002 ElexAc.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% ElexAc QN-P-0001-03-1002 ElexAc.cpp $Revision: 1.1 $";

// Layout constants, percent of the design square.
constexpr double kTriangleSize = 3.0;
constexpr double kTieLevel = 25.0;
constexpr double kExtBRiserX = 37.0;
constexpr double kExtARiserX = 62.0;
constexpr double kBusDropEnd = 34.0;
constexpr double kStatInvTriangleX = 60.0;
constexpr double kEmerGenLevel = 9.0;
constexpr double kExtPowerTop = 65.0;
// The triangle's top edge. With a height of 3 it fills 62 to 65 and ends where the box begins, and
// the external power risers start from its top.
constexpr double kExtPowerLevel = kExtPowerTop - kTriangleSize;

// An IDG's oil temperature and its rise turn amber at these.
constexpr int kIdgHotTemperature = 185;
constexpr int kIdgHotRise = 20;

struct LinePercent {
    bool vertical;
    double x1;
    double y1;
    double x2;
    double y2;
};

// In the order of ElexAc::Line.
constexpr LinePercent kLines[ElexAc::kLineCount] = {
    {true, 20, 39, 20, 50},                       // GEN 1 riser
    {true, 80, 39, 80, 50},                       // GEN 2 riser
    {true, 20, 35, 20, 13},                       // AC 1 to ESS, up
    {false, 20, 13, 50, 13},                      // AC 1 to ESS, across
    {true, 80, 35, 80, 13},                       // AC 2 to ESS, up
    {false, 80, 13, 50, 13},                      // AC 2 to ESS, across
    {true, kExtBRiserX, kExtPowerLevel, kExtBRiserX, kTieLevel},
    {true, kExtARiserX, kExtPowerLevel, kExtARiserX, kTieLevel},
    {true, 50, 37, 50, kTieLevel},                // APU riser
    {false, 20, kTieLevel, 37, kTieLevel},
    {false, 37, kTieLevel, 80, kTieLevel},
    {false, 80, kTieLevel, 62, kTieLevel},
    {false, 20, kTieLevel, 62, kTieLevel},
    {false, 80, kTieLevel, 50, kTieLevel},
    {false, 20, kTieLevel, 50, kTieLevel},
    {false, 20, kTieLevel, 80, kTieLevel},
    {true, 20, kTieLevel, 20, kBusDropEnd},       // AC 1 drop
    {true, 80, kTieLevel, 80, kBusDropEnd},       // AC 2 drop
    {true, 50, 18, 50, kEmerGenLevel},            // ESS TR feed
    {false, kStatInvTriangleX, 10.5, 50, 10.5},   // STAT INV line
};

// Contactor bits and the lines each lights.
struct ContactorLines {
    // Only the first count entries of lines are meant. An unfilled entry is zero, which is itself
    // a valid line index, so a wrong count would light an unrelated line.
    unsigned short bit;
    int lines[3];
    int count;
};

// Each row is the path from a source to a bus, cut into segments so that several rows can combine.
// With 0x0030 set, both EXT B rows apply: the riser, the ties 20 to 37 and 37 to 80 and both drops
// light up, so EXT B is shown feeding AC 1 and AC 2.
constexpr ContactorLines kContactors[] = {
    {0x0004, {ElexAc::kTie20To62, ElexAc::kAc1Drop}, 2},
    {0x0008, {ElexAc::kExtARiser, ElexAc::kTie62To80, ElexAc::kAc2Drop}, 3},
    {0x0010, {ElexAc::kExtBRiser, ElexAc::kTie20To37, ElexAc::kAc1Drop}, 3},
    {0x0020, {ElexAc::kExtBRiser, ElexAc::kTie37To80, ElexAc::kAc2Drop}, 3},
    {0x0040, {ElexAc::kAc1EssUp, ElexAc::kAc1EssAcross}, 2},
    {0x0080, {ElexAc::kAc2EssUp, ElexAc::kAc2EssAcross}, 2},
    {0x0100, {ElexAc::kApuRiser, ElexAc::kTie20To50, ElexAc::kAc1Drop}, 3},
    {0x0200, {ElexAc::kApuRiser, ElexAc::kTie50To80, ElexAc::kAc2Drop}, 3},
    {0x0400, {ElexAc::kTie20To80, ElexAc::kAc1Drop, ElexAc::kAc2Drop}, 3},
};
// The two generator contactors stay out of the table because their risers are drawn with an
// arrowhead.
constexpr unsigned short kGen1Contactor = 0x0001;
constexpr unsigned short kGen2Contactor = 0x0002;

// External power and the static inverter show fixed nominal values.

} // namespace

ElexAc::ElexAc() = default;

ElexAc::~ElexAc() = default;

void ElexAc::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
    generators_[0].RegisterRevisions();
    statInvBox_.RegisterRevisions();
    buses_[0].RegisterRevisions();
    lines_[0].RegisterRevisions();
    statInvTriangle_.RegisterRevisions();
}

// Converts a length in design units to pixels, adding 0.5 for rounding: 7 at scale 0.5 gives 3.5 +
// 0.5 = 4. Callers pass positive lengths and negate the result when they need an offset to the
// left or upwards, so both directions round alike.
int ElexAc::Units(int n) const
{
    return SaturateToInt(n * at_.Scale() + 0.5);
}

// Any engine other than 1 means the first, and a point out of range means point 0, so the lookup
// stays inside the array for every argument.
DisplayPoint ElexAc::GetIdgPoint(int engine, int point) const
{
    const int e = engine == 1 ? 1 : 0;
    return idgPoints_[e][point < 0 || point >= kIdgPointCount ? 0 : point];
}

// The order matters. The placement has to be kept before any Init step uses it, the generators
// have to be placed before InitIdgAnchors asks for their bottom centres, and the points at the end
// need the IDG anchors, the APU generator and the AC ESS bus.
void ElexAc::Initialise(const SdPageInitRecord& record)
{
    at_.Keep(record);

    InitTitle();
    InitBuses();
    InitGenerators();
    InitLines();
    InitTrTriangles();
    InitExtPower();
    InitApuGenTriangle();
    InitIdgAnchors(0);
    InitIdgAnchors(1);
    InitStatInv();

    DisplayPoint b;
    generators_[kApuGen].GetBottomCentre(b);
    shedPoint_ = {b.x, SaturatingAdd(idgPoints_[0][kIdgStatus].y, Units(5))};
    buses_[kAcEss].GetRightCentre(essShedPoint_);
    buses_[kAcEss].GetLeftCentre(landRecoveryPoint_);
    // Shifts the start of the text left by its own width plus one blank, so that it ends just
    // short of the bus. Measuring needs a context; without one the point stays at the bus edge,
    // which does not show because Update returns early then.
    if (at_.Context() != nullptr) {
        landRecoveryPoint_.x = SaturatingAdd(landRecoveryPoint_.x, -at_.Context()->TextWidth(kFontSmall, "LND RCVRY "));
    }
}

void ElexAc::InitTitle()
{
    title_.SetPosition(at_.Item(100, 10, 0, 0));
}

void ElexAc::InitBuses()
{
    struct BusSpec {
        const char* name;
        double x;
        double y;
    };
    // The blanks around the names are part of the layout, as they set the length of the bar. The x
    // values are bar centres and match the columns 20, 50 and 80 used by the lines.
    static constexpr BusSpec kBuses[kBusCount] = {
        {"     AC 1     ", 20, 35}, {"     AC 2     ", 80, 35}, {"     AC ESS     ", 50, 18}};
    for (int i = 0; i < kBusCount; ++i) {
        buses_[i].SetPosition(BusAt(at_, kBuses[i].name, kBuses[i].x, kBuses[i].y, true));
    }
}

// Each box is 16 wide, so the left edges 12, 42 and 72 put the centres at 20, 50 and 80, right
// under the risers in kLines. The APU riser starts at a fixed 37 there and does not follow
// apuGenTop_, so a change of one calls for a look at the other.
void ElexAc::InitGenerators()
{
    generators_[kGen1].SetPosition(at_.Item(16, 20, 12, 50));
    generators_[kGen1].Setup("GEN 1");
    generators_[kApuGen].SetPosition(at_.Item(16, 20, 42, apuGenTop_));
    generators_[kApuGen].SetupWithFont("APU GEN", kFontSmall);
    generators_[kGen2].SetPosition(at_.Item(16, 20, 72, 50));
    generators_[kGen2].Setup("GEN 2");
}

void ElexAc::InitLines()
{
    for (int i = 0; i < kLineCount; ++i) {
        const LinePercent& l = kLines[i];
        lines_[i].SetLinePercent(at_.Line(l.vertical, l.x1, l.y1, l.x2, l.y2));
    }
}

void ElexAc::InitTrTriangles()
{
    trTriangles_[kTr1].SetPosition(at_.Item(kTriangleSize, kTriangleSize, 25, 31.5));
    trTriangles_[kTr1].SetOrientation(0).SetLabelSide("TR 1", true);
    trTriangles_[kTr2].SetPosition(at_.Item(kTriangleSize, kTriangleSize, 75, 31.5));
    trTriangles_[kTr2].SetOrientation(0).SetLabelSide("TR 2", true);
    trTriangles_[kApuTr].SetPosition(at_.Item(kTriangleSize, kTriangleSize, 85, 31.5));
    trTriangles_[kApuTr].SetOrientation(0).SetLabelsSide("APU", "TR", true);
    trTriangles_[kEssTr].SetPosition(at_.Item(kTriangleSize, kTriangleSize, 48.5, 4.5));
    trTriangles_[kEssTr].SetOrientation(0).SetLabelSide("ESS TR", true);

    emerGenTriangle_.SetPosition(at_.Item(kTriangleSize, kTriangleSize, 40, kEmerGenLevel));
    emerGenTriangle_.SetOrientation(6);
    DisplayPoint left;
    emerGenTriangle_.GetLeftCentre(left);
    // The text is drawn without centring, so its anchor lies 120 units left of the triangle and a
    // little above its middle to leave room for the words.
    emerGenPoint_ = {SaturatingAdd(left.x, -Units(120)), SaturatingAdd(left.y, -Units(10))};
}

void ElexAc::InitExtPower()
{
    extBoxes_[kExtB].SetPosition(at_.Item(12, 12, 32, kExtPowerTop));
    extBoxes_[kExtB].Setup(PowerBoxSetup("EXT B", kFontSmall));
    extBoxes_[kExtA].SetPosition(at_.Item(12, 12, 56, kExtPowerTop));
    extBoxes_[kExtA].Setup(PowerBoxSetup("EXT A", kFontSmall));
    // Half the triangle size is taken off the riser's x to centre the triangle on it: for EXT A,
    // 62 - 1.5 = 60.5, so it covers 60.5 to 63.5.
    extTriangles_[kExtA].SetPosition(
        at_.Item(kTriangleSize, kTriangleSize, kExtARiserX - kTriangleSize / 2, kExtPowerLevel));
    extTriangles_[kExtA].SetOrientation(0);
    extTriangles_[kExtB].SetPosition(
        at_.Item(kTriangleSize, kTriangleSize, kExtBRiserX - kTriangleSize / 2, kExtPowerLevel));
    extTriangles_[kExtB].SetOrientation(0);
}

// The triangle sits on the APU column with its lower edge 1 percent above the generator box, hence
// the top at apuGenTop_ - 1 - 3.
void ElexAc::InitApuGenTriangle()
{
    apuGenTriangle_.SetPosition(
        at_.Item(kTriangleSize, kTriangleSize, 50 - kTriangleSize / 2, apuGenTop_ - 1 - kTriangleSize));
    apuGenTriangle_.SetOrientation(0);
}

// Lays out two columns under the generator box: one on its centre line for the label, values and
// status, one 40 units to the right for the number and units. The rows lie 7, 37, 67 and 97 units
// below the box before rounding. The generator must already have its position.
void ElexAc::InitIdgAnchors(int engine)
{
    DisplayPoint b;
    generators_[engine == 0 ? kGen1 : kGen2].GetBottomCentre(b);
    const int dx = Units(40);
    const int y1 = SaturatingAdd(b.y, Units(7));
    const int y2 = SaturatingAdd(y1, Units(30));
    const int y3 = SaturatingAdd(y2, Units(30));
    const int y4 = SaturatingAdd(y3, Units(30));
    const int x2 = SaturatingAdd(b.x, dx);
    DisplayPoint* p = idgPoints_[engine];
    p[kIdgLabel] = {b.x, y1};
    p[kIdgNumber] = {x2, y1};
    p[kIdgTemperature] = {b.x, y2};
    p[kIdgCelsius] = {x2, y2};
    p[kIdgRise] = {b.x, y3};
    p[kIdgRiseLabel] = {x2, y3};
    p[kIdgStatus] = {b.x, y4};
}

void ElexAc::InitStatInv()
{
    statInvBox_.SetPosition(at_.Item(12, 12, 63, 7));
    statInvBox_.Setup(PowerBoxSetup("STAT INV", kFontSmall));
    // The triangle covers 60 to 63 across and 9 to 12 down. Its right edge therefore meets the box
    // at 63, and its middle height of 10.5 is where the STAT INV line runs.
    statInvTriangle_.SetPosition(at_.Item(kTriangleSize, kTriangleSize, kStatInvTriangleX, kEmerGenLevel));
    statInvTriangle_.SetOrientation(4);
}

void ElexAc::Update()
{
    // The drawing steps below use the context and the data without testing them again, DrawText
    // among them, so this check guards them all.
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitleAndSub("ELEC", "AC");
    UpdateGenerator(kGen1);
    UpdateGenerator(kGen2);
    UpdateApuGenTriangle();
    // Two flags decide about each external source: the first whether it appears at all, the second
    // whether it is drawn as feeding or only as available.
    if (Flag(SdElecAcFields::kExtAShown)) {
        UpdateExtPower(kExtA, Flag(SdElecAcFields::kExtAOnLine));
    }
    if (Flag(SdElecAcFields::kExtBShown)) {
        UpdateExtPower(kExtB, Flag(SdElecAcFields::kExtBOnLine));
    }
    UpdateContactorLines();
    UpdateBuses();
    UpdateTrTriangles();
    UpdateIdg(0);
    UpdateIdg(1);
    UpdateShedTexts();
    UpdateStatInv(Flag(SdElecAcFields::kStatInvOn));
    UpdateEmerGen();
    DrawEssShed();
    DrawLandRecovery();
}

// The index picks both the data record and the generator item, so the records have to lie in the
// order of the generator enumerators. Each row has its own normal flag and turns amber alone; a
// normal load is green, while normal volts and frequency are white.
void ElexAc::UpdateGenerator(int index)
{
    const std::size_t r =
        SdElecAcFields::kGenerators + static_cast<std::size_t>(index) * ElecGeneratorRecordFields::kSize;
    auto normal = [&](std::size_t field) { return Flag(r + field); };
    GeneratorRecord g;
    g.values.rows[0] = {at_.Read<float>(r + ElecGeneratorRecordFields::kLoad),
                        normal(ElecGeneratorRecordFields::kLoadNormal) ? kGreen : kAmber};
    g.values.rows[1] = {at_.Read<float>(r + ElecGeneratorRecordFields::kVolts),
                        normal(ElecGeneratorRecordFields::kVoltsNormal) ? kWhite : kAmber};
    g.values.rows[2] = {at_.Read<float>(r + ElecGeneratorRecordFields::kFrequency),
                        normal(ElecGeneratorRecordFields::kFrequencyNormal) ? kWhite : kAmber};
    g.frameColour = kWhite;
    g.titleColour = normal(ElecGeneratorRecordFields::kTitleNormal) ? kWhite : kAmber;
    generators_[index].Update(g);
}

// Off line the APU generator shows only its title and a white triangle. On line UpdateGenerator
// adds the full box, with the title colour taken from the record.
void ElexAc::UpdateApuGenTriangle()
{
    const bool onLine = Flag(SdElecAcFields::kApuGenOnLine);
    apuGenTriangle_.Draw(onLine ? kGreen : kWhite);
    generators_[kApuGen].DrawTitle(kWhite);
    if (onLine) {
        UpdateGenerator(kApuGen);
    }
}

void ElexAc::UpdateExtPower(int side, bool onLine)
{
    if (!onLine) {
        extTriangles_[side].Draw(kWhite);
        extBoxes_[side].DrawTitle(kWhite);
        return;
    }
    extTriangles_[side].Draw(kGreen);
    // The box shows fixed nominal figures here, not measured ones.
    const SystemBoxValues values = NominalPower();
    extBoxes_[side].DrawValues(kWhite, &values);
}

void ElexAc::UpdateContactorLines()
{
    const unsigned short word = at_.Read<unsigned short>(SdElecAcFields::kContactors);
    if ((word & kGen1Contactor) == kGen1Contactor) {
        lines_[kGen1Riser].DrawWithArrowUp(kGreen);
    }
    if ((word & kGen2Contactor) == kGen2Contactor) {
        lines_[kGen2Riser].DrawWithArrowUp(kGreen);
    }
    // Several set bits may share a riser or a drop; that line is then drawn more than once in the
    // same green, which changes nothing. A line whose bits are all clear is not drawn.
    for (const ContactorLines& c : kContactors) {
        if ((word & c.bit) != c.bit) {
            continue;
        }
        for (int i = 0; i < c.count; ++i) {
            lines_[c.lines[i]].Draw(kGreen);
        }
    }
    // This feed follows the powered state of the AC ESS bus and not a contactor bit.
    lines_[kEssTrFeed].DrawIf(kGreen, Flag(SdElecAcFields::kAcEssPowered));
}

void ElexAc::UpdateBuses()
{
    buses_[kAc1].Draw(Flag(SdElecAcFields::kAc1Powered));
    buses_[kAc2].Draw(Flag(SdElecAcFields::kAc2Powered));
    buses_[kAcEss].Draw(Flag(SdElecAcFields::kAcEssPowered));
}

void ElexAc::UpdateTrTriangles()
{
    const bool ac2 = Flag(SdElecAcFields::kAc2Powered);
    // The position in this list is the triangle's index, so it has to keep the order of the
    // triangle enumerators. AC 2 decides for two of them. The last one loses its green while the
    // static inverter is on, even if AC ESS is powered.
    const bool green[kTrCount] = {Flag(SdElecAcFields::kAc1Powered), ac2, ac2,
                                  Flag(SdElecAcFields::kAcEssPowered) && !Flag(SdElecAcFields::kStatInvOn)};
    // One flag sets the colour for every triangle that is not green, and its label takes the same
    // colour.
    const COLORREF fault = Flag(SdElecAcFields::kTrFaultColour) ? kAmber : kWhite;
    for (int i = 0; i < kTrCount; ++i) {
        if (green[i]) {
            trTriangles_[i].DrawWithLabelColour(kGreen, kWhite);
        } else {
            trTriangles_[i].DrawWithLabelColour(fault, fault);
        }
    }
}

void ElexAc::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    at_.Context()->DrawTextItem({at.x, at.y, text, kBlack, colour, flags});
}

void ElexAc::UpdateIdg(int engine)
{
    const std::size_t r = SdElecAcFields::kIdgs + static_cast<std::size_t>(engine) * IdgRecordFields::kSize;
    const DisplayPoint* p = idgPoints_[engine];
    DrawText(p[kIdgLabel], "IDG", Flag(r + IdgRecordFields::kLabelNormal) ? kWhite : kAmber, kItemCentre);
    DrawText(p[kIdgNumber], engine == 0 ? "1" : "2", Flag(r + IdgRecordFields::kNumberNormal) ? kWhite : kAmber,
             0);

    // Saturated, and in buffers that hold any int: the host may send anything.
    const int temperature = SaturateToInt(at_.Read<float>(r + IdgRecordFields::kOutletTemperature));
    const int rise = SaturateToInt(at_.Read<float>(r + IdgRecordFields::kTemperatureRise));
    char text[16];
    SafeFormat(text, sizeof text, "%d", temperature);
    // The colour is chosen from the converted integer that is also printed, so the two cannot
    // disagree: 184 is green and 185 amber. The rise below works the same way with 19 and 20.
    DrawText(p[kIdgTemperature], text, temperature >= kIdgHotTemperature ? kAmber : kGreen, kItemCentre);
    DrawText(p[kIdgCelsius], "C", kCyan, 0);
    SafeFormat(text, sizeof text, "%d", rise);
    DrawText(p[kIdgRise], text, rise >= kIdgHotRise ? kAmber : kGreen, kItemCentre);
    DrawText(p[kIdgRiseLabel], "RISE", kCyan, 0);

    // No status means nothing is drawn on this row.
    const char* status = IdgStatusText(at_, r);
    if (status != nullptr) {
        DrawText(p[kIdgStatus], status, kAmber, kItemCentre);
    }
}

// Both messages share one anchor, so at most one is shown, and COMMERCIAL OFF takes precedence
// over the partial shed.
void ElexAc::UpdateShedTexts()
{
    const char* text = nullptr;
    if (Flag(SdElecAcFields::kCommercialOff)) {
        text = "COMMERCIAL OFF";
    } else if (Flag(SdElecAcFields::kGalleyPartialShed)) {
        text = "GALLEY PARTIAL SHED";
    }
    if (text != nullptr) {
        DrawText(shedPoint_, text, kWhite, kItemCentre | kItemFont160);
    }
}

// Off, the inverter shows a white triangle and its title, without the line. On, it gets nominal
// values and the green line, which is drawn here because no contactor bit in the table covers it.
void ElexAc::UpdateStatInv(bool on)
{
    if (!on) {
        statInvTriangle_.Draw(kWhite);
        statInvBox_.DrawTitle(kWhite);
        return;
    }
    statInvTriangle_.Draw(kGreen);
    const SystemBoxValues values = NominalPower();
    statInvBox_.DrawValues(kWhite, &values);
    lines_[kStatInvLine].Draw(kGreen);
}

// The name and the triangle are drawn on every update and share one colour, so the flag only
// switches between white and amber.
void ElexAc::UpdateEmerGen()
{
    const COLORREF colour = Flag(SdElecAcFields::kEmerGenNormal) ? kWhite : kAmber;
    DrawText(emerGenPoint_, "EMER GEN", colour, kItemFont160);
    emerGenTriangle_.Draw(colour);
}

void ElexAc::DrawEssShed()
{
    if (Flag(SdElecAcFields::kAcEssShed)) {
        DrawText(essShedPoint_, "SHED", kAmber, kItemFont160);
    }
}

void ElexAc::DrawLandRecovery()
{
    if (Flag(SdElecAcFields::kLandRecovery)) {
        DrawText(landRecoveryPoint_, "LND RCVRY", kGreen, kItemFont160);
    }
}
