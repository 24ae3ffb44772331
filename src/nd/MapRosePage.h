// What the ARC and ROSE NAV pages share: the moving map centred on the
// aircraft under the compass rose, the rose with the page values, the
// cross-track error in the managed lateral mode, the lubber line and the
// aircraft symbol while the heading is valid, and the messages. The ARC
// page's rose is the upper arc centred low on the display, the ROSE NAV
// page's the full rose in the middle.
#pragma once

#include "nd/CStandardHsi.h"
#include "nd/CompassRose.h"
#include "nd/MapDisplay.h"

class MapRosePage : public CStandardHsi {
public:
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

protected:
    MapRosePage(NdSharedTables& tables, bool arc);
    ~MapRosePage();

    void RegisterMemberRevisions();

    CompassRose rose_;
    MapDisplay map_;
    RoseInput roseInput_;
    MapUpdateRecord mapRecord_;
    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;

private:
    const bool arc_;
};
