// Scale table of the A320 vertical-speed scale.
#include "pfd/A320Vs.h"

#include "foundation/Table.h"

namespace {

const char* const kRevision = "%Z% A320Vs QN-P-0023 A320VsLfi.cpp $Revision: 1.1 $";

// |V/S| in ft/min to deflection in percent of the half height.
const double kSpeeds[] = {0.0, 500.0, 1000.0, 1500.0, 2000.0, 2500.0, 3000.0, 4000.0, 5000.0, 6500.0};
const double kPercent[] = {0.0, 24.0, 35.0, 48.0, 60.0, 65.0, 70.0, 80.0, 85.0, 100.0};
const TableAxis kSpeedAxis = {kSpeeds, 10};
const TableAxis kPercentAxis = {kPercent, 10};

} // namespace

const char* A320Vs::GetScaleRevision() const
{
    return kRevision;
}

void A320Vs::CreateScaleTable()
{
    scaleTable_ = std::make_unique<Table>(&kSpeedAxis, &kPercentAxis);
}

double A320Vs::ScaleLookup(double v)
{
    return scaleTable_ ? scaleTable_->Lookup(v) : 0.0;
}

void A320Vs::DeleteScaleTable()
{
    scaleTable_.reset();
}
