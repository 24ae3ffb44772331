// Scale table of the A330 vertical-speed indicator.
#include "pfd/CVsInd.h"

#include "foundation/Table.h"

namespace {

const char* const kRevision = "%Z% VsInd QN-P-0001-03-1714 CVsIndLfi.cpp $Revision: 1.1 $";

// |V/S| in ft/min to deflection in percent of the half height.
const double kSpeeds[] = {0.0, 500.0, 1000.0, 1500.0, 2000.0, 3000.0};
const double kPercent[] = {0.0, 40.0, 55.0, 75.0, 90.0, 100.0};
const TableAxis kSpeedAxis = {kSpeeds, 6};
const TableAxis kPercentAxis = {kPercent, 6};

} // namespace

const char* CVsInd::GetScaleRevision() const
{
    return kRevision;
}

void CVsInd::CreateScaleTable()
{
    scaleTable_ = std::make_unique<Table>(&kSpeedAxis, &kPercentAxis);
}

double CVsInd::ScaleLookup(double v)
{
    return scaleTable_ ? scaleTable_->Lookup(v) : 0.0;
}

void CVsInd::DeleteScaleTable()
{
    scaleTable_.reset();
}
