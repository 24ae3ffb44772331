/*
 * Draws the doors as boxes on a plan view of the fuselage, with cabin vertical speed and oxygen
 * beside it. Initialise turns page positions into pixels once: it keeps the placement record
 * first, then places the arcs, and derives the side lines, the wings and the cabin rectangle from
 * points on those arcs, so its order matters. Update reads the data block on every call and paints
 * from back to front: hull, cabin fill, readings, then doors. One index ties a door to its table
 * entry, its box, its text points and its flags in the block.
 */
#include "ecam/pages/DisplayDoors.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

#include <cfloat>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% DisplayDoors QN-P-0001-03-1531 DisplayDoors.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayDoors QN-P-0001-03-1531 DisplayDoors.cpp $Revision: 1.1 $";

// The door index is added straight to the block's flag offsets, so page and block must agree on
// the number. The check covers only the count: the order of kDoors must follow the block's order
// too.
static_assert(DisplayDoors::kDoorCount == SdDoorFields::kDoorCount);

// Position and size are in page units, with x and y the top left corner. The cargo flag picks the
// word of the open text and rules out a slide text; the left flag picks the side of the box on
// which texts stand.
struct DoorSpec {
    bool cargo;
    bool left;
    double width;
    double x;
    double y;
};

// Left doors on a column at 40 + 0.5, right ones at 51.5 - 0.7; the wide
// cargo doors a further 1.0 left, the forward cargo door at 46.5 - 0.7.
constexpr DoorSpec kDoors[DisplayDoors::kDoorCount] = {
    {false, true, 3.5, 40.5, 22},  {false, true, 3.5, 40.5, 43},  {false, true, 3.5, 40.5, 65},
    {false, false, 3.5, 50.8, 22}, {false, false, 3.5, 50.8, 43}, {false, false, 3.5, 50.8, 65},
    {true, false, 5.25, 49.8, 28}, {true, false, 5.25, 49.8, 52}, {false, true, 3.5, 40.5, 33},
    {false, false, 3.5, 50.8, 33}, {true, false, 2.1, 50.8, 60},  {true, false, 3.5, 45.8, 15},
};
constexpr double kDoorHeight = 4.0;

} // namespace

DisplayDoors::DisplayDoors() = default;

DisplayDoors::~DisplayDoors() = default;

void DisplayDoors::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

float DisplayDoors::FeetPerMinute(double metresPerSecond)
{
    // Within float range first: the host may write any double.
    double v = std::isnan(metresPerSecond) ? 0.0 : metresPerSecond;
    // Converting a double outside the range of float is undefined behaviour, so the value is
    // clamped while still a double; infinities end at the limits too. NaN has already become 0,
    // since it would pass both comparisons unchanged.
    v = v > FLT_MAX ? FLT_MAX : (v < -FLT_MAX ? -FLT_MAX : v);
    return static_cast<float>(v) * kFeetPerMinutePerMetrePerSecondF;
}

const DisplayRect& DisplayDoors::GetDoorRect(int door) const
{
    // An index outside 0 to 11 yields door 0, so the returned reference is bound to a real
    // element. The text point getters use the same rule.
    return doorRects_[door < 0 || door >= kDoorCount ? 0 : door];
}

DisplayPoint DisplayDoors::GetDoorTextPoint(int door) const
{
    return doorTextPoints_[door < 0 || door >= kDoorCount ? 0 : door];
}

DisplayPoint DisplayDoors::GetSlideTextPoint(int door) const
{
    return slideTextPoints_[door < 0 || door >= kDoorCount ? 0 : door];
}

const SystemLine& DisplayDoors::GetLine(int line) const
{
    return lines_[line < 0 || line >= kLineCount ? 0 : line];
}

void DisplayDoors::Initialise(const SdPageInitRecord& record)
{
    // The placement must be kept before the Init steps, which all place their items through it.
    at_.Keep(record);
    InitTitle();
    InitFuselageArcs();
    InitVerticalSpeed();
    InitFuselageLines();
    InitDoors();
    InitOxygen();

    DisplayPoint l;
    DisplayPoint r;
    DisplayPoint t;
    arcs_[kNoseLeft].GetLeftCentre(l);
    arcs_[kNoseRight].GetRightCentre(r);
    arcs_[kTailLeft].GetLeftCentre(t);
    // The cabin rectangle runs from the nose arcs' side points down to the tail arc's side point.
    // DrawFuselage blanks it, which leaves only the rounded ends of the arcs visible.
    interior_ = {l.x, l.y, r.x, t.y};
}

void DisplayDoors::InitTitle()
{
    at_.Place(title_, 100, 10, 50, 0);
}

void DisplayDoors::InitFuselageArcs()
{
    // The left and right arc of a pair get the same rectangle, 15 by 30. They differ only in the
    // half that DrawFuselage asks each of them to draw.
    at_.Place(arcs_[kNoseLeft], 15, 30, 40, 8);
    at_.Place(arcs_[kNoseRight], 15, 30, 40, 8);
    at_.Place(arcs_[kTailLeft], 15, 30, 40, 55);
    at_.Place(arcs_[kTailRight], 15, 30, 40, 55);
}

void DisplayDoors::InitVerticalSpeed()
{
    at_.Place(vsLabel_, 10, 10, 5, 82);
    vsLabel_.SetText("VS", kFontSmall);
    at_.Place(verticalSpeed_, 10, 10, 10, 82);
    verticalSpeed_.SetFormat({1, 0, 1, 0});
    at_.Place(vsUnits_, 10, 10, 30, 82);
    vsUnits_.SetText("FT/MIN", kFontSmall);
}

void DisplayDoors::InitFuselageLines()
{
    DisplayPoint l;
    DisplayPoint r;
    DisplayPoint t;
    arcs_[kNoseLeft].GetLeftCentre(l);
    arcs_[kNoseRight].GetRightCentre(r);
    // One tail point serves both sides, because the two tail arcs share a placement and so have
    // the same height on screen.
    arcs_[kTailLeft].GetLeftCentre(t);
    const double s = at_.Scale();
    const int ox = at_.Left();
    const int oy = at_.Top();
    // The wing offsets are scaled pixel lengths from the page's top left corner, not page units.
    // At scale 1 with the origin at 0, the left wing runs from y 320 at the hull to x 100, y 350
    // at the tip. Saturation keeps an extreme scale or origin from overflowing int.
    const int wingRootY = SaturatingAdd(oy, SaturateToInt(320 * s));
    const int wingTipY = SaturatingAdd(oy, SaturateToInt(350 * s));

    auto set = [&](int line, bool vertical, int x1, int y1, int x2, int y2) {
        lines_[line].SetLine(at_.PixelLine({x1, y1}, {x2, y2}, vertical));
    };
    set(kLeftSide, true, l.x, l.y, l.x, t.y);
    set(kRightSide, true, r.x, r.y, r.x, t.y);
    // The wings are slanted: their ends are set again after the placement.
    const int leftTipX = SaturatingAdd(ox, SaturateToInt(100 * s));
    const int rightTipX = SaturatingAdd(ox, SaturateToInt(700 * s));
    set(kLeftWing, false, l.x, wingRootY, leftTipX, wingTipY);
    lines_[kLeftWing].SetEnds(l.x, wingRootY, leftTipX, wingTipY);
    set(kRightWing, false, r.x, wingRootY, rightTipX, wingTipY);
    lines_[kRightWing].SetEnds(r.x, wingRootY, rightTipX, wingTipY);
}

void DisplayDoors::InitDoors()
{
    // Text can be measured only with a display context. Without one both widths stay 0 and the
    // text points fall on the edges of the door boxes.
    if (CBaseDisplay* context = at_.Context()) {
        slideWidth_ = context->TextWidth(kFontSmall, " SLIDE ");
        cargoWidth_ = context->TextWidth(kFontSmall, "CARGO - - - -");
    }
    SystemBoxSetup setup;
    setup.fontCode = -1;
    setup.valueColumn = 0;
    setup.unitColumn = 0;
    setup.title = "";
    setup.kind = 0;
    setup.unitColour = kGreen;
    for (int i = 0; i < kDoorCount; ++i) {
        const DoorSpec& d = kDoors[i];
        at_.Place(doors_[i], d.width, kDoorHeight, d.x, d.y);
        doors_[i].Setup(setup);
        DisplayRect& box = doorRects_[i];
        // The text points are built from the placed box in pixels, so the box has to be placed
        // before its rectangle is read.
        doors_[i].CalcBoundingRect(box);
        if (d.left) {
            // On the left the text starts a full text width before the box, so that it ends beside
            // the hull. With a measured width of 50 it starts at box.left - 50.
            slideTextPoints_[i] = {SaturatingAdd(box.left, -slideWidth_), box.top};
            doorTextPoints_[i] = {SaturatingAdd(box.left, -cargoWidth_), box.top};
        } else {
            // On the right the text runs away from the hull, so a fifth of the width is enough as
            // a gap: a width of 50 gives box.right + 10.
            slideTextPoints_[i] = {SaturatingAdd(box.right, slideWidth_ / 5), box.top};
            doorTextPoints_[i] = {SaturatingAdd(box.right, cargoWidth_ / 5), box.top};
        }
    }
}

void DisplayDoors::InitOxygen()
{
    at_.Place(oxygen_, 25, 10, 73, 8);
}

void DisplayDoors::Update()
{
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitle("DOORS", true);
    DrawFuselage();
    DrawVerticalSpeed();
    DrawOxygen();
    // Doors come last because their boxes lie largely inside the cabin rectangle, which
    // DrawFuselage fills with black.
    for (int i = 0; i < kDoorCount; ++i) {
        DrawDoor(i);
    }
}

void DisplayDoors::DrawFuselage()
{
    // Steps through the arcs in left and right pairs, nose first and then tail; this relies on the
    // order of the Arc enum.
    for (int i = 0; i < kArcCount; i += 2) {
        arcs_[i].Draw(0, kWhite);
        arcs_[i + 1].Draw(1, kWhite);
    }
    // The fill takes away the parts of the arcs inside the cabin.
    at_.Context()->FillRect(interior_, kBlack);
    // The side lines lie on the edges of the filled rectangle, so they are drawn after the fill.
    for (SystemLine& line : lines_) {
        line.DrawWithPen(kWhite, true, true);
    }
}

void DisplayDoors::DrawVerticalSpeed()
{
    if (at_.Flag(SdDoorFields::kVerticalSpeedHidden)) {
        return;
    }
    const float fpm = FeetPerMinute(at_.Read<double>(SdDoorFields::kCabinVerticalSpeed));
    // The limit itself counts, and climb and descent are treated alike: 5 m/s is about 984 ft/min
    // and gives status 0, while -6 m/s is about -1181 and gives status 4.
    const int status = std::fabs(fpm) >= kVerticalSpeedCaution ? 4 : 0;
    vsLabel_.Draw(kWhite);
    verticalSpeed_.Draw(fpm, status);
    vsUnits_.Draw(kCyan);
}

void DisplayDoors::DrawOxygen()
{
    OxygenValues values;
    values.pressure = at_.Read<float>(SdDoorFields::kOxygenPressure);
    values.status = at_.Read<int>(SdDoorFields::kOxygenStatus);
    // The option lives in a different block from the page data and that block may be absent, in
    // which case the option reads as off.
    const bool option = at_.Block() != nullptr && at_.Block()->raw[kGsSecondSimFlag] != 0;
    oxygen_.Update(values, option, at_.Flag(SdDoorFields::kOxygenStyle));
}

void DisplayDoors::DrawText(DisplayPoint at, const char* text, COLORREF colour)
{
    at_.Context()->DrawTextItem({at.x, at.y, text, kBlack, colour, kItemFont160});
}

void DisplayDoors::DrawDoor(int door)
{
    const DoorSpec& d = kDoors[door];
    const std::size_t i = static_cast<std::size_t>(door);
    // Open takes precedence over an armed slide: the early return leaves out both the slide text
    // and the green frame.
    if (at_.Flag(SdDoorFields::kDoorOpen + i)) {
        const char* text = d.left ? (d.cargo ? "CARGO - - - -" : "CABIN - - - -")
                                  : (d.cargo ? "- - - -  CARGO" : "- - - -  CABIN");
        DrawText(doorTextPoints_[door], text, kAmber);
        at_.Context()->FillRect(doorRects_[door], kAmber);
        return;
    }
    // An armed cargo door has no slide to name; a blank text would only cut
    // its black background into the fuselage side.
    if (at_.Flag(SdDoorFields::kSlideArmed + i) && !d.cargo) {
        DrawText(slideTextPoints_[door], "SLIDE", kWhite);
    }
    doors_[door].DrawFrameThin(kGreen);
}
