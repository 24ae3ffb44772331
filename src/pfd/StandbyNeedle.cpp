#include "pfd/StandbyNeedle.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

DisplayPoint At(DisplayPoint centre, int radius, double angle)
{
    const DisplayPoint offset = CBaseDisplay::PolarToXY(radius, angle);
    return {SaturatingAdd(centre.x, offset.x), SaturatingAdd(centre.y, offset.y)};
}

} // namespace

void StandbyNeedle::Erase(CBaseDisplay* context) const
{
    const DisplayPoint tip = At(centre, longRadius, lastAngle);
    context->DrawLine({centre.x, centre.y, tip.x, tip.y}, 6, kBlack);
}

void StandbyNeedle::Draw(CBaseDisplay* context, double angle)
{
    const DisplayPoint outer = At(centre, longRadius, angle);
    const DisplayPoint inner = At(centre, shortRadius, angle);
    context->DrawLine({inner.x, inner.y, outer.x, outer.y}, 4, kWhite);
    context->DrawLine({centre.x, centre.y, inner.x, inner.y}, 2, kGrey);
    lastAngle = angle;
}
