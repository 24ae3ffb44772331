// The PLAN page of an ND: a north-up map centred on a flight-plan waypoint
// chosen on the MCDU (or on the aircraft), inside a fixed white circle with
// its N, E, S and W marks, and the aircraft symbol where the aircraft is.
#pragma once

#include "ecam/items/SystemLine.h"
#include "nd/AcSymbol.h"
#include "nd/CStandardHsi.h"
#include "nd/CompassRose.h"
#include "nd/MapDisplay.h"

#include <cstdint>

class DisplayPlan : public CStandardHsi {
public:
    static constexpr int kLetterFont = kFontLarge;

    explicit DisplayPlan(NdSharedTables& tables);
    ~DisplayPlan();

    void RegisterRevisions();
    void Initialise(const NdPageInit& init);
    void SetSide(int side);
    // centreId: the Unique Id of the centre waypoint; below 1, or carried by
    // no live route record, the map is centred on the aircraft.
    void Update(const NdRecord* record, int centreId);

    // What the unit and tests read.
    const MapDisplay& GetMap() const { return map_; }
    MapDisplay& GetMap() { return map_; }
    const MapUpdateRecord& GetMapRecord() const { return mapRecord_; }
    DisplayPoint GetCircleCentre() const { return {centreX_, centreY_}; }
    int GetCircleRadius() const { return radius_; }
    double GetCentreLatitude() const { return centreLatitude_; }
    double GetCentreLongitude() const { return centreLongitude_; }
    bool IsCentredOnWaypoint() const { return centredOnWaypoint_; }
    const AcSymbol& GetAircraftSymbol() const { return aircraft_; }

private:
    void FindCentre(const NdRecord* record);
    void DrawFixedRose();
    void DrawAircraft();
    void DrawTerrainMessage();

    SystemTriangle north_;
    SystemTriangle south_;
    SystemTriangle west_;
    SystemTriangle east_;
    CompassRose rose_;
    MapDisplay map_;
    AcSymbol aircraft_;
    MapUpdateRecord mapRecord_;

    DisplayRect page_;
    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
    int centreId_ = 0;
    bool centredOnWaypoint_ = false;
    double centreLatitude_ = 0.0;
    double centreLongitude_ = 0.0;
    double aircraftLatitude_ = 0.0;
    double aircraftLongitude_ = 0.0;
    std::uint16_t range_ = 0;
    double heading_ = 0.0;
};
