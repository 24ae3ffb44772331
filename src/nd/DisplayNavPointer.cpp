/*
 * Draws up to two bearing pointers as plain lines around a given centre. SetPlacement turns the
 * head sizes into a pen width and head angles and has to come before Draw, which picks the ARC or
 * rose set, derives the radii and then draws each record that is shown. DrawSingle and DrawDouble
 * think in radius and direction, and At turns these into screen points. The line helpers read the
 * members Draw has just filled, so they make sense only from within a Draw call.
 */
#include "nd/DisplayNavPointer.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% DisplayNavPointer QN6107 DisplayNavPointer.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayNavPointer QN6107 DisplayNavPointer.cpp $Revision: 1.1 $";
const char* const kRevisionSingle = "%Z% DisplayNavPointer QN6107 SinglePointer.cpp $Revision: 1.1 $";
const char* const kRevisionDouble = "%Z% DisplayNavPointer QN6107 DoublePointer.cpp $Revision: 1.1 $";

// A pointer needs both the shown flag and a kind other than none; if either is missing it is left
// out.
bool Drawn(const RadioDataRecord& record)
{
    return ReadAt<unsigned char>(record.raw, RadioDataRecord::kShown) != 0 &&
           ReadAt<int>(record.raw, RadioDataRecord::kKind) != RadioDataRecord::kKindNone;
}

} // namespace

DisplayNavPointer::DisplayNavPointer() = default;

DisplayNavPointer::~DisplayNavPointer() = default;

void DisplayNavPointer::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource, kRevisionSingle, kRevisionDouble});
}

void DisplayNavPointer::SetPlacement(const NavPointerPlacement& placement)
{
    placement_ = placement;
    // The rose gets smaller heads than the ARC: sizes of 30 and 20 become 21 and 16.
    roseHead1_ = placement.headSize1 * 70 / 100;
    roseHead2_ = placement.headSize2 * 80 / 100;
    const int halfHead = placement.headSize2 / 2;
    // Half the head's width over the pointer length gives the head's half-angle in degrees: size
    // 20 on length 200 is 0.05, about 2.9 degrees. A zero length gives 0 instead of a division by
    // zero.
    arcHeadAngle_ = placement.arcLength != 0 ? std::sin(static_cast<double>(halfHead) / placement.arcLength) * kRadToDeg
                                             : 0.0;
    roseHeadAngle_ = placement.roseLength != 0
                         ? std::sin(static_cast<double>(halfHead) / placement.roseLength) * kRadToDeg
                         : 0.0;
    // Heads under 10 pixels would divide down to a pen of 0, hence the floor of 1.
    penWidth_ = placement.headSize2 / 10 < 1 ? 1 : placement.headSize2 / 10;
}

COLORREF DisplayNavPointer::ColourOf(const RadioDataRecord& record, unsigned char trueReference)
{
    // True reference overrides the kind; otherwise each kind but VOR comes out green.
    if (trueReference) {
        return kMagenta;
    }
    return ReadAt<int>(record.raw, RadioDataRecord::kKind) == RadioDataRecord::kKindVor ? kWhite : kGreen;
}

void DisplayNavPointer::Draw(const BearingPointerRecord& record)
{
    trueReference_ = record.trueReference;
    // A null pointer keeps the copy from an earlier call, so that pointer is still drawn from the
    // old data if it was shown.
    if (record.first) {
        first_ = *record.first;
    }
    if (record.second) {
        second_ = *record.second;
    }
    context_ = record.context;
    heading_ = record.heading;
    centreX_ = record.centreX;
    centreY_ = record.centreY;
    arc_ = record.arc;

    // Radii from the inside out: Ri, Rm half way, R2 and R1 towards Ro.
    ro_ = record.outerRadius;
    ri_ = record.innerRadius;
    // Rm comes first because R1 and R2 are measured from it. Ro 200 and Ri 100 give Rm 150, R1 195
    // and R2 175.
    rm_ = (ro_ - ri_) / 2 + ri_;
    r1_ = ro_ - (ro_ - rm_) * 10 / 100;
    r2_ = ro_ - (ro_ - rm_) / 2;
    if (arc_) {
        headAngle_ = arcHeadAngle_;
        head1_ = placement_.headSize1;
        head2_ = placement_.headSize2;
        shaftEnd_ = rm_;
    } else {
        headAngle_ = roseHeadAngle_;
        head1_ = roseHead1_;
        head2_ = roseHead2_;
        shaftEnd_ = rm_ - roseHead1_;
    }
    // Without a context the radii and sizes are still updated for the getters, but no line is
    // drawn.
    if (!context_) {
        return;
    }
    if (Drawn(first_)) {
        colour_ = ColourOf(first_, trueReference_);
        DrawSingle(ReadAt<float>(first_.raw, RadioDataRecord::kBearing));
    }
    if (Drawn(second_)) {
        colour_ = ColourOf(second_, trueReference_);
        DrawDouble(ReadAt<float>(second_.raw, RadioDataRecord::kBearing));
    }
}

// Directions are clockwise from the top of the rose, in degrees.
DisplayPoint DisplayNavPointer::At(int radius, double directionDeg) const
{
    const double t = directionDeg * kDegToRad;
    // Screen y grows downwards, so the cosine is negated: direction 0 is straight up and 90 is to
    // the right.
    return {SaturatingAdd(centreX_, SaturateToInt(radius * std::sin(t))),
            SaturatingAdd(centreY_, -SaturateToInt(radius * std::cos(t)))};
}

void DisplayNavPointer::LineBetween(DisplayPoint a, DisplayPoint b, COLORREF colour) const
{
    context_->DrawLine({a.x, a.y, b.x, b.y}, penWidth_, colour);
}

void DisplayNavPointer::Line(int fromRadius, double fromDeg, int toRadius, double toDeg) const
{
    LineBetween(At(fromRadius, fromDeg), At(toRadius, toDeg), colour_);
}

void DisplayNavPointer::DrawSingle(double bearing)
{
    // The difference needs no wrapping into 0 to 360, as it ends up in sine and cosine.
    const double t = bearing - heading_;
    const double back = t + 180.0;
    // R1 - d is R2 itself, so the shaft that stops at R2 meets the head's base. With R1 195 and R2
    // 175, d is 20.
    const int d = r1_ - r2_;
    const double a = headAngle_;

    Line(ro_, t, r1_, t);
    // Arrowhead: from the tip at R1 back to R1 - d either side, and across.
    const DisplayPoint tip = At(r1_, t);
    const DisplayPoint left = At(r1_ - d, t - a);
    const DisplayPoint right = At(r1_ - d, t + a);
    LineBetween(tip, left, colour_);
    LineBetween(tip, right, colour_);
    LineBetween(left, right, colour_);
    Line(ri_, t, r2_, t);
    headPoint_[0] = tip;
    headDirection_[0] = t;

    Line(ri_, back, ro_ - 2 * d, back);
    // Tail notch.
    const DisplayPoint notch = At(r1_ - 2 * d, back);
    const DisplayPoint notchLeft = At(r1_ - d, back - a);
    const DisplayPoint notchRight = At(r1_ - d, back + a);
    LineBetween(notch, notchLeft, colour_);
    LineBetween(notch, notchRight, colour_);
    LineBetween(notchLeft, notchRight, colour_);
    Line(ro_ - d, back, ro_, back);
}

void DisplayNavPointer::DrawDoubleShaft(double direction, COLORREF middle) const
{
    const int s = r2_ - head1_;
    // Half the shaft's width as an angle at a radius.
    const auto halfWidth = [this](int r) {
        // The angle shrinks as the radius grows, which keeps the two shaft lines about parallel:
        // with head2_ 20, 5 pixels are 2.9 degrees at radius 100 and 1.4 at 200.
        return r != 0 ? std::sin(static_cast<double>(head2_ / 4) / r) * kRadToDeg : 0.0;
    };
    const double ws = halfWidth(s);
    const double we = halfWidth(shaftEnd_);
    const DisplayPoint startLeft = At(s, direction + ws);
    const DisplayPoint startRight = At(s, direction - ws);
    LineBetween(startLeft, At(shaftEnd_, direction + we), colour_);
    LineBetween(startRight, At(shaftEnd_, direction - we), colour_);
    LineBetween(startLeft, startRight, middle);
}

void DisplayNavPointer::DrawDouble(double bearing)
{
    const double t = bearing - heading_;
    const double back = t + 180.0;
    const int s = r2_ - head1_;
    const double a = headAngle_;

    Line(ro_, t, r2_, t);
    const DisplayPoint tip = At(r2_, t);
    const DisplayPoint left = At(s, t - a);
    const DisplayPoint right = At(s, t + a);
    LineBetween(tip, left, colour_);
    LineBetween(tip, right, colour_);
    // The base has to be on the screen before the shaft is drawn, or it would cover the black gap
    // again.
    LineBetween(left, right, colour_);
    // Black across the head's base opens it onto the two shaft lines.
    DrawDoubleShaft(t, kBlack);
    headPoint_[1] = tip;
    headDirection_[1] = t;

    // At the tail the shaft's outer end is closed in the pointer's own colour, and a single line
    // carries on to Ro.
    DrawDoubleShaft(back, colour_);
    Line(ro_, back, s, back);
}
