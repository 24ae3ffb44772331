#include "foundation/Angle.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <climits>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% Angle QN2043 Angle.h $Revision: 1.4 $";
const char* const kRevisionSource = "%Z% Angle QN2043 Angle.cpp $Revision: 1.3 $";

} // namespace

void Angle::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Angle Class ", {kRevisionHeader, kRevisionSource});
}

Angle::Angle()
{
    RegisterRevisions();
    Update();
}

Angle::~Angle() = default;

void Angle::Update()
{
    degrees_ = radians_ * kRadToDeg;
    sine_ = std::sin(radians_);
    cosine_ = std::cos(radians_);
    // The small offset keeps the tangent finite at a right angle.
    tangent_ = sine_ / (cosine_ + 1e-10);
}

double Angle::SetRadians(double r)
{
    radians_ = r;
    Update();
    return r;
}

double Angle::operator=(const Angle& other)
{
    radians_ = other.radians_;
    degrees_ = other.degrees_;
    sine_ = other.sine_;
    cosine_ = other.cosine_;
    tangent_ = other.tangent_;
    return radians_;
}

void Angle::NormaliseTo2Pi()
{
    // Quotient as a double first: the int cast of a huge angle would overflow.
    const double q = std::trunc(radians_ / kTwoPi);
    if (q >= INT_MAX)
        turns_ = INT_MAX;
    else if (q <= INT_MIN)
        turns_ = INT_MIN;
    else
        turns_ = static_cast<int>(q);
    if (radians_ > 0.0)
        radians_ = radians_ - q * kTwoPi;
    else
        radians_ = radians_ - q * kTwoPi + kTwoPi;
    Update();
}

void Angle::NormaliseDegrees180()
{
    radians_ = NormaliseAngle180(degrees_) * kDegToRad;
    Update();
}

void Angle::NormaliseDegrees90()
{
    radians_ = NormaliseLatitude(degrees_) * kDegToRad;
    Update();
}

void Angle::SetFromSine()
{
    radians_ = std::asin(sine_);
    Update();
}

void Angle::SetFromCosine()
{
    radians_ = std::acos(cosine_);
    if (sine_ < 0.0)
        radians_ = -radians_;
    Update();
}

double Angle::operator++()
{
    const double before = radians_;
    radians_ += kDegToRad;
    Update();
    return before;
}

double Angle::operator--()
{
    const double before = radians_;
    radians_ -= kDegToRad;
    Update();
    return before;
}

double Angle::operator++(int)
{
    radians_ += kDegToRad;
    Update();
    return radians_;
}

double Angle::operator--(int)
{
    radians_ -= kDegToRad;
    Update();
    return radians_;
}

Angle& Angle::operator+=(double radians)
{
    radians_ += radians;
    Update();
    return *this;
}

Angle& Angle::operator+=(const Angle& other)
{
    return *this += other.radians_;
}

Angle& Angle::operator-=(double radians)
{
    radians_ -= radians;
    Update();
    return *this;
}

Angle& Angle::operator-=(const Angle& other)
{
    return *this -= other.radians_;
}

double Angle::operator+(double radians) const
{
    return radians_ + radians;
}

double Angle::operator+(const Angle& other) const
{
    return radians_ + other.radians_;
}

double Angle::operator-(double radians) const
{
    return radians_ - radians;
}

double Angle::operator-(const Angle& other) const
{
    return radians_ - other.radians_;
}

Angle& Angle::operator*=(double factor)
{
    radians_ *= factor;
    Update();
    return *this;
}
