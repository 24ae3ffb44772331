/*
 * Computes the layout of the flight controls page in both its forms, A330 and A320. Initialise
 * keeps the unit's area record, caches the display context and then runs one step per group of
 * items, each turning page positions into placed items or pixel points. The steps rely on the kept
 * placement but not on one another. Both forms are laid out in the same pass, so either can be
 * shown afterwards without a new layout.
 */
#include "ecam/pages/DisplayFltCtls.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/SdFltCtlsFields.h"

#include <cmath>

namespace {

const char* const kRevisionClass = "%Z% DisplayFltCtls QN-P-0001-03-1531 DisplayFltCtls.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% DisplayFltCtls QN-P-0001-03-1531 DisplayFltCtlsInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate =
    "%Z% DisplayFltCtls QN-P-0001-03-1531 DisplayFltCtlsUpdate.cpp $Revision: 1.2 $";

constexpr SdTextFormat kLabelFormat = {1, 0, 0, 0};

// Top left corner of an item in page units; the size is given where the item is placed, as it is
// the same for a whole group.
struct Box {
    double x;
    double y;
};

} // namespace

DisplayFltCtls::DisplayFltCtls() = default;
DisplayFltCtls::~DisplayFltCtls() = default;

void DisplayFltCtls::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
    title_.RegisterRevisions();
    spoilers_.RegisterRevisions();
    // One item reports for its class: the first PRIM box also stands for the SEC and ELAC boxes,
    // which share its type.
    surfaces_[0].RegisterRevisions();
    ids_[0].RegisterRevisions();
    labels_[0].RegisterRevisions();
    prim_[0].RegisterRevisions();
    pitchTrim_.RegisterRevisions();
    tail_.RegisterRevisions();
    rudder_.RegisterRevisions();
}

void DisplayFltCtls::Initialise(const UnitAreaRecord& record)
{
    // The context is taken from the placement, so the record has to be kept before it is asked
    // for.
    place_.Keep(record);
    context_ = place_.Context();

    InitTitle();
    InitSpoilers();
    InitSurfaceScales();
    InitSystemIds();
    InitWingLines();
    InitLabels();
    InitPrimBoxes();
    InitSecBoxes();
    InitPitchTrim();
    InitTailOutline();
    InitRudder();
    InitElacBoxes();
    InitSecBoxesA320();
    InitSpoilersA320();
    InitSystemIdsA320();
}

void DisplayFltCtls::InitTitle() { title_.SetPosition(place_.Item(100, 5, 2, 0)); }

void DisplayFltCtls::InitSpoilers()
{
    spoilers_.SetCount(kA330Spoilers);
    place_.Place(spoilers_, 90, 15, 5, 6);
}

void DisplayFltCtls::InitSpoilersA320()
{
    // The A320 row is a separate object because its count and its numbered form differ; it also
    // sits slightly lower, at 8 instead of 6.
    spoilersA320_.SetCount(kA320Spoilers);
    spoilersA320_.SetNumberedForm();
    place_.Place(spoilersA320_, 90, 15, 5, 8);
}

void DisplayFltCtls::InitSurfaceScales()
{
    surfaces_[kLeftAileron].SetPosition(place_.Item(4, 22, 12, 28));
    surfaces_[kRightAileron].SetPosition(place_.Item(4, 22, 80, 28));
    surfaces_[kLeftElevator].SetPosition(place_.Item(4, 22, 25, 55));
    // Each elevator is given the hand opposite to its own side, while the ailerons keep the
    // default of their class.
    surfaces_[kLeftElevator].SetRightHand();
    surfaces_[kRightElevator].SetPosition(place_.Item(4, 22, 70, 55));
    surfaces_[kRightElevator].SetLeftHand();
}

void DisplayFltCtls::InitSystemIds()
{
    // Slots 0 to 3 run from left to right below the ailerons, two to a wing, and slots 4 and 5
    // belong to the elevators. Code that fills ids_ must use the same order.
    const Box boxes[6] = {{7, 46}, {18, 46}, {75, 46}, {86, 46}, {20, 70}, {76, 70}};
    for (int i = 0; i < 6; ++i) {
        ids_[i].SetPosition(place_.Item(6, 3, boxes[i].x, boxes[i].y));
    }
    spoilerIds_.SetPosition(place_.Item(6, 3, 47, 2));
    pitchTrimIds_.SetPosition(place_.Item(6, 3, 60, 45));
    rudderIds_.SetPosition(place_.Item(6, 3, 47, 65));
}

void DisplayFltCtls::InitSystemIdsA320()
{
    // One slot for each surface: the ailerons left and right, then the elevators left and right.
    const Box boxes[4] = {{6, 40}, {87, 40}, {18, 65}, {79, 65}};
    for (int i = 0; i < 4; ++i) {
        idsA320_[i].SetPosition(place_.Item(6, 3, boxes[i].x, boxes[i].y));
    }
}

void DisplayFltCtls::InitWingLines()
{
    // These 2 by 2 items serve as anchors: their edge points, already in pixels, become the ends
    // of the wing lines.
    const Box at[8] = {{3, 22}, {92, 22}, {45, 15}, {48.5, 15}, {3, 13.5}, {92, 13.5}, {40, 4}, {55, 4}};
    for (int i = 0; i < 8; ++i) {
        anchors_[i].SetPosition(place_.Item(2, 2, at[i].x, at[i].y));
    }
    enum { A, B, C, D, E, F, G, H };
    auto left = [&](int i) { DisplayPoint p; anchors_[i].GetLeftCentre(p); return p; };
    auto right = [&](int i) { DisplayPoint p; anchors_[i].GetRightCentre(p); return p; };
    auto bottom = [&](int i) { DisplayPoint p; anchors_[i].GetBottomCentre(p); return p; };
    auto top = [&](int i) { DisplayPoint p; anchors_[i].GetTopCentre(p); return p; };
    auto line = [](DisplayPoint from, DisplayPoint to) { return DisplayLine{from.x, from.y, to.x, to.y}; };

    // In page units this line runs from (3, 23), the middle of the anchor's left edge, up to (47,
    // 16). The next one comes in from the right, from (94, 23) to (48.5, 16).
    wingLines_[0] = line(left(A), right(C));
    wingLines_[1] = line(right(B), left(D));
    wingLines_[2] = line(left(E), bottom(G));
    wingLines_[3] = line(right(F), bottom(H));

    const SdText& ref = anchors_[A];
    // Shifts the two ends of a line separately by scaled lengths. The anchor used as ref lends
    // only its scale, not its position.
    auto moved = [&](DisplayLine l, int dx1, int dy1, int dx2, int dy2) {
        return DisplayLine{l.x1 + ref.ScaleLength(dx1), l.y1 + ref.ScaleLength(dy1), l.x2 + ref.ScaleLength(dx2),
                           l.y2 + ref.ScaleLength(dy2)};
    };
    // The second set of four lines derives from the first, so those must already be filled. This
    // one starts 80 further right and 10 lower and ends 60 further left and 20 lower, before
    // scaling.
    wingLines_[4] = moved(wingLines_[0], 80, 10, -60, 20);
    wingLines_[5] = moved(wingLines_[1], -80, 10, 70, 20);
    // Only the inner end moves, 5 to the left here and 5 to the right on the other side, which
    // widens the gap in the middle.
    wingLines_[6] = moved(wingLines_[2], 0, 0, -5, 0);
    wingLines_[7] = moved(wingLines_[3], 0, 0, 5, 0);

    // The pixel height of one anchor, so the tick length grows and shrinks with the page.
    tickLength_ = bottom(A).y - top(A).y;
}

void DisplayFltCtls::InitLabels()
{
    struct Label {
        const char* text;
        double width;
        double x;
        double y;
    };
    const Label labels[6] = {{"AIL", 5, 5, 33},      {"AIL", 5, 86, 33},    {"ELEV", 9, 15, 60},
                             {"ELEV", 9, 76, 60},    {"SPD BRK", 15, 42, 20}, {"PITCH TRIM", 25, 35, 45}};
    for (int i = 0; i < 6; ++i) {
        labels_[i].SetPosition(place_.Item(labels[i].width, 4, labels[i].x, labels[i].y));
        labels_[i].SetText(labels[i].text, kLabelFormat);
    }
    DisplayPoint top;
    DisplayPoint bottom;
    labels_[0].GetTopCentre(top);
    labels_[0].GetBottomCentre(bottom);
    // Every label is 4 high, so the height of the first one serves for all of them.
    const int lift = bottom.y - top.y;
    for (int i = 0; i < 4; ++i) {
        labels_[i].GetTopCentre(sidePoints_[i]);
        // The point ends up one label height above the label's top edge: for AIL at y 33 that is
        // 29 in page units, for ELEV at 60 it is 56.
        sidePoints_[i].y -= lift;
    }
}

void DisplayFltCtls::InitPrimBoxes()
{
    // Each box is 15 wide but starts only 5 further right and 1.5 lower than the one before, so
    // the group overlaps like a staircase.
    const Box boxes[3] = {{20, 25}, {25, 26.5}, {30, 28}};
    for (int i = 0; i < 3; ++i) {
        prim_[i].SetPosition(place_.Item(15, 5, boxes[i].x, boxes[i].y));
    }
}

void DisplayFltCtls::InitSecBoxes()
{
    const Box boxes[2] = {{55, 25}, {60, 26.5}};
    for (int i = 0; i < 2; ++i) {
        sec_[i].SetPosition(place_.Item(15, 5, boxes[i].x, boxes[i].y));
    }
}

void DisplayFltCtls::InitElacBoxes()
{
    // Two boxes on the left and three on the right, the reverse of the A330 form, with the same
    // steps between boxes.
    const Box boxes[2] = {{25, 25}, {30, 26.5}};
    for (int i = 0; i < 2; ++i) {
        elac_[i].SetPosition(place_.Item(15, 5, boxes[i].x, boxes[i].y));
    }
}

void DisplayFltCtls::InitSecBoxesA320()
{
    const Box boxes[3] = {{50, 25}, {55, 26.5}, {60, 28}};
    for (int i = 0; i < 3; ++i) {
        secA320_[i].SetPosition(place_.Item(15, 5, boxes[i].x, boxes[i].y));
    }
}

void DisplayFltCtls::InitPitchTrim()
{
    pitchTrim_.SetPosition(place_.Item(15, 5, 38, 51));
    pitchTrim_.SetFormat({0, 1, 1, 0});
    DisplayPoint right;
    DisplayPoint top;
    pitchTrim_.GetRightCentre(right);
    pitchTrim_.GetTopCentre(top);
    // Top right corner of the value field, (53, 51) in page units, taken from the placed item so
    // that it is in pixels.
    pitchTrimPoint_ = {right.x, top.y};
}

// A width of 35 starting at 32.5 is centred on 50, the same axis as the rudder below it, which is
// 30 wide from 35.
void DisplayFltCtls::InitTailOutline() { tail_.SetPosition(place_.Item(35, 8, 32.5, 54)); }

void DisplayFltCtls::InitRudder() { rudder_.SetPosition(place_.Item(30, 13, 35, 71)); }
