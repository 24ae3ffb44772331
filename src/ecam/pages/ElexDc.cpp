/*
 * Lays out and draws one DC page from the host's data block. Initialise keeps the placement
 * record, places batteries, bus bars, TR boxes and triangles, and then derives the remaining lines
 * and the two text positions from where the bars and boxes ended up, so its order matters. Update
 * runs once per picture: it reads voltages, currents, flags and the contactor word through at_ by
 * byte offset and draws the items in a fixed order, later ones on top. Nothing read from the block
 * is stored in the page between pictures.
 */
#include "ecam/pages/ElexDc.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/pages/ElecPageParts.h"
#include "foundation/ConfigControl.h"
#include "shm/SdDataBlock.h"

namespace {

const char* const kRevisionHeader = "%Z% ElexDc QN-P-0001-03-1002 ElexDc.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% ElexDc QN-P-0001-03-1002 ElexDc.cpp $Revision: 1.1 $";

constexpr double kBoxSize = 13.7;
constexpr double kTrStep = 26.0;

// One x serves both ends, which keeps these lines exactly vertical. The battery boxes start at 24
// and are 13.7 high, so they end at 37.7: the upper battery lines stop at 23.5 and the lower ones
// start at 37.8, just clear of the box.
struct VerticalPercent {
    double x;
    double y1;
    double y2;
};

// The lines set from percentages, in the order of ElexDc::Line.
constexpr VerticalPercent kPercentLines[] = {
    {10, 52, 65.5},      // TR 1
    {36.6, 52, 65.5},    // ESS TR
    {63.2, 52, 65.5},    // TR 2
    {27, 17.8, 23.5},    // BAT 1 upper
    {46, 17.8, 23.5},    // BAT 2 upper
    {75, 23.6, 17.8},    // APU battery
    {27, 37.8, 50},      // BAT 1 lower
    {46, 37.8, 50},      // BAT 2 lower
};

// Contactor bits of the lines drawn green, in drawing order.
struct GreenLine {
    unsigned short bit;
    int line;
};

// A bit may light several lines, since a path with a corner is stored as a riser and a link. The
// word 0x0005 holds 0x0001 and 0x0004, so it lights the DC 1 riser, the DC 1 link and the DC ESS
// link.
constexpr GreenLine kGreenLines[] = {
    {0x0040, ElexDc::kEssTrLine},
    {0x0001, ElexDc::kDc1Riser},
    {0x0001, ElexDc::kDc1Link},
    {0x0002, ElexDc::kDc2Riser},
    {0x0002, ElexDc::kDc2Link},
    {0x0004, ElexDc::kDcEssLink},
    {0x0010, ElexDc::kBat2Upper},
    {0x0020, ElexDc::kTr1Line},
    {0x0040, ElexDc::kEssTrLine},
    {0x0200, ElexDc::kTr2Line},
    {0x0800, ElexDc::kApuTrRiser},
    {0x0400, ElexDc::kApuBatteryLine},
};
constexpr unsigned short kBat1DischargeBit = 0x0008;
constexpr unsigned short kBat2DischargeBit = 0x0010;
constexpr unsigned short kBat1LowerBit = 0x0080;
constexpr unsigned short kBat2LowerBit = 0x0100;

// True when all bits of the mask are set. A mask of two bits would thus need both, not either.
bool Lit(unsigned short word, unsigned short bit)
{
    return (word & bit) == bit;
}

// The box of each TR record; the records run TR 1, TR 2, ESS TR, APU TR.
constexpr int kBoxOfTrRecord[ElexDc::kTrCount] = {ElexDc::kTr1Box, ElexDc::kTr2Box, ElexDc::kEssTrBox,
                                                  ElexDc::kApuTrBox};

} // namespace

ElexDc::ElexDc() = default;

ElexDc::~ElexDc() = default;

void ElexDc::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    // Revisions belong to a class rather than an object, so the first element of an array reports
    // for the rest. The TR boxes share the battery class and the AC input triangles share the
    // class of the inverter marker.
    title_.RegisterRevisions();
    batteries_[0].RegisterRevisions();
    buses_[0].RegisterRevisions();
    lines_[0].RegisterRevisions();
    statInvTriangle_.RegisterRevisions();
}

// InitLines asks the bus bars and the APU TR box for their edges, so InitBuses and InitTrBoxes
// have to come before it. The shed text position below depends on the DC ESS bar in the same way.
void ElexDc::Initialise(const SdPageInitRecord& record)
{
    at_.Keep(record);
    InitTitle();
    InitBatteries();
    InitBuses();
    InitTrBoxes();
    InitAcInputTriangles();
    InitLines();
    InitStatInvTriangle();

    DisplayPoint left;
    DisplayPoint bottom;
    buses_[kDcEss].GetLeftCentre(left);
    buses_[kDcEss].GetBottomCentre(bottom);
    essShedPoint_ = {left.x, bottom.y};
    landRecoveryPoint_ = essShedPoint_;
    // Text sizes can only be measured with a display context. Without one the land recovery text
    // keeps the position of the shed text; with one it moves down by a text height, so that both
    // can show together, and left by the width of three letters.
    if (CBaseDisplay* context = at_.Context()) {
        landRecoveryPoint_.x = SaturatingAdd(landRecoveryPoint_.x, -context->TextWidth(kFontSmall, "VRY"));
        landRecoveryPoint_.y = SaturatingAdd(landRecoveryPoint_.y, context->TextHeight(kFontSmall, "LND RCVRY "));
    }
}

void ElexDc::InitTitle()
{
    at_.Place(title_, 100, 10, 0, 0);
}

void ElexDc::InitBatteries()
{
    static constexpr const char* kNames[kBatteryCount] = {"BAT 1", "BAT 2", "APU"};
    static constexpr double kX[kBatteryCount] = {17, 42, 69};
    for (int i = 0; i < kBatteryCount; ++i) {
        at_.Place(batteries_[i], kBoxSize, kBoxSize, kX[i], 24);
        batteries_[i].SetName(kNames[i]);
    }
}

void ElexDc::InitBuses()
{
    struct BusSpec {
        const char* name;
        double x;
        double y;
    };
    static constexpr BusSpec kBuses[kBusCount] = {
        {"   DC 1   ", 3.5, 50},
        {"   DC 2   ", 57, 50},
        {"         DC ESS         ", 23, 50},
        {"        DC BAT        ", 24, 14},
        {"     DC APU     ", 70, 14},
    };
    for (int i = 0; i < kBusCount; ++i) {
        buses_[i].SetPosition(BusAt(at_, kBuses[i].name, kBuses[i].x, kBuses[i].y, false));
    }
}

void ElexDc::InitTrBoxes()
{
    static constexpr const char* kNames[kTrCount] = {"TR 1", "ESS TR", "TR 2", "APU TR"};
    for (int i = 0; i < kTrCount; ++i) {
        // The left edges come out at 3.5, 29.5, 55.5 and 81.5, so the last box ends at 95.2 and
        // still fits the page width.
        at_.Place(trBoxes_[i], kBoxSize, kBoxSize, 3.5 + kTrStep * i, 65);
        trBoxes_[i].SetName(kNames[i]);
    }
}

void ElexDc::InitAcInputTriangles()
{
    static constexpr const char* kLabels[kTrCount] = {"AC 1", "AC 1", "AC 2", "AC 2"};
    for (int i = 0; i < kTrCount; ++i) {
        // Uses the same step as the boxes, so triangle i stays below box i when kTrStep changes. A
        // box spans 65 to 78.7, which puts the triangle at its lower edge.
        at_.Place(acInputs_[i], 3, 3, 8.5 + kTrStep * i, 78.5);
        acInputs_[i].SetOrientation(0).SetLabel(kLabels[i]);
    }
}

// For lines whose ends are known in pixels from items already placed, unlike the table lines,
// which are given in percent.
void ElexDc::SetPixelLine(int line, bool vertical, int x1, int y1, int x2, int y2)
{
    lines_[line].SetLine(at_.PixelLine({x1, y1}, {x2, y2}, vertical));
}

void ElexDc::InitLines()
{
    // The running index ties row n of the table to value n of the Line enum. Inserting a row or an
    // enum value on one side alone would shift the lines after it.
    int line = 0;
    for (const VerticalPercent& l : kPercentLines) {
        lines_[line++].SetLinePercent(at_.Line(true, l.x, l.y1, l.x, l.y2));
    }

    DisplayPoint dc1Top;
    DisplayPoint dc2Top;
    DisplayPoint batLeft;
    DisplayPoint batRight;
    DisplayPoint batBottom;
    DisplayPoint essTop;
    DisplayPoint apuTrTop;
    DisplayPoint apuBottom;
    buses_[kDc1].GetTopCentre(dc1Top);
    buses_[kDc2].GetTopCentre(dc2Top);
    buses_[kDcBat].GetLeftCentre(batLeft);
    buses_[kDcBat].GetRightCentre(batRight);
    buses_[kDcBat].GetBottomCentre(batBottom);
    buses_[kDcEss].GetTopCentre(essTop);
    trBoxes_[kApuTrBox].GetTopCentre(apuTrTop);
    buses_[kDcApu].GetBottomCentre(apuBottom);

    // The riser ends at the height of the DC BAT bar's left centre and the link starts at that
    // same point, so the two meet in a corner. DC 2 mirrors this with the right centre.
    SetPixelLine(kDc1Riser, true, dc1Top.x, dc1Top.y, dc1Top.x, batLeft.y);
    SetPixelLine(kDc1Link, false, dc1Top.x, batLeft.y, batLeft.x, batLeft.y);
    SetPixelLine(kDc2Riser, true, dc2Top.x, dc2Top.y, dc2Top.x, batRight.y);
    SetPixelLine(kDc2Link, false, batRight.x, batRight.y, dc2Top.x, batRight.y);
    SetPixelLine(kDcEssLink, true, batBottom.x, batBottom.y, batBottom.x, essTop.y);
    SetPixelLine(kApuTrRiser, true, apuTrTop.x, apuTrTop.y, apuTrTop.x, apuBottom.y);
}

void ElexDc::InitStatInvTriangle()
{
    at_.Place(statInvTriangle_, 4, 3, 46, 55);
    statInvTriangle_.SetOrientation(2).SetLabels("STAT", "INV");
}

void ElexDc::Update()
{
    // The drawing methods below use the context and the data without testing them again, so this
    // check has to stay ahead of them.
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitleAndSub("ELEC", "DC");
    UpdateBatteries();
    // The lines go before the bus bars and TR boxes, so that a line end reaching into one of these
    // is covered by it.
    UpdateContactorLines();
    UpdateBuses();
    DrawEssShed();
    DrawLandRecovery();
    UpdateTrBoxes();
    UpdateAcInputTriangles();
    UpdateStatInvTriangle();
}

void ElexDc::UpdateBatteries()
{
    using R = DcBoxRecordFields;
    for (int i = 0; i < kBatteryCount; ++i) {
        // Records lie one after another, R::kSize bytes apart, so battery 2 starts at kBatteries
        // plus twice that size. The field offsets are then counted from the start of the record.
        const std::size_t r = SdElecDcFields::kBatteries + static_cast<std::size_t>(i) * R::kSize;
        batteries_[i].DrawVoltsOrOff(at_.Read<float>(r + R::kVolts), at_.Read<int>(r + R::kCode),
                                     at_.Read<float>(r + R::kCurrent), at_.Read<int>(r + R::kCurrentStatus));
    }
}

void ElexDc::UpdateContactorLines()
{
    const unsigned short word = at_.Read<unsigned short>(SdElecDcFields::kContactors);
    for (const GreenLine& g : kGreenLines) {
        // A clear bit draws nothing at all; there is no dimmed form of an unlit line.
        if (Lit(word, g.bit)) {
            lines_[g.line].Draw(kGreen);
        }
    }
    // Discharge up, charge down; the charge draw comes last, so it wins.
    if (Lit(word, kBat1DischargeBit)) {
        lines_[kBat1Upper].DrawWithArrowUp(kAmber);
    }
    if (Flag(SdElecDcFields::kBat1Charging)) {
        lines_[kBat1Upper].DrawWithArrowDown(kGreen);
    }
    if (Lit(word, kBat2DischargeBit)) {
        lines_[kBat2Upper].DrawWithArrowUp(kAmber);
    }
    if (Flag(SdElecDcFields::kBat2Charging)) {
        lines_[kBat2Upper].DrawWithArrowDown(kGreen);
    }
    if (Lit(word, kBat1LowerBit)) {
        lines_[kBat1Lower].DrawWithArrowDown(kAmber);
    }
    if (Lit(word, kBat2LowerBit)) {
        lines_[kBat2Lower].DrawWithArrowDown(kAmber);
    }
}

void ElexDc::UpdateBuses()
{
    buses_[kDc1].Draw(Flag(SdElecDcFields::kDc1Powered));
    buses_[kDc2].Draw(Flag(SdElecDcFields::kDc2Powered));
    buses_[kDcEss].Draw(Flag(SdElecDcFields::kDcEssPowered));
    buses_[kDcBat].Draw(Flag(SdElecDcFields::kDcBatPowered));
    buses_[kDcApu].Draw(Flag(SdElecDcFields::kDcApuPowered));
}

void ElexDc::DrawText(DisplayPoint at, const char* text, COLORREF colour)
{
    at_.Context()->DrawTextItem({at.x, at.y, text, kBlack, colour, kItemFont160});
}

void ElexDc::DrawEssShed()
{
    if (Flag(SdElecDcFields::kDcEssShed)) {
        DrawText(essShedPoint_, "SHED", kAmber);
    }
}

void ElexDc::DrawLandRecovery()
{
    if (Flag(SdElecDcFields::kLandRecovery)) {
        DrawText(landRecoveryPoint_, "LND RCVRY", kGreen);
    }
}

void ElexDc::UpdateTrBoxes()
{
    using R = DcBoxRecordFields;
    for (int record = 0; record < kTrCount; ++record) {
        // Record order and screen order differ in the middle: record 1 is TR 2 and goes to box 2,
        // while record 2 is ESS TR and goes to box 1. Using the record number as box index would
        // swap their readings.
        const int box = kBoxOfTrRecord[record];
        const std::size_t r = SdElecDcFields::kTrs + static_cast<std::size_t>(record) * R::kSize;
        trBoxes_[box].DrawVoltsAmps(at_.Read<float>(r + R::kVolts), at_.Read<int>(r + R::kCode),
                                    at_.Read<float>(r + R::kCurrent), at_.Read<int>(r + R::kCurrentStatus),
                                    kAmber);
    }
}

void ElexDc::UpdateAcInputTriangles()
{
    const COLORREF ac1 = Flag(SdElecDcFields::kAc1Powered) ? kWhite : kAmber;
    const COLORREF ac2 = Flag(SdElecDcFields::kAc2Powered) ? kWhite : kAmber;
    // Indexed by box from the left, so the order has to match the labels set in
    // InitAcInputTriangles: the first two boxes follow AC 1, the last two AC 2.
    const COLORREF colours[kTrCount] = {ac1, ac1, ac2, ac2};
    for (int i = 0; i < kTrCount; ++i) {
        acInputs_[i].DrawWithLabelColour(colours[i], colours[i]);
    }
}

void ElexDc::UpdateStatInvTriangle()
{
    // With the DC ESS bar unpowered the marker is left out altogether, whatever the inverter flag
    // says.
    if (!Flag(SdElecDcFields::kDcEssPowered)) {
        return;
    }
    // Green needs both AC buses lost and the inverter on. With AC 1 still powered the marker stays
    // white even if the inverter runs.
    const bool acLost = !Flag(SdElecDcFields::kAc1Powered) && !Flag(SdElecDcFields::kAc2Powered);
    statInvTriangle_.Draw(acLost && Flag(SdElecDcFields::kStatInvOn) ? kGreen : kWhite);
}
