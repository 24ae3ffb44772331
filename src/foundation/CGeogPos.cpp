#include "foundation/CGeogPos.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

namespace {

const char* const kRevisionSource = "%Z% CGeogPos QN0014:002 CGeogPos.cpp 1.0";
const char* const kRevisionHeader = "%Z% CGeogPos QN2014:03 CGeogPos.h $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% CGeogPos QN0014:004 CGeogPosUpdate.cpp $Revision: 1.0 $";
const char* const kRevisionOutput = "%Z% GeogPos QN2014:06 CGeogPosOutput.cpp $Revision: 1.1 $";
const char* const kRevisionEllipsoid = "%Z% CGeogPos QN0014:007 CGeogPosEllipsoid.cpp $Revision: 1.1 $";

} // namespace

// Reported at every construction, not once per run.
void CGeogPos::RegisterRevisions()
{
    ReportRevisions("Geog Class ", {kRevisionSource,
                                    kRevisionHeader,
                                    kRevisionUpdate,
                                    kRevisionOutput,
                                    kRevisionEllipsoid});
}

CGeogPos::CGeogPos(int ellipsoidKind)
{
    RegisterRevisions();
    if (!SetEllipsoid(ellipsoidKind))
        SetAxes(1000.0, 1000.0);
}

CGeogPos::CGeogPos(double semiMajorAxis, double semiMinorAxis)
{
    RegisterRevisions();
    SetAxes(semiMajorAxis, semiMinorAxis);
}

CGeogPos::~CGeogPos() = default;

void CGeogPos::SetPosition(double longitude, double latitude)
{
    longitude_ = Limit(-180.0, longitude, 180.0);
    latitude_ = Limit(-90.0, latitude, 90.0);
    longitudeCode_ = longitude_ > 0.0 ? kEast : kWest;
    latitudeCode_ = latitude_ > 0.0 ? kNorth : kSouth;
    directionSign_ = 1.0;
}

double CGeogPos::FoldLongitude(double value)
{
    for (loopCounter_ = 0; value > 180.0 && loopCounter_ < 11; ++loopCounter_)
        value -= 180.0;
    for (loopCounter_ = 0; value < -180.0 && loopCounter_ < 11; ++loopCounter_)
        value += 180.0;
    return value;
}

double CGeogPos::FoldLatitude(double value)
{
    for (loopCounter_ = 0; value > 90.0 && loopCounter_ < 11; ++loopCounter_)
        value -= 90.0;
    for (loopCounter_ = 0; value < -90.0 && loopCounter_ < 11; ++loopCounter_)
        value += 90.0;
    return value;
}

GeogOutput* CGeogPos::GetOutput()
{
    return &output_;
}
