// Background search for the point where the plan crosses a radial of a FIX
// INFO reference fix: the search point walks each leg along its great circle
// in 5 km steps, one step per turn, and stops where the bearing to the fix
// matches the radial.
#pragma once

#include "fmgs/route/CBkgTask.h"

class CBkgRadial : public CBkgTask {
public:
    static constexpr double kStep = 5000.0;  // m

    CBkgRadial();

    // Takes the radial's request state and runs one step.
    void Request(int fix, int radial);

    void OnStart() override;
    void OnWorking() override;

    int GetFixIndex() const { return fix_; }
    GeoPosition GetSearchPoint() const { return point_; }
    double GetSteppedDistance() const { return stepped_; }

private:
    void BeginLeg(FixInfoFields& fields);
    void SetState(FixInfoFields& fields, int state);
    bool TestCrossing() const;

    int fix_ = 0;
    int radial_ = 0;
    GeoPosition point_{};
    GeoPosition fixPosition_{};
    // The leg's ends: the search follows the great circle between them; the
    // stored leg course is the one on arrival and leads off a long leg.
    GeoPosition legStart_{};
    GeoPosition legEnd_{};
    bool hasLegEnd_ = false;
    double legLength_ = 0.0;  // m
    double legCourse_ = 0.0;  // deg
    double stepped_ = 0.0;    // m
    double bearing_ = 0.0;    // deg
};
