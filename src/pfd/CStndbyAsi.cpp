#include "pfd/CStndbyAsi.h"

#include "display/CBaseDisplay.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% StndbyAsi QN-P-0001-03-1711 CStndbyAsi.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% StndbyAsi QN-P-0001-03-1711 CStndbyAsi.cpp $Revision: 1.3 $";


} // namespace

CStndbyAsi::CStndbyAsi() = default;

CStndbyAsi::~CStndbyAsi() = default;

void CStndbyAsi::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CStndbyAsi::Initialise(const UnitInitRecord& record)
{
    SetGenericSim(record.genericSim);
    SetContext(record.context);
    SetArea({record.left, record.top, record.right, record.bottom});
    needle_.centre = {area_.left + areaWidth_ / 2, area_.top + areaHeight_ / 2};
    needle_.longRadius = areaWidth_ * 100 / 360;
    needle_.shortRadius = areaWidth_ * 100 / 720;
    needle_.lastAngle = 0.0;
    initialised_ = 1;
}

double CStndbyAsi::NeedleAngle(const StandbyRecord& record) const
{
    const double knots = record.airspeed * kKnotsPerMetrePerSecond;
    // One turn is 460 kt; the remainder keeps far-off values in range.
    return std::fmod(180.0 - knots * degreesPerKnot_, 360.0) * kDegToRad;
}

void CStndbyAsi::Draw(const StandbyRecord& record)
{
    if (!initialised_ || blanked_ || context_ == nullptr) {
        return;
    }
    // No flag on this instrument: a speed that is no number leaves the
    // needle where it stood.
    if (!std::isfinite(record.airspeed)) {
        return;
    }
    needle_.Erase(context_);
    needle_.Draw(context_, NeedleAngle(record));
}
