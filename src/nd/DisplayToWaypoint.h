// The TO-waypoint block in the top right corner of the ND map pages: ident,
// bearing with a "T" for true reference, distance with "NM", and the ETA.
#pragma once

#include "display/CBaseDisplayItem.h"

#include <cstddef>

// What the block draws; the texts need no terminator.
struct ToWaypointRecord {
    char ident[10] = {};
    char eta[7] = {};
    short bearing = 0;          // deg
    double distance = 0.0;      // tenths of NM
    unsigned char trueReference = 0;
};
static_assert(sizeof(ToWaypointRecord) == 40);
static_assert(offsetof(ToWaypointRecord, eta) == 10 && offsetof(ToWaypointRecord, bearing) == 18);
static_assert(offsetof(ToWaypointRecord, distance) == 24 && offsetof(ToWaypointRecord, trueReference) == 32);

class DisplayToWaypoint : public CBaseDisplayItem {
public:
    // Distances above this many NM show as dashes.
    static constexpr double kLargestDistance = 9999.9;

    DisplayToWaypoint();
    ~DisplayToWaypoint() override;

    void Layout() override;
    void Draw(const ToWaypointRecord& record);

    // What tests read.
    DisplayPoint GetIdentPoint() const { return ident_; }
    DisplayPoint GetBearingPoint() const { return bearing_; }
    DisplayPoint GetDistancePoint() const { return distance_; }
    DisplayPoint GetNmPoint() const { return nm_; }
    DisplayPoint GetEtaPoint() const { return eta_; }
    DisplayPoint GetTruePoint() const { return true_; }
    const ValueItem& GetDistanceValue() const { return value_; }

private:
    DisplayPoint ident_;
    DisplayPoint bearing_;
    DisplayPoint distance_;
    DisplayPoint nm_;
    DisplayPoint eta_;
    DisplayPoint true_;
    ValueItem value_;
    ToWaypointRecord record_;
};
