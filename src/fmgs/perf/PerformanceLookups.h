// Helpers of the two performance-table sets.
#pragma once

#include "foundation/Table.h"
#include "foundation/Units.h"

#include <memory>

namespace perf_lookup {

// Non-finite inputs would leave the interpolation without a bracket: they read as 0.
double Finite(double v);
double FiniteOr(double v, double fallback);
// Null when the table could not be made; a missing table reads 0.
std::unique_ptr<Table> Make1D(const TableAxis* axis, const TableAxis* values);
std::unique_ptr<Table> Make2D(const TableAxis* x, const TableAxis* y, const TableAxis* values);
double Lookup(const std::unique_ptr<Table>& table, double x);
double Lookup2D(const std::unique_ptr<Table>& table, double x, double y);
// Between the tables of ascending speed bands (knots) of one width; below the first band
// the first table, from the last band the last.
double BandLookup(const std::unique_ptr<Table>* tables, const double* bands, int count, double knots, double weight, double feet);

}  // namespace perf_lookup
