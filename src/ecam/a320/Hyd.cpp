/*
 * Lays out the hydraulic page once in Initialise, then redraws it from the host's data block on
 * each Update. Initialise has to run first: it keeps the placement through which flags and records
 * are read, and the context that Update tests before drawing. Update copies the system records,
 * and small helpers turn raw values and flags into a shown pressure, a PTU state or a triangle's
 * look.
 */
#include "ecam/a320/Hyd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/ShownValue.h"
#include "shm/SdA320HydFields.h"
#include "shm/SdDataBlock.h"

#include <limits>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0023-01-1002 Hyd.h $Revision: 1.1 $";
const char* const kRevisionClass = "%Z% QN-P-0023 QN-P-0023-1000 Hyd.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% QN-P-0023 QN-P-0023-1000 HydInit.cpp $Revision: 1.2 $";
const char* const kRevisionUpdate = "%Z% QN-P-0023 QN-P-0023-1000 HydUpdate.cpp $Revision: 1.2 $";

using H = SdA320HydFields;

// These tables are indexed by Hyd::System, so their entries must stay in the order GREEN, BLUE,
// YELLOW.
constexpr const char* kLabels[Hyd::kSystemCount] = {"GREEN", "BLUE", "YELLOW"};
constexpr double kColumnX[Hyd::kSystemCount] = {5, 40, 75};
constexpr double kPressureX[Hyd::kSystemCount] = {7.5, 42, 76.5};
constexpr double kTriangleX[Hyd::kSystemCount] = {10.5, 45.5, 80.5};

} // namespace

// One bar is about 14.504 PSI; ShownPressure multiplies by this.
Hyd::Hyd() : psiPerBar_(14.504f) {}

Hyd::~Hyd() = default;

void Hyd::RegisterRevisions()
{
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

void Hyd::Initialise(const SdPageInitRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    const SdPagePlacement& p = place_;
    p.Place(title_, 100, 10, 27, 0);
    // The PTU is placed before the columns because GREEN and YELLOW take their line top from the
    // height of its left centre point.
    p.Place(ptu_, 69.3, 4, 12.9, 25);
    DisplayPoint ptuLeft;
    ptu_.GetLeftCentre(ptuLeft);
    for (int s = 0; s < kSystemCount; ++s) {
        // BLUE has no PTU: its line runs whole.
        columns_[s].SetLoweredLayout(s == kBlueSystem);
        if (s != kBlueSystem) {
            columns_[s].SetLineTop(ptuLeft.y);
        }
        p.Place(columns_[s], 15, 70, kColumnX[s], 14);
    }
    for (int s = 0; s < kSystemCount; ++s) {
        p.Place(pressures_[s], 10, 10, kPressureX[s], 18);
        pressures_[s].SetFormat({1, 0, 1, 1});
        DisplayPoint top;
        columns_[s].GetTopCentre(top);
        // The label sits 60 scaled units above the column's top centre, so the column must already
        // be placed. SaturatingAdd keeps the sum within int.
        labelPoints_[s] = {top.x, SaturatingAdd(top.y, -columns_[s].ScaleLength(60))};
    }
    const double psiX[2] = {33, 66};
    for (int i = 0; i < 2; ++i) {
        p.Place(psi_[i], 2, 2, psiX[i], 18.5);
        psi_[i].SetText("PSI", {0, 1, 0, 0});
    }
    p.Place(engineNumbers_[0], 2, 2, 18, 53);
    p.Place(engineNumbers_[1], 2, 2, 78, 53);
    const SdTextFormat centred = {1, 1, 0, 0};
    const double pumpX[kPumpCount] = {59, 94};
    const double pumpY[kPumpCount] = {42, 39};
    for (int i = 0; i < kPumpCount; ++i) {
        p.Place(elecTexts_[i], 2, 2, pumpX[i], pumpY[i]);
        elecTexts_[i].SetText("ELEC", centred);
        // OVHT goes 4 below its ELEC text: 46 under 42 for BLUE, 43 under 39 for YELLOW.
        p.Place(ovhtTexts_[i], 2, 2, pumpX[i], pumpY[i] + 4);
        ovhtTexts_[i].SetText("OVHT", centred);
    }
    p.Place(ratText_, 2, 2, 34, 39);
    ratText_.SetText("RAT", centred);
    p.Place(elecTriangle_, 4, 4, 84, 39);
    // Only a starting value: Update sets the orientation again before each draw of this triangle.
    elecTriangle_.SetOrientation(4);
    p.Place(ratTriangle_, 4, 4, 42.5, 39);
    ratTriangle_.SetOrientation(6);
    for (int s = 0; s < kSystemCount; ++s) {
        p.Place(triangles_[s], 4, 4, kTriangleX[s], 10.2);
    }
}

// Works in tens of PSI, and the added 0.5 rounds to the nearest ten. For 206 bar, psi is 2987.8,
// which gives 299.28, then 299, and 2990 is shown.
int Hyd::ShownPressure(float bar) const
{
    const float psi = bar * psiPerBar_;
    // Saturated before the int: the host may send anything.
    const int shown = SaturateToInt(psi / 10.0f + 0.5f);
    // One ten or less, and any negative value, shows as 0. For example 1 bar is 14.5 PSI, which
    // gives 1.95, then 1, and so 0; 1.1 bar is 15.95 PSI, which gives 2.1, then 2, and so 20.
    if (shown < 2) {
        return 0;
    }
    // The cap is applied before the multiplication, so that times ten cannot overflow an int.
    constexpr int kMostTens = std::numeric_limits<int>::max() / 10;
    return (shown > kMostTens ? kMostTens : shown) * 10;
}

// The first direction wins if both are set. The normal byte counts only when neither direction is
// set, and then chooses between 1 and 4.
int Hyd::PtuState(bool normal, bool first, bool second)
{
    if (first) {
        return 2;
    }
    if (second) {
        return 3;
    }
    return normal ? 1 : 4;
}

// Extended is tested before available, so a RAT with both flags gets the extended look. A fault
// changes the colour only when the RAT is extended. On false, both outputs keep the caller's
// values.
bool Hyd::RatTriangle(bool available, bool extended, bool fault, int& orientation, COLORREF& colour)
{
    if (extended) {
        orientation = 7;
        colour = fault ? kAmber : kGreen;
        return true;
    }
    if (available) {
        orientation = 6;
        colour = kWhite;
        return true;
    }
    return false;
}

// The records lie one after another, kSize bytes apart. The index is not clamped here, so callers
// must pass 0 to kSystemCount - 1.
HydSystemRecord Hyd::Record(int system) const
{
    return place_.Read<HydSystemRecord>(H::kSystems + HydSystemRecordFields::kSize * static_cast<std::size_t>(system));
}

// The last two parameters are byte offsets in the data block, not flag values. A pump that is not
// normal shows amber ELEC alone, even with overheat set; OVHT appears only while the normal flag
// is on.
void Hyd::DrawPump(int pump, std::size_t overheat, std::size_t normal)
{
    if (!place_.Flag(normal)) {
        elecTexts_[pump].Draw(kAmber);
    } else if (place_.Flag(overheat)) {
        elecTexts_[pump].Draw(kAmber);
        ovhtTexts_[pump].Draw(kAmber);
    } else {
        elecTexts_[pump].Draw(kWhite);
    }
}

void Hyd::Update()
{
    if (context_ == nullptr || place_.Data() == nullptr) {
        return;
    }
    title_.DrawTitle("HYD", true);
    HydSystemRecord records[kSystemCount];
    for (int s = 0; s < kSystemCount; ++s) {
        // Labels, columns and triangles draw from these copies, while the pressure value and its
        // status are read from the block again by field offset.
        records[s] = Record(s);
    }
    for (int s = 0; s < kSystemCount; ++s) {
        // The second argument is false for BLUE alone, the system that Initialise gave the lowered
        // layout.
        columns_[s].UpdateA320(records[s], s != kBlueSystem);
    }
    for (int s = 0; s < kSystemCount; ++s) {
        const std::size_t at = H::kSystems + HydSystemRecordFields::kSize * static_cast<std::size_t>(s);
        const float bar = place_.Read<float>(at + HydSystemRecordFields::kPressure);
        const int status = place_.Read<int>(at + HydSystemRecordFields::kPressureStatus);
        pressures_[s].Draw(static_cast<float>(ShownPressure(bar)), status);
    }
    for (int s = 0; s < kSystemCount; ++s) {
        const COLORREF colour = records[s].pressureNormal ? kWhite : kAmber;
        context_->DrawTextItem(
            {labelPoints_[s].x, labelPoints_[s].y, kLabels[s], kBlack, colour, kItemCentre | kItemFont213, kWhite});
    }
    for (SdText& psi : psi_) {
        psi.Draw(kCyan);
    }
    const short numberStyle = kItemCentre | kItemFont213;
    engineNumbers_[0].DrawText("1", numberStyle, place_.Flag(H::kEngine1NumberNormal) ? kWhite : kAmber);
    engineNumbers_[1].DrawText("2", numberStyle, place_.Flag(H::kEngine2NumberNormal) ? kWhite : kAmber);

    DrawPump(kBluePump, H::kBlueElecOverheat, H::kBlueElecNormal);
    DrawPump(kYellowPump, H::kYellowElecOverheat, H::kYellowElecNormal);
    const HydSystemRecord& yellow = records[kYellowSystem];
    // Only the YELLOW pump has this triangle. While the pump runs, the colour tells whether YELLOW
    // pressure is normal; otherwise it is white whatever the pressure.
    if (yellow.elecPumpRunning) {
        elecTriangle_.SetOrientation(5).Draw(yellow.pressureNormal ? kGreen : kAmber);
    } else {
        elecTriangle_.SetOrientation(4).Draw(kWhite);
    }

    ratText_.Draw(kWhite);
    int orientation = 0;
    COLORREF colour = kWhite;
    // RatTriangle fills orientation and colour whenever it returns true, so the starting values
    // above are never drawn.
    if (RatTriangle(place_.Flag(H::kRatAvailable), place_.Flag(H::kRatExtended), place_.Flag(H::kRatFault),
                    orientation, colour)) {
        ratTriangle_.SetOrientation(orientation).Draw(colour);
    }
    for (int s = 0; s < kSystemCount; ++s) {
        const bool on = records[s].pressureNormal != 0;
        triangles_[s].SetOrientation(on ? 1 : 0).Draw(on ? kGreen : kAmber);
    }
    ptu_.Draw(PtuState(place_.Flag(H::kPtuNormal), place_.Flag(H::kPtuFirstDirection),
                       place_.Flag(H::kPtuSecondDirection)));
}
