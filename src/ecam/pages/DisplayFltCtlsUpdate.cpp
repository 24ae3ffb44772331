/*
 * Draws the F/CTL page in two forms, Update for the A330 and UpdateA320 for the A320, from values
 * read at fixed offsets through place_. Both run the same sequence: title, spoilers, surfaces,
 * system letters, wing lines, labels, computer boxes, pitch trim, rudder and tail outline. They
 * share the surface scales, labels, trim and rudder items, so any setting one form changes on a
 * shared scale stays there until it is set again. Spoilers and the letters beside the surfaces
 * have separate items for each form.
 */
#include "ecam/pages/DisplayFltCtls.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "shm/SdFltCtlsFields.h"

#include <cmath>

namespace {

constexpr double kAileronMark = -0.08;

using F = SdFltCtlsFields;
using S = FltCtlsSurfaceRecord;

} // namespace

float DisplayFltCtls::Float(std::size_t offset) const { return place_.Read<float>(offset); }

char DisplayFltCtls::Letter(std::size_t offset) const { return place_.Read<char>(offset); }

bool DisplayFltCtls::Flag(std::size_t offset) const { return place_.Flag(offset); }

void DisplayFltCtls::Update()
{
    // The drawing helpers below use context_ without testing it, so this check is what keeps them
    // from a null pointer.
    if (!context_) {
        return;
    }
    title_.DrawTitle("F/CTL", true);
    UpdateSpoilers();
    UpdateSurfaces();
    UpdateSystemIds();
    // Draws wingLines_ 0 to 3; the A320 form passes 4 and gets its own set, 4 to 7.
    DrawWingLines(0);
    DrawLabels();
    UpdatePrimBoxes();
    UpdateSecBoxes();
    UpdatePitchTrim();
    UpdateRudder();
    tail_.DrawOutline();
}

void DisplayFltCtls::UpdateA320()
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("F/CTL", true);
    UpdateSpoilersA320();
    UpdateSurfacesA320();
    UpdateSystemIdsA320();
    DrawWingLines(4);
    DrawLabels();
    UpdateElacBoxes();
    UpdateSecBoxesA320();
    UpdatePitchTrim();
    UpdateRudder();
    tail_.DrawOutline();
}

// Fills states from two flags per spoiler, with spoiler i found i strides past the first: i = 2
// reads both flags at 2 * kSpoilerStride. The caller's array must hold at least count entries, as
// nothing here checks it.
void DisplayFltCtls::SpoilerStates(int states[], int count) const
{
    for (int i = 0; i < count; ++i) {
        const std::size_t at = F::kSpoilerStride * static_cast<std::size_t>(i);
        states[i] = Spoilers::StateOf(Flag(F::kSpoilerValid + at), Flag(F::kSpoilerExtended + at));
    }
}

void DisplayFltCtls::UpdateSpoilers()
{
    int states[kA330Spoilers] = {};
    SpoilerStates(states, kA330Spoilers);
    spoilers_.Update(states);
}

void DisplayFltCtls::UpdateSpoilersA320()
{
    int states[kA320Spoilers] = {};
    SpoilerStates(states, kA320Spoilers);
    spoilersA320_.UpdateA320(states);
}

void DisplayFltCtls::UpdateSurfaces()
{
    // The A320 form moves the shared scales' sides: this form sets its own
    // every time, so each elevator index stays inboard.
    surfaces_[kLeftElevator].SetRightHand();
    surfaces_[kRightElevator].SetLeftHand();

    // Each aileron scale gets the positions of both of that side's records in one call.
    surfaces_[kLeftAileron].DrawTwo(Float(F::kLeftAileron1 + S::kPosition), Float(F::kLeftAileron2 + S::kPosition), 0);
    surfaces_[kRightAileron].DrawTwo(Float(F::kRightAileron1 + S::kPosition),
                                     Float(F::kRightAileron2 + S::kPosition), 0);
    // Elevator positions change sign before they are drawn: a recorded 5.0 goes out as -5.0.
    // Subtracting from 0.0f also keeps a zero positive, where a unary minus would give -0.0.
    surfaces_[kLeftElevator].DrawPosition(0.0f - Float(F::kLeftElevator + S::kPosition), 0);
    surfaces_[kRightElevator].DrawPosition(0.0f - Float(F::kRightElevator + S::kPosition), 0);
}

void DisplayFltCtls::UpdateSurfacesA320()
{
    // Right surfaces are right-handed here and left ones left-handed, the reverse of what
    // UpdateSurfaces gives the elevators. The scales are shared, so the sides have to be set
    // before anything is drawn.
    surfaces_[kRightAileron].SetRightHand();
    surfaces_[kRightElevator].SetRightHand();
    surfaces_[kLeftAileron].SetLeftHand();
    surfaces_[kLeftElevator].SetLeftHand();
    surfaces_[kLeftAileron].SetMark(kAileronMark);
    surfaces_[kRightAileron].SetMark(kAileronMark);

    // One row per surface: the scale to draw, the record with its position and status, the
    // separate validity flag, and whether the sign is flipped.
    struct Drawn {
        Surface surface;
        std::size_t record;
        std::size_t valid;
        bool negated;
    };
    // This form reads just the first record of each aileron, while UpdateSurfaces draws two for
    // each side.
    const Drawn drawn[4] = {{kLeftAileron, F::kLeftAileron1, F::kLeftAileronValid, false},
                            {kRightAileron, F::kRightAileron1, F::kRightAileronValid, false},
                            {kLeftElevator, F::kLeftElevator, F::kLeftElevatorValid, true},
                            {kRightElevator, F::kRightElevator, F::kRightElevatorValid, true}};
    for (const Drawn& d : drawn) {
        const float position = Float(d.record + S::kPosition);
        const int status = place_.Read<int>(d.record + S::kStatus);
        surfaces_[d.surface].Update(d.negated ? 0.0f - position : position, 0, 0, status, Flag(d.valid));
    }
}

void DisplayFltCtls::UpdateSystemIds()
{
    // The right side runs 2 then 1, mirroring the left, so ids_[2] shows kRightAileron2 and
    // ids_[3] shows kRightAileron1. The order here must match the order in which ids_ is placed.
    const std::size_t records[6] = {F::kLeftAileron1, F::kLeftAileron2,  F::kRightAileron2,
                                    F::kRightAileron1, F::kLeftElevator, F::kRightElevator};
    for (int i = 0; i < 6; ++i) {
        ids_[i].DrawIds2(Letter(records[i] + S::kLetter1), Letter(records[i] + S::kLetter2));
    }
    UpdateCommonSystemIds();
}

void DisplayFltCtls::UpdateSystemIdsA320()
{
    const std::size_t records[4] = {F::kLeftAileron1, F::kRightAileron1, F::kLeftElevator, F::kRightElevator};
    // Each letter has its own Ok flag next to it in the record, so the two letters of a pair can
    // be shown in different states.
    for (int i = 0; i < 4; ++i) {
        idsA320_[i].DrawIds2Framed(Letter(records[i] + S::kLetter1), Letter(records[i] + S::kLetter2),
                                   Flag(records[i] + S::kLetter1Ok), Flag(records[i] + S::kLetter2Ok));
    }
    UpdateCommonSystemIds();
}

void DisplayFltCtls::UpdateCommonSystemIds()
{
    // The letters are single bytes stored one after another, so + 1 and + 2 step from letter to
    // letter.
    spoilerIds_.DrawIds3(Letter(F::kSpoilerLetters), Letter(F::kSpoilerLetters + 1), Letter(F::kSpoilerLetters + 2));
    pitchTrimIds_.DrawIds2(Letter(F::kPitchTrimLetters), Letter(F::kPitchTrimLetters + 1));
    rudderIds_.DrawIds3(Letter(F::kRudderLetters), Letter(F::kRudderLetters + 1), Letter(F::kRudderLetters + 2));
}

void DisplayFltCtls::DrawWingLines(int first)
{
    for (int n = first; n < first + 4; ++n) {
        const DisplayLine& line = wingLines_[n];
        context_->DrawLine(line, 1, kWhite);
        // The outer lines' ticks point up, the inner ones' down.
        const int tick = (n - first) < 2 ? -tickLength_ : tickLength_;
        context_->DrawLine({line.x1, line.y1, line.x1, line.y1 + tick}, 1, kWhite);
        context_->DrawLine({line.x2, line.y2, line.x2, line.y2 + tick}, 1, kWhite);
    }
}

void DisplayFltCtls::DrawLabels()
{
    for (int i = 0; i < 4; ++i) {
        labels_[i].Draw(kWhite);
    }
    // The letters alternate, so sidePoints_ must hold a left and a right point in turn.
    const char* sides[4] = {"L", "R", "L", "R"};
    for (int i = 0; i < 4; ++i) {
        TextItem item;
        item.x = sidePoints_[i].x;
        item.y = sidePoints_[i].y;
        item.text = sides[i];
        item.background = 0;
        item.textColour = kWhite;
        item.flags = kItemCentre | kItemFont213;
        context_->DrawTextItem(item);
    }
    labels_[4].Draw(kWhite);
    labels_[5].Draw(kWhite);
}

// The computer flags are consecutive bytes: 0 to 2 for PRIM 1 to 3, then 3 and 4 for SEC 1 and 2.
// Box 1 also carries the group's name.
void DisplayFltCtls::UpdatePrimBoxes()
{
    prim_[2].Draw('3', Flag(F::kComputerOk + 2));
    prim_[1].Draw('2', Flag(F::kComputerOk + 1));
    prim_[0].DrawNamed("PRIM", '1', Flag(F::kComputerOk));
}

void DisplayFltCtls::UpdateSecBoxes()
{
    sec_[1].Draw('2', Flag(F::kComputerOk + 4));
    sec_[0].DrawNamed("SEC", '1', Flag(F::kComputerOk + 3));
}

// The A320 form divides the same five flags differently: 0 and 1 are ELAC, 2 to 4 are SEC. Byte 2
// is therefore PRIM 3 in one form and SEC 1 in the other.
void DisplayFltCtls::UpdateElacBoxes()
{
    elac_[1].Draw('2', Flag(F::kComputerOk + 1));
    elac_[0].DrawNamed("ELAC", '1', Flag(F::kComputerOk));
}

void DisplayFltCtls::UpdateSecBoxesA320()
{
    secA320_[2].Draw('3', Flag(F::kComputerOk + 4));
    secA320_[1].Draw('2', Flag(F::kComputerOk + 3));
    secA320_[0].DrawNamed("SEC", '1', Flag(F::kComputerOk + 2));
}

void DisplayFltCtls::UpdatePitchTrim()
{
    const DisplayPoint at = pitchTrimPoint_;
    // Status 1 replaces both the value and its direction with crosses, so the trim is not read at
    // all.
    if (place_.Read<int>(F::kPitchTrimStatus) == 1) {
        context_->DrawTextXY(at.x, at.y, "XX", 0, kAmber, kFontSmall);
        return;
    }
    const float trim = Float(F::kPitchTrim);
    // The number is drawn without its sign, which the word below it carries: -2.5 shows as 2.5
    // with UP, and 2.5 as 2.5 with DN. Zero counts as DN.
    pitchTrim_.Draw(std::fabs(trim), 0);
    context_->DrawTextXY(at.x, at.y + pitchTrim_.ScaleLength(8), trim < 0.0f ? "UP" : "DN", 0, kGreen, kFontSmall);
}

void DisplayFltCtls::UpdateRudder()
{
    // An invalid rudder is still drawn with the position, limit and trim that were read; the flag
    // changes only the colour.
    rudder_.Update(Flag(F::kRudderValid) ? kGreen : kAmber, Float(F::kRudder), Float(F::kRudderLimit),
                   Float(F::kRudderTrim));
}
