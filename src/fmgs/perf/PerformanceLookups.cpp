#include "fmgs/perf/PerformanceLookups.h"

#include "foundation/ShownValue.h"

#include "foundation/Limit.h"

#include <cmath>
#include <new>

namespace perf_lookup {

double Finite(double v)
{
    return FiniteOrZero(v);
}

double FiniteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

std::unique_ptr<Table> Make1D(const TableAxis* axis, const TableAxis* values)
{
    return std::unique_ptr<Table>(new (std::nothrow) Table(axis, values));
}

std::unique_ptr<Table> Make2D(const TableAxis* x, const TableAxis* y, const TableAxis* values)
{
    return std::unique_ptr<Table>(new (std::nothrow) Table(x, y, values));
}

double Lookup(const std::unique_ptr<Table>& table, double x)
{
    return table != nullptr ? table->Lookup(Finite(x)) : 0.0;
}

double Lookup2D(const std::unique_ptr<Table>& table, double x, double y)
{
    return table != nullptr ? table->Lookup2D(Finite(x), Finite(y)) : 0.0;
}

double BandLookup(const std::unique_ptr<Table>* tables, const double* bands, int count, double knots, double weight, double feet)
{
    knots = Finite(knots);
    if (knots < bands[0])
        return Lookup2D(tables[0], weight, feet);
    for (int i = 0; i + 1 < count; ++i) {
        if (knots < bands[i + 1]) {
            const double fraction = Limit(0.0, (knots - bands[i]) / (bands[i + 1] - bands[i]), 1.0);
            const double lower = Lookup2D(tables[i], weight, feet);
            return lower + (Lookup2D(tables[i + 1], weight, feet) - lower) * fraction;
        }
    }
    return Lookup2D(tables[count - 1], weight, feet);
}

}  // namespace perf_lookup
