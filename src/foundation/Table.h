// One- and two-dimensional lookup tables with linear interpolation, held at the end values.
#pragma once

#include <memory>

// Breakpoints in ascending order; a table's values use the same record (data only).
struct TableAxis {
    const double* data;
    int count;
};

struct LfiSearchRecord {
    double xFraction;
    double yFraction;
    int xIndex;
    int yIndex;
};

// Interpolation engine; keeps the result of its last search.
class Lfi {
public:
    Lfi();

    static void RegisterRevisions();

    double Interpolate1D(const TableAxis* axis, const TableAxis* values, double x);
    // Values stored x-fastest: value(i, j) = data[i + j * xCount].
    double Interpolate2D(const TableAxis* xAxis, const TableAxis* values, const TableAxis* yAxis, double x, double y);
    // The two forms with a precomputed search keep its indexes inside the
    // values, whose record gives their count.
    double Interpolate1DWithSearch(const TableAxis* values, const LfiSearchRecord* search);
    double Interpolate2DWithSearch(const TableAxis* values, const TableAxis* xAxis, const LfiSearchRecord* search);
    // 0: x fraction, 2: y fraction, anything else 1.0.
    double GetFraction(int axisCode) const;

    // First index whose breakpoint is at or above v, or count when all lie below.
    static int FindBreakpoint(const TableAxis* axis, double v);
    // Position of v between two breakpoints; 0 when they are equal.
    static double Fraction(double v, double lower, double upper);

private:
    // Searches one axis; fills the index and fraction, returns false for an empty axis.
    bool Search(const TableAxis* axis, double v, int& index, double& fraction);

    int searchClass_ = 0;  // 0 at or below the first breakpoint, 1 above the last, 2 inside
    int xIndex_ = 0;
    int yIndex_ = 0;
    double xFraction_ = 0.0;
    double yFraction_ = 0.0;
    double corners_[4] = {};
    double intermediates_[2] = {};
};

class Table {
public:
    Table(const TableAxis* axis, const TableAxis* values);
    Table(const TableAxis* xAxis, const TableAxis* yAxis, const TableAxis* values);
    ~Table();

    static void RegisterRevisions();

    double Lookup(double x);
    double Lookup2D(double x, double y);

private:
    std::unique_ptr<Lfi> lfi_;
    const TableAxis* xAxis_;
    const TableAxis* values_;
    const TableAxis* yAxis_;
    double xMin_ = 0.0;
    double xMax_ = 0.0;
    double yMin_ = 0.0;
    double yMax_ = 0.0;
};
