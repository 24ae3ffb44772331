/*
 * Draws the fuel page from the data block, one group of items at a time, in the fixed order set by
 * Update. Pump statuses become line colours, and these decide which pipes appear and whether a
 * side counts as feeding. UpdateValves stores its results in valveState_, which the feed and
 * transfer steps then read, so it has to come before them. Codes with no case of their own mostly
 * draw nothing.
 */
#include "ecam/pages/DisplayFuel.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/SdFuelFields.h"

namespace {

using U = SdFuelFields;

// Doubles as the test for a hidden line, so a pump line can never be drawn in colour 0.
constexpr COLORREF kNoLine = 0;
constexpr COLORREF kCyanText = 0xFFE682;
constexpr int kV0 = 0;
constexpr int kV1 = 1;
constexpr int kV2 = 2;
constexpr int kV3 = 3;

} // namespace

COLORREF DisplayFuel::PumpLineColour(int status)
{
    switch (status) {
    case 1: return kGreen;
    case 7:
    case 8:
    case 10: return kAmber;
    default: return kNoLine;
    }
}

bool DisplayFuel::Flag(std::size_t offset) const { return place_.Flag(offset); }

int DisplayFuel::Int(std::size_t offset) const { return place_.Read<int>(offset); }

float DisplayFuel::Float(std::size_t offset) const { return place_.Read<float>(offset); }

// Statuses are four-byte integers: pump 3 maps to place 6 and is read 24 bytes past kPumpStatus.
int DisplayFuel::PumpStatus(int pump) const { return Int(U::kPumpStatus + 4 * static_cast<std::size_t>(pumpMap_[pump])); }

void DisplayFuel::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, 0, colour, flags});
}

void DisplayFuel::Update()
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("FUEL", true);
    outline_.DrawOutline();
    UpdatePumps();
    // Must stay ahead of UpdateFeedLines and UpdateTransfer, or they would draw with the previous
    // valve states.
    UpdateValves();
    UpdateTankValues();
    UpdateFeedLines();
    UpdateApu();
    UpdateFuelUsed();
    UpdateFob();
    UpdateSecondaryValues();
    UpdateSideArrows();
    UpdateTransfer();
    UpdateCentreArrows();
    UpdateJettison();
}

void DisplayFuel::UpdatePumps()
{
    for (int i = 0; i < kPumps; ++i) {
        pumps_[i]->Draw(PumpStatus(i));
    }
}

void DisplayFuel::UpdateValves()
{
    valveState_[kV0] = Flag(U::kLeftValveOpen) ? 0 : 4;
    valveState_[kV1] = Flag(U::kRightValveOpen) ? 0 : 4;
    // The code also decides the crossfeed pipes later: state 1 gives green lines, 5 amber ones and
    // 0 none.
    switch (Int(U::kCrossfeedCode)) {
    case 3: valveState_[kV2] = 1; break;
    case 4: valveState_[kV2] = 0; break;
    case 8:
    case 9:
    case 10: valveState_[kV2] = 5; break;
    default: break; // kept from the last draw
    }
    const bool bothCodesFour = Int(U::kTransferCodeA) == 4 && Int(U::kTransferCodeB) == 4;
    // State 0 needs a reason to be open, either the APU feed or a transfer code other than 4, and
    // no closing flag. Codes 4 and 4 without APU feed give 1; codes 1 and 4 give 0; the closing
    // flag gives 1 whatever the rest says.
    valveState_[kV3] = ((Flag(U::kApuFeed) || !bothCodesFour) && !Flag(U::kLowerValveClosing)) ? 0 : 1;
    for (int i = 0; i < 4; ++i) {
        valves_[i]->SetDrawState(valveState_[i]);
    }
}

void DisplayFuel::UpdateTankValues()
{
    for (int i = 0; i < kTanks; ++i) {
        const std::size_t record = U::kTankValue + U::kRecordSize * static_cast<std::size_t>(i);
        // The outer tanks show their own quantity and the inner one's.
        double value = Float(record);
        // Tanks 1 and 4 add the record that follows theirs, 2 and 5. With 5000 in tank 1 and 2000
        // in tank 2, the page shows 7000 at the first and still 2000 at the second.
        if (i == 1 || i == 4) {
            value += Float(record + U::kRecordSize);
        }
        ValueItem item;
        item.x = tankPoints_[i].x;
        item.y = tankPoints_[i].y;
        item.value = static_cast<float>(value);
        // The status is the tank's own, four bytes after its value, even where the quantity is a
        // sum.
        item.status = Int(record + 4);
        item.background = 0;
        item.flags = static_cast<short>(kItemCentre | ((i == 2 || i == 5) ? kItemFont160 : kItemFont213));
        context_->DrawValueOrCrosses(item);
    }
}

void DisplayFuel::UpdateFeedLines()
{
    // Worked out for all pumps first, because the side and crossfeed decisions below need every
    // colour.
    COLORREF colour[kPumps];
    bool anyPump = false;
    for (int i = 0; i < kPumps; ++i) {
        colour[i] = PumpLineColour(PumpStatus(i));
        anyPump = anyPump || colour[i] != kNoLine;
    }
    auto byPump = [&](Line line, int pump) { lines_[line].DrawIf(colour[pump], colour[pump] != kNoLine); };
    // An amber pump counts as feeding too. With only pump 1 at status 7, B0 is amber while F0 is
    // drawn green.
    const bool leftFeeds = colour[0] != kNoLine || colour[1] != kNoLine || colour[2] != kNoLine;
    const bool rightFeeds = colour[3] != kNoLine || colour[4] != kNoLine || colour[5] != kNoLine;

    byPump(kD, 6);
    byPump(kE, 7);
    byPump(kB0, 1);
    byPump(kC0, 2);
    // The horizontal pieces take the colour of the outer or inner pump they lead from, since they
    // carry only that pump's flow to the point where the F line starts.
    byPump(kI0, 2);
    byPump(kA0, 0);
    byPump(kH0, 0);
    lines_[kF0].DrawIf(kGreen, leftFeeds);
    byPump(kB1, 4);
    byPump(kC1, 5);
    byPump(kI1, 5);
    byPump(kA1, 3);
    byPump(kH1, 3);
    lines_[kF1].DrawIf(kGreen, rightFeeds);

    COLORREF cross = kNoLine;
    if (valveState_[kV2] == 1) {
        cross = kGreen;
    } else if (valveState_[kV2] == 5) {
        cross = kAmber;
    }
    // Any pump with a line is enough, the centre pumps 6 and 7 included. The L lines are added
    // only on a side without a running pump, as the F line already reaches the valve on the other.
    // With pump 0 alone at status 1 and valve state 1, G0, G1 and L1 appear in green and L0 does
    // not.
    if (cross != kNoLine && anyPump) {
        lines_[kG0].Draw(cross);
        lines_[kG1].Draw(cross);
        lines_[kL0].DrawIf(cross, !leftFeeds);
        lines_[kL1].DrawIf(cross, !rightFeeds);
    }
}

void DisplayFuel::UpdateApu()
{
    DrawText(apuPoint_, "APU", kWhite, kItemFont160);
    triangles_[kTriF].Draw(Flag(U::kApuFeed) ? kGreen : kWhite);
}

void DisplayFuel::UpdateFuelUsed()
{
    // Each record is a float followed by its integer status, hence the + 4 below.
    const std::size_t records[3] = {U::kFuelUsed1, U::kFuelUsed2, U::kFuelUsed3};
    for (int i = 0; i < 3; ++i) {
        fuelUsed_[i].Draw(Float(records[i]), Int(records[i] + 4));
    }
    DrawText(enginePoints_[0], "1", Flag(U::kEngine1Label) ? kWhite : kAmber, kItemCentre | kItemFont213);
    DrawText(enginePoints_[1], "2", Flag(U::kEngine2Label) ? kWhite : kAmber, kItemCentre | kItemFont213);
    DrawText(usedLabelPoint_, "F.USED", kWhite, kItemCentre | kItemFont213);
    DrawText(usedUnitPoint_, place_.FuelInPounds() ? "LBS" : "KG", kCyanText, kItemCentre | kItemFont213);
}

void DisplayFuel::UpdateFob()
{
    fob_.Draw(Float(U::kFuelOnBoard), Int(U::kFuelOnBoard + 4));
    DrawText(fobLabelPoint_, "FOB :", kWhite, kItemFont213);
    DrawText(fobUnitPoint_, place_.FuelInPounds() ? "LBS" : "KG", kCyanText, kItemFont213);
}

void DisplayFuel::DrawSecondary(DisplayPoint at, double value)
{
    // Wide enough for every value a float can hold, so a value is never cut
    // inside its digits.
    char text[48];
    // The width of 4 is a minimum: 5 becomes " 5.0", padded on the left, and longer numbers simply
    // take more room.
    SafeFormat(text, sizeof text, "%4.1f", value);
    DrawText(at, text, kCyanText, kItemFont160);
}

void DisplayFuel::UpdateSecondaryValues()
{
    for (int i = 0; i < 3; ++i) {
        DrawSecondary(secondaryPoints_[i], Float(U::kSecondaryValue + 8 * static_cast<std::size_t>(i)));
    }
    // The mean of the first and third values; the second, at + 8, is left out. Values of 10 and 14
    // give 12.0. Adding in double keeps two very large floats from overflowing.
    const double mean = (static_cast<double>(Float(U::kSecondaryValue)) + Float(U::kSecondaryValue + 16)) / 2.0;
    DrawSecondary(averagePoint_, mean);
}

void DisplayFuel::UpdateSideArrows()
{
    // Each arrow has two orientations, an outline and a filled one, the filled being one higher.
    // Code 1 draws the outline in green, 2 the filled form in green and 3 the outline in amber;
    // any other code hides the arrow. The triangle keeps its last orientation, so each case sets
    // it again.
    const struct {
        Triangle triangle;
        std::size_t code;
        int outline;
        int filled;
    } arrows[2] = {{kTriD0, U::kLeftArrowCode, 6, 7}, {kTriD1, U::kRightArrowCode, 4, 5}};
    for (const auto& a : arrows) {
        SystemTriangle& t = triangles_[a.triangle];
        switch (Int(a.code)) {
        case 1: t.SetOrientation(a.outline).Draw(kGreen); break;
        case 2: t.SetOrientation(a.filled).Draw(kGreen); break;
        case 3: t.SetOrientation(a.outline).Draw(kAmber); break;
        default: break;
        }
    }
}

void DisplayFuel::UpdateTransfer()
{
    lines_[kN].DrawWithPen(kWhite, true, true);
    lowerTank_.DrawFrameThin(kWhite);
    lines_[kJ0].DrawIf(kGreen, valveState_[kV3] == 0);
    lines_[kJ1].DrawIf(kGreen, valveState_[kV3] == 0);

    // Draws one pair of transfer arrows. The order matters: the lines go first, then the blanking
    // clears the triangles' areas, then the triangles are drawn into them. Blanking last would
    // wipe them out.
    auto transfer = [&](COLORREF colour, int firstBlank, Triangle a, Triangle b, int orientation) {
        lines_[kJ2].Draw(colour);
        lines_[kJ3].Draw(colour);
        context_->FillRect(blanking_[firstBlank], 0);
        context_->FillRect(blanking_[firstBlank + 1], 0);
        triangles_[a].SetOrientation(orientation).Draw(colour);
        triangles_[b].SetOrientation(orientation).Draw(colour);
    };
    switch (Int(U::kTransferCodeA)) {
    case 1: transfer(kGreen, 0, kTriB0, kTriB1, 0); break;
    // Code 2 uses the single centre path, line K and triangle A, in place of the paired lines.
    case 2:
        context_->FillRect(blanking_[0], 0);
        context_->FillRect(blanking_[1], 0);
        lines_[kK].Draw(kGreen);
        triangles_[kTriA].SetOrientation(1).Draw(kGreen);
        break;
    case 3: transfer(kAmber, 0, kTriB0, kTriB1, 0); break;
    default: break;
    }
    // Runs after the first switch, so when both codes ask for the paired lines, J2 and J3 end up
    // in this one's colour.
    switch (Int(U::kTransferCodeB)) {
    case 1: transfer(kGreen, 2, kTriC0, kTriC1, 2); break;
    // Differs from code 1 only in the triangles' orientation.
    case 2: transfer(kGreen, 2, kTriC0, kTriC1, 3); break;
    case 3: transfer(kAmber, 2, kTriC0, kTriC1, 2); break;
    default: break;
    }
}

void DisplayFuel::UpdateCentreArrows()
{
    switch (Int(U::kCentreArrowsCode)) {
    case 1:
    case 2:
        triangles_[kTriE0].Draw(kGreen);
        triangles_[kTriE1].Draw(kGreen);
        lines_[kM].Draw(kGreen);
        break;
    // Only the triangles turn amber here; the line between them stays green.
    case 3:
        triangles_[kTriE0].Draw(kAmber);
        triangles_[kTriE1].Draw(kAmber);
        lines_[kM].Draw(kGreen);
        break;
    default: break;
    }
}

void DisplayFuel::UpdateJettison()
{
    // The fault flag matters only while the same side's jettison flag is set; on its own it draws
    // nothing.
    if (Flag(U::kLeftJettison)) {
        DrawJettison(0, Flag(U::kLeftJettisonFault));
    }
    if (Flag(U::kRightJettison)) {
        DrawJettison(1, Flag(U::kRightJettisonFault));
    }
}

// side must be 0 for left or 1 for right, because it also indexes jettisonPoints_ directly.
void DisplayFuel::DrawJettison(int side, bool fault)
{
    const COLORREF colour = fault ? kAmber : kGreen;
    triangles_[side == 0 ? kTriJ0 : kTriJ1].SetOrientation(3).Draw(colour);
    lines_[side == 0 ? kJet0 : kJet1].Draw(colour);
    DrawText(jettisonPoints_[side], "JETTISON", fault ? kAmber : kWhite, kItemFont160);
}
