// The racetrack of one hold waypoint: inbound course to the fix, turn side,
// leg time and speed, and from them the turn radius and six corner points.
// The geometry block it fills is what the waypoint record carries.
#pragma once

#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

struct HoldDefinition {
    static constexpr int kNameSize = 10;
    double inboundCourse; // deg
    double legTime;       // s
    double speed;         // m/s
    double latitude;
    double longitude;
    char name[kNameSize];
};

// Longitude first, with the spare third value the route code keeps.
struct HoldPoint {
    double longitude;
    double latitude;
    double spare;
};

class HoldPatern : public QN_ErrorReport {
public:
    static constexpr double kMinSpeed = 75.0;  // m/s
    static constexpr double kMaxSpeed = 300.0; // m/s
    static constexpr double kMaxLegTime = 3600.0;
    // P0 fix, P1 start of the inbound leg, P2/P3 turn centres abeam P0/P1,
    // P4/P5 abeam P0/P1 on the outbound side.
    static constexpr int kCorners = 6;

    HoldPatern();

    static void RegisterRevisions();
    static double TurnRadius(double speed);

    // False (nothing changed) when the fix is not a position on the earth.
    bool Define(const HoldDefinition& definition, bool left);
    bool DefineRight(const HoldDefinition& definition) { return Define(definition, false); }

    void SetSpeed(double speed);
    void SetInboundCourse(double course);
    void SetTurnDirection(bool left);
    void SetCourseAndDirection(bool left, double course);
    void SetLegTime(double seconds);
    void Restore();

    int GetInboundCourse() const { return static_cast<int>(inboundCourse_); }
    double GetInboundCourseExact() const { return inboundCourse_; }
    double GetLegTime() const { return legTime_; }
    double GetLegDistance() const { return legDistance_; }
    double GetSpeed() const { return speed_; }
    bool IsLeftTurn() const { return leftTurn_ != 0; }
    double GetTurnRadius() const { return turnRadius_; }
    double GetSideCourse() const { return sideCourse_; }
    const char* GetName() const { return name_; }
    const HoldPoint& GetCorner(int index) const;
    const HoldPoint& GetFix() const { return fix_; }

    int GetHoldState() const { return holdState_; }
    void SetHoldState(int state) { holdState_ = state; }
    bool IsModified() const { return modified_ != 0; }
    bool IsEntered() const { return entered_ != 0; }
    void MarkEntered() { entered_ = 1; }

    // Bytes of the geometry block that the route manager keeps up to date.
    void SetExitMark(bool on) { geometry_.exitMark = on ? 1 : 0; }
    void SetCircuitCounter(int count);
    void SetEntryMark(bool on) { geometry_.entryMark = on ? 1 : 0; }

    void CopyGeometry(WaypointHoldGeometry& out) const { out = geometry_; }
    const WaypointHoldGeometry& Geometry() const { return geometry_; }
    void Copy(const HoldPatern& other);
    void Reset();

private:
    void Recompute();
    void FillGeometry();
    static double SaturateCourse(double course);
    static double SaturateLegTime(double seconds);

    std::uint8_t entered_ = 1;
    double legTime_ = 0.0;
    double legDistance_ = 0.0;
    double inboundCourse_ = 0.0;
    double speed_ = 0.0;
    WaypointHoldGeometry geometry_{};
    double savedCourse_ = 0.0;
    double savedLegTime_ = 0.0;
    std::uint8_t savedLeft_ = 0;
    std::int32_t modified_ = 0;
    std::int32_t holdState_ = 0;
    HoldPoint fix_{};
    HoldPoint corners_[kCorners] = {};
    double turnRadius_ = 0.0;
    double sideCourse_ = 0.0;
    std::uint8_t leftTurn_ = 0;
    char name_[HoldDefinition::kNameSize] = {};
    LogFileClass log_;
};
