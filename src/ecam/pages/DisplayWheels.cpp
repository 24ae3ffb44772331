/*
 * Places the items of one display page once and then redraws them from a block of live data.
 * Initialise hands the placement record to place_, which turns each item's width, height, x and y
 * in percent of the page into a position and later reads the data by offset. Update fetches flags,
 * integers and wheel records through the small readers Flag, Int and WheelAt and passes them to
 * the items to draw. Initialise has to come first, since Update draws nothing while context_ is
 * null.
 */
#include "ecam/pages/DisplayWheels.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/SdWheelFields.h"

#include <cstring>

namespace {

const char* const kRevisionClass = "%Z% DisplayWheels QN-P-0001-03-1532 DisplayWheels.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% DisplayWheels QN-P-0001-03-1532 DisplayWheelsInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% DisplayWheels QN-P-0001-03-1532 DisplayWheelsUpdate.cpp $Revision: 1.2 $";

using W = SdWheelFields;

constexpr int kTextFont = kFontSmall;

struct Box {
    double x;
    double y;
};

} // namespace

DisplayWheels::DisplayWheels() = default;
DisplayWheels::~DisplayWheels() = default;

void DisplayWheels::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
    title_.RegisterRevisions();
    wheels_[0].RegisterRevisions();
    units_[0].RegisterRevisions();
    gears_[0].RegisterRevisions();
    texts_[0].RegisterRevisions();
    doors_[0].RegisterRevisions();
}

// The record goes into place_ before anything else, because every Init step below asks place_ for
// its position. The context is taken over here too, so Update can tell whether the page has
// somewhere to draw.
void DisplayWheels::Initialise(const UnitAreaRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();

    InitTitle();
    InitSpoilers();
    InitWheels();
    InitUnits();
    InitGearSymbols();
    InitDoors();
    InitTexts();
}

void DisplayWheels::InitTitle() { title_.SetPosition(place_.Item(100, 10, 0, 0)); }

void DisplayWheels::InitSpoilers()
{
    spoilers_.SetCount(kSpoilers);
    place_.Place(spoilers_, 90, 15, 6.5, 7);
}

void DisplayWheels::InitWheels()
{
    const Box main[8] = {{8, 55}, {32, 55}, {58, 55}, {82, 55}, {8, 71}, {32, 71}, {58, 71}, {82, 71}};
    for (int i = 0; i < 8; ++i) {
        wheels_[i].SetNumber(i + 1);
        wheels_[i].SetPosition(place_.Item(10, 15, main[i].x, main[i].y));
    }
    // The two nose wheels mirror each other about x = 50. Each is 10 wide and stays 3.5 off the
    // centre line, so they cover 36.5 to 46.5 and 53.5 to 63.5, which leaves room for the unit
    // item at 47 to 53.
    const double noseX[2] = {50.0 - 10.0 - 3.5, 50.0 + 3.5};
    for (int i = 0; i < 2; ++i) {
        // Slots 8 and 9 get -1 in place of a wheel number; UpdateWheels feeds them through
        // UpdatePressureOnly.
        wheels_[8 + i].SetNumber(-1);
        wheels_[8 + i].SetPosition(place_.Item(10, 15, noseX[i], 24));
    }
}

void DisplayWheels::InitUnits()
{
    const Box at[5] = {{22, 56}, {72, 56}, {22, 72}, {72, 72}, {47, 24}};
    for (int i = 0; i < 5; ++i) {
        units_[i].SetPosition(place_.Item(6, 13, at[i].x, at[i].y));
    }
}

void DisplayWheels::InitGearSymbols()
{
    const Box at[6] = {{42, 24}, {51, 24}, {17, 45}, {26, 45}, {67, 45}, {76, 45}};
    for (int i = 0; i < 6; ++i) {
        gears_[i].SetSide(i % 2);
        if (i < 2) {
            gears_[i].SetMirrored();
        }
        gears_[i].SetPosition(place_.Item(7, 7, at[i].x, at[i].y));
    }
}

void DisplayWheels::InitDoors()
{
    // Each door overhangs the outer edge of a gear symbol, by a third of its width for the first
    // pair and a tenth for the second. The first gear symbol starts at 42, so its door starts at
    // 42 - 2.67 = 39.33. The last symbol ends at 83, so its door ends at 85.5. Moving a symbol in
    // InitGearSymbols means moving its door here.
    const struct {
        double width;
        double x;
        double y;
        bool mirrored;
    } at[4] = {{8, 42.0 - 8.0 / 3.0, 21, true},
               {8, 58.0 - 8.0 + 8.0 / 3.0, 21, true},
               {25, 17.0 - 25.0 / 10.0, 42, false},
               {25, 83.0 - 25.0 + 25.0 / 10.0, 42, false}};
    for (int i = 0; i < 4; ++i) {
        if (at[i].mirrored) {
            doors_[i].SetMirrored();
        }
        doors_[i].SetSide(i % 2);
        doors_[i].SetPosition(place_.Item(at[i].width, 2, at[i].x, at[i].y));
    }
}

void DisplayWheels::InitTexts()
{
    // Each row names its slot in texts_, because the rows are not in the order of the Text
    // enumerators. The label of kMode is only a filler: UpdateAutoBrake passes the word to show
    // with each draw.
    const struct {
        Text text;
        const char* label;
        double x;
        double y;
    } at[6] = {{kNormBrk, "NORM BRK", 50, 60}, {kAntiSkid, "ANTI SKID", 50, 65}, {kAutoBrake, "AUTO BRAKE", 50, 70},
               {kMode, "XXXXX", 50, 75},       {kNwStrg, "NW STRG", 75, 25},     {kLgCtl, "L/G CTL", 25, 25}};
    for (const auto& t : at) {
        texts_[t.text].SetPosition(place_.Item(10, 5, t.x, t.y));
        texts_[t.text].SetText(t.label, kTextFont);
    }
}

bool DisplayWheels::Flag(std::size_t offset) const { return place_.Flag(offset); }

int DisplayWheels::Int(std::size_t offset) const { return place_.Read<int>(offset); }

// Reads a whole wheel record in one go, so WheelValues has to match the layout of the data at that
// offset.
WheelValues DisplayWheels::WheelAt(std::size_t offset) const
{
    return place_.Read<WheelValues>(offset);
}

void DisplayWheels::Update()
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("WHEEL", true);
    UpdateSpoilers();
    UpdateWheels();
    for (int i = 0; i < 4; ++i) {
        units_[i].DrawOutline();
    }
    units_[4].DrawPsi();
    for (int i = 0; i < W::kGearStates; ++i) {
        gears_[i].Draw(Int(W::kGearState + 4 * static_cast<std::size_t>(i)));
    }
    // Each door follows the gear state of the same index.
    for (int i = 0; i < 4; ++i) {
        doors_[i].Draw(Int(W::kGearState + 4 * static_cast<std::size_t>(i)));
    }
    UpdateAutoBrake();
    DrawLgCtl();
    DrawNwStrg();
    DrawNormBrk();
    DrawAntiSkid();
}

// Reduces the valid and extended flags of each spoiler to one state, then hands over all kSpoilers
// states in a single call.
void DisplayWheels::UpdateSpoilers()
{
    int states[kSpoilers] = {};
    for (int i = 0; i < kSpoilers; ++i) {
        const std::size_t at = W::kSpoilerStride * static_cast<std::size_t>(i);
        states[i] = Spoilers::StateOf(Flag(W::kSpoilerValid + at), Flag(W::kSpoilerExtended + at));
    }
    spoilers_.Update(states);
}

void DisplayWheels::UpdateWheels()
{
    for (int i = 0; i < W::kMainWheels; ++i) {
        wheels_[i].Update(WheelAt(W::kWheel + W::kWheelSize * static_cast<std::size_t>(i)));
    }
    wheels_[8].UpdatePressureOnly(WheelAt(W::kNoseWheelLeft));
    wheels_[9].UpdatePressureOnly(WheelAt(W::kNoseWheelRight));
}

// The mode word does not depend on the armed flag. Mode 3 shows no word but draws AUTO BRAKE in
// amber, after the green of the armed state, so amber is the later draw when both apply. Any other
// value adds nothing.
void DisplayWheels::UpdateAutoBrake()
{
    if (Flag(W::kAutoBrakeArmed)) {
        texts_[kAutoBrake].Draw(kGreen);
    }
    switch (Int(W::kAutoBrakeMode)) {
    case 0: texts_[kMode].DrawText("LO", kGreen); break;
    case 1: texts_[kMode].DrawText("MED", kGreen); break;
    case 2: texts_[kMode].DrawText("MAX", kGreen); break;
    case 3: texts_[kAutoBrake].Draw(kAmber); break;
    default: break;
    }
}

void DisplayWheels::DrawLgCtl()
{
    if (Flag(W::kGearControl)) {
        texts_[kLgCtl].Draw(kAmber);
    }
}

void DisplayWheels::DrawNwStrg()
{
    if (Flag(W::kNoseWheelSteering)) {
        texts_[kNwStrg].Draw(kAmber);
    }
}

// The fault flag is tested first, so amber wins when both flags are set; with neither set the
// label is absent.
void DisplayWheels::DrawNormBrk()
{
    if (Flag(W::kNormBrakeFault)) {
        texts_[kNormBrk].Draw(kAmber);
    } else if (Flag(W::kNormBrake)) {
        texts_[kNormBrk].Draw(kGreen);
    }
}

void DisplayWheels::DrawAntiSkid()
{
    if (Flag(W::kAntiSkid)) {
        texts_[kAntiSkid].Draw(kAmber);
    }
}
