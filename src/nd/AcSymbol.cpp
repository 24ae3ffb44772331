#include "nd/AcSymbol.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% AcSymbol QN6108 AcSymbol.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% AcSymbol QN6108 AcSymbol.cpp $Revision: 1.1 $";

// The tail bar's ends, either side of straight back.
constexpr double kTailAngle = 155.0;

// The point at radius q and angle u (radians) about (x, y): 0 up, clockwise.
DisplayPoint At(int x, int y, double q, double u)
{
    return {SaturatingAdd(x, SaturateToInt(q * std::sin(u))), SaturatingAdd(y, -SaturateToInt(q * std::cos(u)))};
}

} // namespace

AcSymbol::AcSymbol() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

AcSymbol::~AcSymbol() = default;

void AcSymbol::Layout()
{
    const int w = SaturatingSpan(rect_.left, rect_.right);
    length_ = w;
    tailRadius_ = w;
    halfLength_ = w / 2;
    penWidth_ = w / 4;
}

void AcSymbol::Draw(int x, int y, double heading)
{
    if (!context_) {
        return;
    }
    const double r = static_cast<double>(length_) + halfLength_;
    const double t = heading * kDegToRad;
    const double wing = t + 90.0 * kDegToRad;
    const DisplayPoint nose = At(x, y, r, t);
    const DisplayPoint tail = At(x, y, -r, t);
    const DisplayPoint right = At(x, y, r, wing);
    const DisplayPoint left = At(x, y, -r, wing);
    const DisplayPoint tailRight = At(x, y, tailRadius_, t + kTailAngle * kDegToRad);
    const DisplayPoint tailLeft = At(x, y, tailRadius_, t - kTailAngle * kDegToRad);
    context_->DrawLinePrepared({nose.x, nose.y, tail.x, tail.y}, penWidth_, kYellow);
    context_->DrawLinePrepared({right.x, right.y, left.x, left.y}, penWidth_, kYellow);
    context_->DrawLinePrepared({tailRight.x, tailRight.y, tailLeft.x, tailLeft.y}, penWidth_, kYellow);
}
