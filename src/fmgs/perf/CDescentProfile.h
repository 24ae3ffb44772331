// The descent-profile solver: from the start altitude it flies the legs of a
// window before the end of the descent with the descent-rate tables and moves
// the start of the descent later until no altitude constraint is missed by
// more than the threshold. Nothing writes its result back to the plan.
#pragma once

#include "fmgs/perf/CA320PerformanceTables.h"
#include "fmgs/perf/CA330PerformanceTables.h"
#include "foundation/CAtmosphere.h"
#include "foundation/QN_ErrorReport.h"

#include <cstdint>

class CRouteManager;

// The slot at which the descent walk ends: the first ILS decel point, else the
// first ILS intercept, else the first runway end, else the first END waypoint.
int FindDescentEndSlot(const CRouteManager& route);

class CDescentProfile : public QN_ErrorReport {
public:
    enum Type { kTypeA320, kTypeA330, kTypeThird };
    enum State { kIdle, kSetUp, kIterate, kDone };
    enum Mark { kMarkNone, kMarkAt, kMarkAbove, kMarkBelow };
    static constexpr int kMaxRecords = 20;

    struct Inputs {
        int waypointCount;
        double zfw;            // kg
        double startAltitude;  // m
        CRouteManager* routeManager;
    };

    struct LegRecord {
        char name[11];
        double constraintAltitude;  // m, 0 none
        double computedAltitude;    // m
        double legDistance;         // m
        double speed;               // m/s TAS
        double weight;              // kg
        int mark;
    };

    CDescentProfile();
    CDescentProfile(const CDescentProfile&) = delete;
    CDescentProfile& operator=(const CDescentProfile&) = delete;

    void SelectA320Profile();
    void SelectA330Profile();
    void SelectThirdProfile();
    // True when the solver has finished (or has no plan to work on).
    bool Step(bool start, const Inputs& inputs);
    static double GetConstraintError(const LegRecord& record);

    Type GetType() const { return type_; }
    bool HasA320Mark() const { return type_ == kTypeA320; }
    int GetState() const { return state_; }
    // Metres of start shift per metre (or m/s) of error.
    double GetGain() const { return type_ == kTypeA320 ? 10.0 : 20.0; }
    int GetStartSlot() const { return startSlot_; }
    int GetEndSlot() const { return endSlot_; }
    int GetRecordCount() const { return recordCount_; }
    const LegRecord& GetRecord(int i) const { return records_[i < 0 || i >= kMaxRecords ? 0 : i]; }
    bool IsConstraintMissed() const { return constraintMissed_ != 0; }

private:
    void SetUp();
    void Iterate();
    void ApplyShift();
    double DescentRate(double altitude, double speed, double weight);

    static constexpr double kAltitudeThreshold = 300.0;  // m
    static constexpr double kRateThreshold = 10.0;

    Type type_ = kTypeA320;
    CA330PerformanceTables a330Tables_;
    CA320PerformanceTables a320Tables_;
    CAtmosphere atmosphere_;
    int state_ = kIdle;
    Inputs inputs_{};
    int startSlot_ = -1;
    int endSlot_ = -1;
    double workingAltitude_ = 0.0;
    double altitudeError_ = 0.0;
    double rateError_ = 0.0;
    double distanceShift_ = 0.0;
    std::uint8_t constraintMissed_ = 0;
    LegRecord records_[kMaxRecords] = {};
    int recordCount_ = 0;
};
