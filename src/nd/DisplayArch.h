// The ARC page of an ND: the map ahead of the aircraft under the upper arc of
// the compass rose, centred low on the display.
#pragma once

#include "nd/CStandardHsi.h"
#include "nd/CompassRose.h"
#include "nd/MapDisplay.h"

class DisplayArch : public CStandardHsi {
public:
    DisplayArch();
    ~DisplayArch();

    void RegisterRevisions();
    void Initialise(const NdPageInit& init);
    void SetSide(int side);
    void SetTerrainData(const TerrainBitmapSet* set);
    void SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag);
    void Update(const NdRecord* record);

    // What the unit and tests read.
    const MapDisplay& GetMap() const { return map_; }
    MapDisplay& GetMap() { return map_; }
    const CompassRose& GetRose() const { return rose_; }
    const RoseInput& GetRoseInput() const { return roseInput_; }
    const MapUpdateRecord& GetMapRecord() const { return mapRecord_; }
    DisplayPoint GetRoseCentre() const { return {centreX_, centreY_}; }
    int GetRoseRadius() const { return radius_; }

private:
    CompassRose rose_;
    MapDisplay map_;
    RoseInput roseInput_;
    MapUpdateRecord mapRecord_;
    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
};
