// Point-mass model of the performance tables.
//
// Each aircraft is a parabolic drag polar CD = CD0 + k CL^2 on its wing area, flying in the
// project's ISA atmosphere (CAtmosphere), with two engines whose thrust lapses as (density
// ratio)^0.75, idle thrust 5 % of the static thrust, and a constant cruise TSFC:
//   A330-200: S 361.6 m2, CD0 0.022, k 0.041, 2 x 316 kN, TSFC 0.56 lb/(lbf h), sweep 30 deg
//   A320:     S 122.6 m2, CD0 0.018, k 0.039, 2 x 120 kN, TSFC 0.60 lb/(lbf h), sweep 25 deg
// The A330 climbs at 2 x 205 kN at sea level (maximum climb thrust at climb speeds, fitted
// so that 200 t climbs some 3,000 ft/min at FL050 and 250 kt), the A320 at its static thrust.
// In cruise the polar gains the wave drag of the drag rise: Korn's drag-divergence Mach
// Mdd = M0 - CL / (10 cos^3 sweep) and CDw = K (M - Mcrit)^4 above Mcrit = Mdd -
// (0.1 / 4K)^(1/3), the rise reaching 0.1 per Mach at Mdd (A330: M0 0.88, K 200, the
// supercritical wing's late and steep rise; A320: M0 0.80, K 20, Lock's).
// At true airspeed V, mass m and altitude h (the rate tables are entered with CAS):
//   climb rate   = (Tclimb - D) V / (m g)    ft/min, never below 0
//   descent rate = (D - Tidle) V / (m g)     ft/min, never below 0
//   fuel flow    = D x TSFC / 2              kg/h per engine, the A330 with the drag rise
//   cruise Mach  = ECON Mach of the highest cost index (CI 1000 kg/min, the table's own:
//                  the managed Mach of a lower index lies below it), the Mach of least
//                  cost per metre (fuel flow + CI) / V with the drag rise, searched up to
//                  M0.85 and 320 kt, 0.01 and 10 kt inside MMO and VMO
//   OPT          = altitude of least cost per metre (fuel flow + CI kg/min) / V over Mach
//                  0.60..0.86 with the drag rise, where 300 ft/min can still be climbed
//                  at static thrust, up to 41000 ft
// Scaling to the rows the tables have always carried (those cells are kept exactly):
//   climb rates: between the sea-level and the given 40000 ft rows of the A330 200 kt table
//     by the model's altitude shape (mean over the weights), times the model's speed factor
//     climb(V) / climb(200 kt) of the lightest weight at static thrust; the A330 sea-level
//     row is the given one where the climb-thrust model climbs faster (the light weights),
//     else the model's; the A320 uses the given rows column for column with its own model;
//     the 100 t sea-level 9200 is kept only in its cell;
//   descent rates: one least-squares map a + b x model over the given cells of the A330
//     200 kt table, used for every A330 and A320 descent table;
//   fuel burn: per altitude the ratio given / model of the given row (A330: 180 t at Mach
//     0.75, below the drag rise; A320: Mach 0.65 at 75 t, and the four weight tables share
//     those values);
//   cruise Mach: the model's, unscaled;
//   OPT: between the given CI 0 and CI 1000 rows by the model's mean shape over cost
//     index (0 at CI 0, 1 at CI 1000), one fraction a row for every weight: both given
//     rows fall with weight, so every row does, and each lies above the one before;
//   descent table: its second axis carries no quantity, so its rows are linear between
//     the first and the last given row.
// Values are rounded (rates and flows to 1, Mach to 0.001, flight levels to 1) so that
// the output is the same byte for byte on every build.
#include "PerfTableModel.h"

#include "foundation/CAtmosphere.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kG = 9.80665;
constexpr double kFeet = 0.3048;
constexpr double kKnot = 0.5144456333854638;
constexpr double kFpmPerMps = 196.848;
constexpr double kSeaLevelDensity = 1.225;
// MMO; the fuel-flow lookups stop at this Mach too.
constexpr double kMaxMach = 0.86;
// ECON keeps 10 kt below VMO (330 kt) and 0.01 below MMO, clear of the overspeed warning.
constexpr double kEconCasLimitKnots = 320.0;
constexpr double kEconMachLimit = 0.85;
// kg/min; the cruise-Mach table is the ECON Mach of this index.
constexpr double kHighestCostIndex = 1000.0;
constexpr double kIdleFraction = 0.05;
constexpr double kThrustLapse = 0.75;
// Certified ceiling of both types: the OPT search stops there.
constexpr double kCeilingFeet = 41000.0;
// lb/(lbf h) to kg/(N s).
constexpr double kTsfcUnit = 1.0 / (3600.0 * kG);

struct Airframe {
    double wingArea;
    double cd0;
    double k;
    double thrust;          // both engines, sea-level static, N
    double tsfc;            // kg/(N s)
    double sweep;           // degrees
    double divergenceMach;  // drag-divergence Mach at zero lift
    double waveDragRise;    // K of CDw = K (M - Mcrit)^4
    double climbThrust;     // both engines, sea-level maximum climb thrust at climb speeds, N
};

const Airframe kA330{361.6, 0.022, 0.041, 2.0 * 316000.0, 0.56 * kTsfcUnit, 30.0, 0.88, 200.0, 2.0 * 205000.0};
const Airframe kA320{122.6, 0.018, 0.039, 2.0 * 120000.0, 0.60 * kTsfcUnit, 25.0, 0.80, 20.0, 2.0 * 120000.0};

const std::vector<double> kW330{40000, 80000, 100000, 150000, 200000, 250000};
const std::vector<double> kW320{40000, 50000, 60000, 70000, 80000, 90000};
const std::vector<double> kRateAltitudes{0, 10000, 20000, 25000, 30000, 35000, 40000};

const CAtmosphere& Atmosphere()
{
    static const CAtmosphere atmosphere;
    return atmosphere;
}

// The rate tables are entered with calibrated airspeed, as the climb and descent are flown.
double TasOfCas(double knots, double feet)
{
    return Atmosphere().TasFromCas(knots * kKnot, feet * kFeet);
}

struct Air {
    double density;
    double sigma;
    double speedOfSound;
};

Air AirAt(double feet)
{
    const CAtmosphere& atmosphere = Atmosphere();
    const double h = feet * kFeet;
    const double t = atmosphere.TemperatureAtAltitude(h);
    const double rho = atmosphere.Density(t, atmosphere.PressureAtAltitude(h));
    return {rho, rho / kSeaLevelDensity, atmosphere.SpeedOfSound(t)};
}

double Drag(const Airframe& a, double mass, double feet, double tas)
{
    const double qs = 0.5 * AirAt(feet).density * tas * tas * a.wingArea;
    const double cl = mass * kG / qs;
    return qs * (a.cd0 + a.k * cl * cl);
}

double MaxThrust(const Airframe& a, double feet)
{
    return a.thrust * std::pow(AirAt(feet).sigma, kThrustLapse);
}

double ClimbThrust(const Airframe& a, double feet)
{
    return a.climbThrust * std::pow(AirAt(feet).sigma, kThrustLapse);
}

double ClimbFpm(const Airframe& a, double mass, double feet, double tas)
{
    return (ClimbThrust(a, feet) - Drag(a, mass, feet, tas)) * tas / (mass * kG) * kFpmPerMps;
}

// The same at full static thrust, where even the fastest band still climbs.
double FullThrustClimbFpm(const Airframe& a, double mass, double feet, double tas)
{
    return (MaxThrust(a, feet) - Drag(a, mass, feet, tas)) * tas / (mass * kG) * kFpmPerMps;
}

double DescentFpm(const Airframe& a, double mass, double feet, double tas)
{
    return (Drag(a, mass, feet, tas) - kIdleFraction * MaxThrust(a, feet)) * tas / (mass * kG) * kFpmPerMps;
}

double EngineFuelKgh(const Airframe& a, double mass, double feet, double mach)
{
    const double tas = mach * AirAt(feet).speedOfSound;
    return Drag(a, mass, feet, tas) * a.tsfc * 3600.0 / 2.0;
}

// Korn's drag-divergence Mach falls as the lift rises; above the critical Mach the wave drag
// grows as K (M - Mcrit)^4, with Mcrit where that rise reaches 0.1 per Mach at Mdd.
double WaveDragCoefficient(const Airframe& a, double cl, double mach)
{
    const double c = std::cos(a.sweep * M_PI / 180.0);
    const double critical =
        a.divergenceMach - cl / (10.0 * c * c * c) - std::cbrt(0.1 / (4.0 * a.waveDragRise));
    return mach > critical ? a.waveDragRise * std::pow(mach - critical, 4) : 0.0;
}

// The polar with the drag rise, at a Mach.
double CruiseDrag(const Airframe& a, double mass, double feet, double mach)
{
    const Air air = AirAt(feet);
    const double tas = mach * air.speedOfSound;
    const double qs = 0.5 * air.density * tas * tas * a.wingArea;
    const double cl = mass * kG / qs;
    return qs * (a.cd0 + a.k * cl * cl + WaveDragCoefficient(a, cl, mach));
}

double CruiseFuelKgh(const Airframe& a, double mass, double feet, double mach)
{
    return CruiseDrag(a, mass, feet, mach) * a.tsfc * 3600.0 / 2.0;
}

// Cost per metre of fuel and time (cost index in kg/min).
double CruiseCost(const Airframe& a, double mass, double feet, double mach, double costIndex)
{
    const double tas = mach * AirAt(feet).speedOfSound;
    return (CruiseDrag(a, mass, feet, mach) * a.tsfc + costIndex / 60.0) / tas;
}

double EconMach(const Airframe& a, double mass, double feet)
{
    const double h = feet * kFeet;
    const double casMach = Atmosphere().MachFromTas(Atmosphere().TasFromCas(kEconCasLimitKnots * kKnot, h), h);
    const double top = std::min(kEconMachLimit, casMach);
    double best = 1e300;
    double bestMach = 0.0;
    const long steps = std::lround((kMaxMach - 0.60) / 0.001);
    for (long step = 0; step <= steps; ++step) {
        const double mach = 0.60 + 0.001 * static_cast<double>(step);
        if (mach > top + 1e-9)
            break;
        const double cost = CruiseCost(a, mass, feet, mach, kHighestCostIndex);
        if (cost < best) {
            best = cost;
            bestMach = mach;
        }
    }
    return bestMach;
}

double OptimumFlightLevel(const Airframe& a, double mass, double costIndex)
{
    double best = 1e300;
    double bestFeet = 0.0;
    for (double feet = 20000.0; feet <= kCeilingFeet; feet += 100.0) {
        const long steps = std::lround((kMaxMach - 0.60) / 0.005);
        for (long step = 0; step <= steps; ++step) {
            const double mach = 0.60 + 0.005 * static_cast<double>(step);
            const double tas = mach * AirAt(feet).speedOfSound;
            const double excess = MaxThrust(a, feet) - CruiseDrag(a, mass, feet, mach);
            if (excess * tas / (mass * kG) * kFpmPerMps < 300.0)
                continue;
            const double cost = CruiseCost(a, mass, feet, mach, costIndex);
            if (cost < best) {
                best = cost;
                bestFeet = feet;
            }
        }
    }
    return bestFeet / 100.0;
}

// How far model values lie from given ones.
struct Fit {
    double sumSquares = 0.0;
    double largest = 0.0;
    int count = 0;
    void Add(double model, double given)
    {
        const double d = model - given;
        sumSquares += d * d;
        largest = std::max(largest, std::fabs(d));
        ++count;
    }
    double Rms() const { return count > 0 ? std::sqrt(sumSquares / count) : 0.0; }
};

void AppendFit(std::string* report, const char* name, const Fit& fit, const char* unit)
{
    if (report == nullptr)
        return;
    char line[200];
    std::snprintf(line, sizeof line, "%-34s unscaled model vs given: rms %9.3f, largest %9.3f %s (%d cells)\n",
                  name, fit.Rms(), fit.largest, unit, fit.count);
    *report += line;
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

double RoundTo(double v, double step) { return std::round(v / step) * step + 0.0; }

// A rate table: weights across, altitudes down.
using Grid = std::vector<double>;

Grid RateGrid(const Airframe& a, const std::vector<double>& weights, double knots, bool climb)
{
    Grid g;
    for (double feet : kRateAltitudes)
        for (double w : weights)
            g.push_back(climb ? ClimbFpm(a, w, feet, TasOfCas(knots, feet)) : DescentFpm(a, w, feet, TasOfCas(knots, feet)));
    return g;
}

struct Affine {
    double a = 0.0;
    double b = 1.0;
};

// Least-squares given = a + b x model over the given cells (index, value).
Affine FitAffine(const Grid& model, const std::vector<std::pair<int, double>>& given)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(given.size());
    for (const auto& [i, y] : given) {
        const double x = model[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    Affine f;
    f.b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    f.a = (sy - f.b * sx) / n;
    return f;
}

Grid MapRates(const Grid& model, const Affine& f)
{
    Grid out;
    for (double m : model)
        out.push_back(std::max(0.0, RoundTo(f.a + f.b * m, 1.0)));
    return out;
}

// Climb rates at a speed: between the sea-level and 40000 ft rows at 200 kt by the model's
// mean altitude shape s(h) (1 at sea level, 0 at 40000 ft), times the model's speed factor
// climb(V) / climb(200 kt) at the lightest weight and full thrust, the one column that climbs
// everywhere.
// Both rows fall with weight, so every row does; s and the factor hang on altitude only.
Grid ClimbGrid(const Airframe& a, const std::vector<double>& weights, double knots,
               const std::vector<double>& seaRow, const std::vector<double>& topRow)
{
    const Grid model = RateGrid(a, weights, 200, true);
    const std::size_t n = weights.size();
    const std::size_t top = (kRateAltitudes.size() - 1) * n;
    Grid out;
    for (std::size_t row = 0; row < kRateAltitudes.size(); ++row) {
        double shape = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            shape += (model[row * n + i] - model[top + i]) / (model[i] - model[top + i]) / n;
        const double feet = kRateAltitudes[row];
        const double factor = FullThrustClimbFpm(a, weights.front(), feet, TasOfCas(knots, feet)) /
                              FullThrustClimbFpm(a, weights.front(), feet, TasOfCas(200, feet));
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(std::max(0.0, RoundTo(Lerp(topRow[i], seaRow[i], shape) * factor, 1.0)));
    }
    return out;
}

std::vector<std::pair<int, double>> RowCells(int row, const std::vector<double>& values)
{
    std::vector<std::pair<int, double>> cells;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        cells.emplace_back(row * static_cast<int>(values.size()) + i, values[i]);
    return cells;
}

void Keep(Grid& g, const std::vector<std::pair<int, double>>& cells)
{
    for (const auto& [i, v] : cells)
        g[i] = v;
}

std::string FormatValue(double v, int decimals)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

void AppendArray(std::string& out, const char* name, const Grid& values, int perLine, int decimals)
{
    out += "const double ";
    out += name;
    out += "[" + std::to_string(values.size()) + "] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % perLine == 0)
            out += "\n   ";
        out += " " + FormatValue(values[i], decimals) + ",";
    }
    out += "\n};\n\n";
}

}  // namespace

std::string GeneratePerformanceTableSource(std::string* report)
{
    std::string out =
        "// Generated by tools/perftables (perf_tables): the longer performance tables from the\n"
        "// point-mass model described there. Do not edit; change the generator and run it again.\n"
        "#include \"fmgs/perf/PerformanceTableData.h\"\n\n"
        "namespace perf_data {\n\n";

    // Climb and descent rates, ft/min, weights across, altitudes 0..40000 ft down.
    const std::vector<double> climbSea{6000, 4800, 9200, 4800, 4300, 1800};
    const std::vector<double> climbTop{600, 400, 300, 200, 100, 50};
    const std::vector<double> descentSea{1000, 1000, 1000, 1000, 1000, 1000};
    const std::vector<double> descentTop{1800, 2000, 1800, 2200, 2200, 2200};
    auto climbGiven = RowCells(0, climbSea);
    for (const auto& c : RowCells(6, climbTop))
        climbGiven.push_back(c);
    auto descentGiven = RowCells(0, descentSea);
    for (const auto& c : RowCells(6, descentTop))
        descentGiven.push_back(c);

    const Grid climb200 = RateGrid(kA330, kW330, 200, true);
    const Grid descent200 = RateGrid(kA330, kW330, 200, false);
    Fit climbFit, descentFit;
    for (const auto& [i, v] : climbGiven)
        climbFit.Add(climb200[i], v);
    for (const auto& [i, v] : descentGiven)
        descentFit.Add(descent200[i], v);
    AppendFit(report, "A330 climb rate (200 kt)", climbFit, "ft/min");
    AppendFit(report, "A330 descent rate (200 kt)", descentFit, "ft/min");
    // 9200 ft/min at 100 t breaks its row's fall with weight (4800 either side): the cell is
    // kept, and the rows below it are drawn from the neighbours' 4800.
    std::vector<double> climbSeaShape = climbSea;
    climbSeaShape[2] = 4800;
    // The carried sea-level row climbs the weights the A330 flies far too fast: where the
    // fitted climb thrust climbs slower, its rate replaces the carried one.
    std::vector<double> a330ClimbSea;
    for (std::size_t i = 0; i < kW330.size(); ++i)
        a330ClimbSea.push_back(std::min(climbSeaShape[i], RoundTo(climb200[i], 1.0)));
    auto a330ClimbGiven = RowCells(6, climbTop);
    a330ClimbGiven.emplace_back(2, climbSea[2]);
    const Affine descentMap = FitAffine(descent200, descentGiven);
    if (report != nullptr)
        *report += "descent map: " + FormatValue(descentMap.a, 3) + " + " + FormatValue(descentMap.b, 5) + " x model\n";

    const double a330Speeds[6] = {200, 250, 300, 350, 400, 450};
    for (int s = 0; s < 6; ++s) {
        Grid g = ClimbGrid(kA330, kW330, a330Speeds[s], a330ClimbSea, climbTop);
        if (s == 0)
            Keep(g, a330ClimbGiven);
        AppendArray(out, ("kA330Climb" + FormatValue(a330Speeds[s], 0)).c_str(), g, 6, 0);
    }
    for (int s = 0; s < 6; ++s) {
        Grid g = MapRates(RateGrid(kA330, kW330, a330Speeds[s], false), descentMap);
        if (s == 0)
            Keep(g, descentGiven);
        AppendArray(out, ("kA330Descent" + FormatValue(a330Speeds[s], 0)).c_str(), g, 6, 0);
    }
    // The A320 takes the A330 rows column for column (light to heavy) with its own shapes.
    for (double knots : {250.0, 350.0, 450.0})
        AppendArray(out, ("kA320Climb" + FormatValue(knots, 0)).c_str(),
                    ClimbGrid(kA320, kW320, knots, climbSeaShape, climbTop), 6, 0);
    for (double knots : {200.0, 250.0, 350.0, 450.0})
        AppendArray(out, ("kA320Descent" + FormatValue(knots, 0)).c_str(),
                    MapRates(RateGrid(kA320, kW320, knots, false), descentMap), 6, 0);

    // A330 fuel burn, kg/h per engine: altitudes 29000..39000 ft across, Mach down.
    const std::vector<double> fuelAltitudes{29000, 31000, 33000, 35000, 37000, 39000};
    const std::vector<double> fuelMachs{0.75, 0.79, 0.81, 0.83, 0.85};
    const std::vector<double> fuel180{2988, 2627, 2622, 2651, 2692, 2872};
    // The old 240 t row at Mach 0.85 (4055 .. 3600) knew no drag rise: the model fills it.
    Fit fuelFit;
    std::vector<double> ratio;
    for (std::size_t i = 0; i < fuelAltitudes.size(); ++i) {
        const double m180 = CruiseFuelKgh(kA330, 180000, fuelAltitudes[i], 0.75);
        fuelFit.Add(m180, fuel180[i]);
        ratio.push_back(fuel180[i] / m180);
    }
    AppendFit(report, "A330 fuel burn", fuelFit, "kg/h");
    for (double tonnes : {180.0, 200.0, 220.0, 240.0}) {
        Grid g;
        for (double mach : fuelMachs)
            for (std::size_t i = 0; i < fuelAltitudes.size(); ++i)
                g.push_back(RoundTo(CruiseFuelKgh(kA330, tonnes * 1000.0, fuelAltitudes[i], mach) * ratio[i], 1.0));
        if (tonnes == 180.0)
            Keep(g, RowCells(0, fuel180));
        AppendArray(out, ("kA330Fuel" + FormatValue(tonnes, 0)).c_str(), g, 6, 0);
    }

    // A320 fuel burn: altitudes 20000..40000 ft across, Mach 0.65..0.80 down; one set.
    const std::vector<double> fuel320Altitudes{20000, 25000, 30000, 35000, 40000};
    const std::vector<double> fuel320Row{1400, 1300, 1200, 1100, 1100};
    Fit fuel320Fit;
    Grid fuel320;
    for (double mach : {0.65, 0.70, 0.75, 0.80})
        for (std::size_t i = 0; i < fuel320Altitudes.size(); ++i) {
            const double m65 = EngineFuelKgh(kA320, 75000, fuel320Altitudes[i], 0.65);
            if (mach == 0.65)
                fuel320Fit.Add(m65, fuel320Row[i]);
            fuel320.push_back(RoundTo(EngineFuelKgh(kA320, 75000, fuel320Altitudes[i], mach) * fuel320Row[i] / m65, 1.0));
        }
    Keep(fuel320, RowCells(0, fuel320Row));
    AppendFit(report, "A320 fuel burn (75 t)", fuel320Fit, "kg/h");
    AppendArray(out, "kA320Fuel", fuel320, 5, 0);

    // Cruise Mach: the model's ECON Mach of the highest cost index, weights across,
    // altitudes 25000..40000 ft down.
    Grid mach;
    for (double feet : {25000.0, 30000.0, 35000.0, 40000.0})
        for (double w : kW330)
            mach.push_back(RoundTo(EconMach(kA330, w, feet), 0.001));
    AppendArray(out, "kCruiseMach", mach, 6, 3);

    // OPT flight level: weights across, cost index 0, 250, 500, 750, 1000 down.
    const std::vector<double> optLow{290, 290, 290, 280, 280, 270};
    const std::vector<double> optHigh{390, 385, 370, 365, 360, 355};
    const std::vector<double> optCostIndexes{0.0, 250.0, 500.0, 750.0, 1000.0};
    Fit optFit;
    std::vector<std::vector<double>> model;  // per cost index, per weight
    for (double ci : optCostIndexes) {
        model.emplace_back();
        for (double w : kW330)
            model.back().push_back(OptimumFlightLevel(kA330, w, ci));
    }
    for (std::size_t i = 0; i < kW330.size(); ++i) {
        optFit.Add(model.front()[i], optLow[i]);
        optFit.Add(model.back()[i], optHigh[i]);
    }
    Grid opt;
    for (std::size_t row = 0; row < optCostIndexes.size(); ++row) {
        // The model's way from CI 0 to CI 1000, mean over the weights whose optimum moves
        // (the light ones stay at the ceiling).
        double shape = 0.0;
        int moving = 0;
        for (std::size_t i = 0; i < kW330.size(); ++i) {
            const double span = model.back()[i] - model.front()[i];
            if (span != 0.0) {
                shape += (model[row][i] - model.front()[i]) / span;
                ++moving;
            }
        }
        shape = moving > 0 ? shape / moving : static_cast<double>(row) / (optCostIndexes.size() - 1);
        for (std::size_t i = 0; i < kW330.size(); ++i)
            opt.push_back(RoundTo(Lerp(optLow[i], optHigh[i], shape), 1.0));
    }
    Keep(opt, RowCells(0, optLow));
    Keep(opt, RowCells(4, optHigh));
    AppendFit(report, "OPT flight level", optFit, "FL");
    AppendArray(out, "kOptTable", opt, 6, 0);

    // Descent table: weights across, seven rows between the first and the last given row.
    const std::vector<double> descentFirst{-1.8, -2.0, -2.2, -2.4, -2.8, -3.2};
    Grid descentTable;
    for (int row = 0; row < 7; ++row)
        for (std::size_t i = 0; i < kW330.size(); ++i) {
            const double t = (kW330[i] - kW330.front()) / (kW330.back() - kW330.front());
            descentTable.push_back(RoundTo(Lerp(descentFirst[i], Lerp(-1.2, -2.5, t), row / 6.0), 0.01));
        }
    AppendArray(out, "kDescentTable", descentTable, 6, 2);

    out += "}  // namespace perf_data\n";
    return out;
}
