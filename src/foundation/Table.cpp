#include "foundation/Table.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

namespace {

bool Usable(const TableAxis* axis)
{
    return axis && axis->data && axis->count > 0;
}

} // namespace

Lfi::Lfi()
{
    RegisterRevisions();
}

void Lfi::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Lfi Class ", {"%Z% lfi QN2015:002 Table.h $Revision: 1.1 $",
                                             "%Z% lfi QN2015:003 Table.cpp $Revision: 1.1 $",
                                             "%Z% lfi QN2015:004 Table.h $Revision: 1.1 $",
                                             "%Z% lfi QN2015:005 Table.cpp $Revision: 1.3 $"});
}

int Lfi::FindBreakpoint(const TableAxis* axis, double v)
{
    int i = 0;
    while (i < axis->count && axis->data[i] < v)
        ++i;
    return i;
}

double Lfi::Fraction(double v, double lower, double upper)
{
    double span = upper - lower;
    if (span == 0.0)
        return 0.0;
    return (v - lower) / span;
}

bool Lfi::Search(const TableAxis* axis, double v, int& index, double& fraction)
{
    if (!Usable(axis))
        return false;
    int i = FindBreakpoint(axis, v);
    if (i == 0) {
        searchClass_ = 0;
        index = 0;
        fraction = 0.0;
    } else if (i == axis->count) {
        searchClass_ = 1;
        index = axis->count - 1;
        fraction = 1.0;
    } else {
        searchClass_ = 2;
        index = i;
        fraction = Fraction(v, axis->data[i - 1], axis->data[i]);
    }
    return true;
}

double Lfi::Interpolate1D(const TableAxis* axis, const TableAxis* values, double x)
{
    if (!values || !values->data || !Search(axis, x, xIndex_, xFraction_))
        return 0.0;
    int lo = xIndex_ > 0 ? xIndex_ - 1 : 0;
    corners_[0] = values->data[lo];
    corners_[1] = values->data[xIndex_];
    return corners_[0] + (corners_[1] - corners_[0]) * xFraction_;
}

double Lfi::Interpolate2D(const TableAxis* xAxis, const TableAxis* values, const TableAxis* yAxis, double x, double y)
{
    if (!values || !values->data || !Search(xAxis, x, xIndex_, xFraction_) || !Search(yAxis, y, yIndex_, yFraction_))
        return 0.0;
    int n = xAxis->count;
    int lx = xIndex_ > 0 ? xIndex_ - 1 : 0;
    int ly = yIndex_ > 0 ? yIndex_ - 1 : 0;
    corners_[0] = values->data[lx + ly * n];
    corners_[1] = values->data[xIndex_ + ly * n];
    corners_[2] = values->data[lx + yIndex_ * n];
    corners_[3] = values->data[xIndex_ + yIndex_ * n];
    intermediates_[0] = corners_[0] + (corners_[1] - corners_[0]) * xFraction_;
    intermediates_[1] = corners_[2] + (corners_[3] - corners_[2]) * xFraction_;
    return intermediates_[0] + (intermediates_[1] - intermediates_[0]) * yFraction_;
}

double Lfi::Interpolate1DWithSearch(const TableAxis* values, const LfiSearchRecord* search)
{
    if (!Usable(values) || !search)
        return 0.0;
    // A precomputed index is the caller's: the value count bounds it.
    int hi = LimitInt(0, search->xIndex, values->count - 1);
    int lo = hi > 0 ? hi - 1 : 0;
    corners_[0] = values->data[lo];
    corners_[1] = values->data[hi];
    return corners_[0] + (corners_[1] - corners_[0]) * search->xFraction;
}

double Lfi::Interpolate2DWithSearch(const TableAxis* values, const TableAxis* xAxis, const LfiSearchRecord* search)
{
    if (!Usable(values) || !search || !Usable(xAxis))
        return 0.0;
    int n = xAxis->count;
    const int rows = values->count / n;
    if (rows < 1)
        return 0.0;
    // An x index beyond the axis would land in the next row, a y index
    // beyond the rows past the values.
    int hx = LimitInt(0, search->xIndex, n - 1);
    int hy = LimitInt(0, search->yIndex, rows - 1);
    int lx = hx > 0 ? hx - 1 : 0;
    int ly = hy > 0 ? hy - 1 : 0;
    corners_[0] = values->data[lx + ly * n];
    corners_[1] = values->data[hx + ly * n];
    corners_[2] = values->data[lx + hy * n];
    corners_[3] = values->data[hx + hy * n];
    intermediates_[0] = corners_[0] + (corners_[1] - corners_[0]) * search->xFraction;
    intermediates_[1] = corners_[2] + (corners_[3] - corners_[2]) * search->xFraction;
    return intermediates_[0] + (intermediates_[1] - intermediates_[0]) * search->yFraction;
}

double Lfi::GetFraction(int axisCode) const
{
    if (axisCode == 0)
        return xFraction_;
    if (axisCode == 2)
        return yFraction_;
    return 1.0;
}

Table::Table(const TableAxis* axis, const TableAxis* values)
    : lfi_(std::make_unique<Lfi>()), xAxis_(axis), values_(values), yAxis_(nullptr)
{
    RegisterRevisions();
}

Table::Table(const TableAxis* xAxis, const TableAxis* yAxis, const TableAxis* values)
    : lfi_(std::make_unique<Lfi>()), xAxis_(xAxis), values_(values), yAxis_(yAxis)
{
    RegisterRevisions();
    if (Usable(xAxis)) {
        xMin_ = xAxis->data[0];
        xMax_ = xAxis->data[xAxis->count - 1];
    }
    if (Usable(yAxis)) {
        yMin_ = yAxis->data[0];
        yMax_ = yAxis->data[yAxis->count - 1];
    }
}

Table::~Table() = default;

void Table::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Table Class ", {"%Z% Table QN2016:002 Table.h $Revision: 1.4 $",
                                               "%Z% Table QN2016:003 Table.cpp $Revision: 1.4 $"});
}

double Table::Lookup(double x)
{
    return lfi_->Interpolate1D(xAxis_, values_, x);
}

double Table::Lookup2D(double x, double y)
{
    // A one-dimensional table has no y axis to search.
    if (!yAxis_)
        return Lookup(x);
    return lfi_->Interpolate2D(xAxis_, values_, yAxis_, Limit(xMin_, x, xMax_), Limit(yMin_, y, yMax_));
}
