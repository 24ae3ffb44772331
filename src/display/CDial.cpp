#include "display/CDial.h"

#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

constexpr double kEmptyRange = 0.1;

} // namespace

CDial::CDial()
{
    RegisterRevisions();
}

CDial::CDial(const DialSetupRecord& setup)
{
    RegisterRevisions();
    Setup(setup);
}

CDial::~CDial() = default;

void CDial::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {"%Z% Dial QN2132 Dial $Revision: 1.2 $ ",
                                              "%Z% Dial QN2132 Dial $Revision: 1.1 $"});
}

void CDial::Setup(const DialSetupRecord& setup)
{
    setup_ = setup;
    centreX_ = setup.centreX;
    centreY_ = setup.centreY;
    setUp_ = true;
    const double range = setup.maximum - setup.minimum;
    range_ = range > 0.0 ? range : kEmptyRange;
}

bool CDial::ValueToRimPoint(double value, DisplayPoint& point) const
{
    return ValueToPoint(value, point, setup_.radius);
}

bool CDial::ValueToPoint(double value, DisplayPoint& point, int radius) const
{
    if (!setUp_) {
        return false;
    }
    const double fraction = Limit(0.0, value / range_, 1.0);
    const double angle = (fraction * 360.0 + setup_.startAngle) * kDegToRad;
    point.x = SaturatingAdd(centreX_, SaturateToInt(radius * std::sin(angle)));
    point.y = SaturatingAdd(centreY_, SaturateToInt(-(radius * std::cos(angle))));
    return true;
}
