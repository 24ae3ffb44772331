/*
 * Draws the lower cabin-pressure panel from flag bytes in the shared data block. Layout computes
 * the panel box, then places the texts and works out each valve's possible flap positions in
 * advance. Update draws the frame and texts and selects one ready-made flap line per valve. The
 * A320 flag affects both stages, so SetA320 belongs before Layout.
 */
#include "ecam/items/SdPressOutline.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ShownValue.h"
#include "shm/SdDataBlock.h"

namespace {

const char* const kRevisionHeader = "%Z% SdPressOutline QN-P-0001-03-1180 SdPressOutline.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdPressOutline QN-P-0001-03-1180 SdPressOutline.cpp $Revision: 1.1 $";

// Treats any nonzero byte as set. The block must not be null, which Update checks before the first
// call.
bool IsSet(const SdDataBlock* block, std::size_t offset)
{
    return block->raw[offset] != 0;
}

} // namespace

SdPressOutline::SdPressOutline() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SdPressOutline::~SdPressOutline() = default;

// Just stores the flag and moves nothing by itself; positions change at the next Layout. Returning
// the object allows chained calls.
SdPressOutline& SdPressOutline::SetA320()
{
    a320_ = true;
    return *this;
}

// Positions are relative to box_, not rect_, so box_ must be filled before the first child is
// placed.
ItemPlacementEx SdPressOutline::Child(double width, double height, double x, double y) const
{
    ItemPlacementEx p;
    p.parentLeft = box_.left;
    p.parentTop = box_.top;
    p.parentRight = box_.right;
    p.parentBottom = box_.bottom;
    p.width = width;
    p.height = height;
    p.x = x;
    p.y = y;
    p.scale = scale_;
    p.originX = box_.left;
    p.originY = box_.top;
    p.context = context_;
    return p;
}

void SdPressOutline::PlaceText(SdText& text, const char* label, double width, double height, double x, double y,
                               const SdTextFormat& format)
{
    text.SetPositionEx(Child(width, height, x, y));
    text.SetText(label, format);
}

// Places the invisible helper box first, because its four anchor points supply the corners for the
// lines. Flap 0 is open, 1 closed and 2 partly open, and each flap starts at the hinge corner.
void SdPressOutline::PlaceValve(OutlineValve& valve, double x, double y, double width, double height, Hinge hinge)
{
    valve.box.SetPositionEx(Child(width, height, x, y));
    DisplayPoint t;
    DisplayPoint b;
    DisplayPoint l;
    DisplayPoint r;
    valve.box.GetTopCentre(t);
    valve.box.GetBottomCentre(b);
    valve.box.GetLeftCentre(l);
    valve.box.GetRightCentre(r);
    const int left = l.x;
    const int right = r.x;
    const int top = t.y;
    const int bottom = b.y;
    const int w = SaturatingSpan(left, right);
    const int h = SaturatingSpan(top, bottom);
    const int n = ScaleLength(4);
    const int d = ScaleLength(80);
    // The product is formed in double, so a very wide box saturates instead of overflowing int.
    const int w3 = SaturateToInt(3.0 * w);
    switch (hinge) {
    case kBottomLeft:
        // With left 100, right 120, top 190, bottom 200 and d 80, the open flap hangs from (100,
        // 200) to (100, 280), the closed one lies across to (120, 200), and the partly open one
        // slants to (120, 220).
        valve.flaps[0] = {left, bottom, left, SaturatingAdd(bottom, d)};
        valve.flaps[1] = {left, bottom, right, bottom};
        valve.flaps[2] = {left, bottom, right, SaturatingAdd(bottom, SaturateToInt(2.0 * h))};
        valve.edges[0] = {left, top, left, bottom};
        valve.edges[1] = {right, top, right, bottom};
        valve.hinge = {SaturatingAdd(left, -n), SaturatingAdd(bottom, -n), SaturatingAdd(left, n), SaturatingAdd(bottom, n)};
        break;
    case kTopRight:
        // The open flap swings outward by three box widths: with right 300, w 10, top 50 and
        // bottom 100 it ends at (330, 100), while the closed one drops straight to (300, 100).
        valve.flaps[0] = {right, top, SaturatingAdd(right, w3), bottom};
        valve.flaps[1] = {right, top, right, bottom};
        // A side valve has no partly open position; Update passes just 0 or 1 for these.
        valve.flaps[2] = {};
        valve.edges[0] = {left, top, right, top};
        valve.edges[1] = {left, bottom, right, bottom};
        valve.hinge = {SaturatingAdd(right, -n), SaturatingAdd(top, -n), SaturatingAdd(right, n), SaturatingAdd(top, n)};
        break;
    case kTopLeft:
        // Mirror image of the right-hand case: the flap opens to the left, hence the negative
        // offset.
        valve.flaps[0] = {left, top, SaturatingAdd(left, -w3), bottom};
        valve.flaps[1] = {left, top, left, bottom};
        valve.flaps[2] = {};
        valve.edges[0] = {t.x, top, left, top};
        valve.edges[1] = {right, bottom, left, bottom};
        valve.hinge = {SaturatingAdd(left, -n), SaturatingAdd(top, -n), SaturatingAdd(left, n), SaturatingAdd(top, n)};
        break;
    }
}

void SdPressOutline::Layout()
{
    // Has to come first, since every placement below reads box_ through Child.
    CalcBoundingRect(box_);
    const SdTextFormat plain{1, 0, 0, 0};
    const SdTextFormat centred{1, 1, 0, 0};

    PlaceValve(valves_[kOutlet], a320_ ? 40 : 15, 100, 10, 4, kBottomLeft);
    // Low enough that "OUTLET" leaves the foot of "VENT" above it whole.
    PlaceText(valves_[kOutlet].label, "OUTLET", 5, 5, a320_ ? 35 : 13, a320_ ? 82 : 85, plain);
    PlaceValve(valves_[kSafety], 100, a320_ ? 30 : 25, 2, 25, kTopRight);
    PlaceText(valves_[kSafety].label, "SAFETY", 5, 5, 100, 8, centred);
    const double sysY = a320_ ? 15 : 10;
    PlaceText(systems_[0], "SYS 1", 2, 2, 30, sysY, plain);
    PlaceText(systems_[1], "SYS 2", 2, 2, 60, sysY, plain);
    PlaceText(manual_, "MAN", 2, 2, 45, 5, plain);
    // Ground cooling and inlet are both placed in either form; Update decides which one appears.
    PlaceValve(valves_[kGroundCooling], -2, 25, 2, 25, kTopLeft);
    PlaceText(valves_[kGroundCooling].label, "GND COOL", 5, 5, 5, 8, centred);
    PlaceValve(valves_[kInlet], 8, 100, 10, 4, kBottomLeft);
    PlaceText(valves_[kInlet].label, "INLET", 5, 5, 12, 82, centred);
    PlaceText(vent_, "VENT", 5, 5, a320_ ? 22 : 15, a320_ ? 65 : 72, plain);
}

void SdPressOutline::DrawValve(OutlineValve& valve, int flap)
{
    // Black goes down first and clears any part of the white panel frame beneath the opening;
    // edges, flap and hinge are then drawn over it, with the hinge circle on top of the flap's
    // end.
    valve.box.DrawFrameThin(kBlack);
    context_->DrawLine(valve.edges[0], thinPenWidth_, kWhite);
    context_->DrawLine(valve.edges[1], thinPenWidth_, kWhite);
    context_->DrawLine(valve.flaps[flap], thinPenWidth_, kGreen);
    context_->DrawEllipse(valve.hinge, thinPenWidth_, kWhite);
}

void SdPressOutline::Update(const SdDataBlock* block)
{
    if (context_ == nullptr || block == nullptr) {
        return;
    }
    using F = SdCabPressFields;
    // Must precede the valves, whose black boxes cut into this outline.
    context_->DrawRectOutline(box_, 1, kWhite);
    // If both systems are flagged active, just system 1 turns green. With neither flag set, no
    // green text is drawn.
    if (IsSet(block, F::kSystem1Active)) {
        systems_[0].Draw(kGreen);
    } else if (IsSet(block, F::kSystem2Active)) {
        systems_[1].Draw(kGreen);
    }
    // "MAN" belongs to the A320 form and appears when the mode integer is 0.
    if (a320_ && ReadAt<int>(block->raw, F::kMode) == 0) {
        manual_.Draw(kGreen);
    }
    // Faults are drawn after the active system, so amber replaces green on the same text. The two
    // tests are independent, so both texts can be amber at once, and a faulty system shows even
    // when inactive.
    if (IsSet(block, F::kSystem1Fault)) {
        systems_[0].Draw(kAmber);
    }
    if (IsSet(block, F::kSystem2Fault)) {
        systems_[1].Draw(kAmber);
    }
    vent_.Draw(IsSet(block, F::kVentLabelNormal) ? kWhite : kAmber);

    OutlineValve& outlet = valves_[kOutlet];
    outlet.label.Draw(IsSet(block, F::kOutletLabelNormal) ? kWhite : kAmber);
    // Open wins over partly open when both flags are set; with neither, the flap is drawn closed.
    DrawValve(outlet, IsSet(block, F::kOutletOpen) ? 0 : (IsSet(block, F::kOutletPartlyOpen) ? 2 : 1));

    OutlineValve& safety = valves_[kSafety];
    const bool safetyOpen = IsSet(block, F::kSafetyValveOpen);
    // Here the flag works the other way round from the other labels: an open safety valve is the
    // abnormal case and turns the label amber.
    safety.label.Draw(safetyOpen ? kAmber : kWhite);
    DrawValve(safety, safetyOpen ? 0 : 1);

    if (!a320_) {
        OutlineValve& cooling = valves_[kGroundCooling];
        cooling.label.Draw(kWhite);
        DrawValve(cooling, IsSet(block, F::kGroundCoolingOpen) ? 0 : 1);
    } else {
        OutlineValve& inlet = valves_[kInlet];
        inlet.label.Draw(IsSet(block, F::kInletLabelNormal) ? kWhite : kAmber);
        DrawValve(inlet, IsSet(block, F::kInletOpen) ? 0 : 1);
    }
}
