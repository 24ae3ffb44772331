// What the ROSE ILS and ROSE VOR pages share: the full compass rose with the
// course pointer and deviation bar of the tuned station, the station data,
// the radio data and bearing pointers, and the TCAS traffic over the rose,
// without the moving map. The two pages differ only in where they read
// their values in the ND record (their own layouts) and in the ILS page's
// glide-slope scale.
#pragma once

#include "nd/CStandardHsi.h"
#include "nd/CStationData.h"
#include "nd/CompassRose.h"
#include "nd/LateralDeviation.h"
#include "nd/MapDisplay.h"

#include <cstddef>

// One page's reading of its record.
struct RadioRoseValues {
    LateralDeviationRecord deviation; // its heading and radius are the page's
    bool deviationShown = false;
    StationRecord station;
    bool stationShown = false;
    // Offsets of the page's layout.
    std::size_t radio1 = 0;
    std::size_t radio2 = 0;
    std::size_t range = 0;
    std::size_t latitude = 0;
    std::size_t longitude = 0;
};

class RadioRosePage : public CStandardHsi {
public:
    // The inner circle is drawn at this fraction of the rose radius.
    static constexpr int kInnerCircleDivisor = 2;

    void Initialise(const NdPageInit& init);

    // What the unit and tests read.
    const CompassRose& GetRose() const { return rose_; }
    const LateralDeviation& GetDeviation() const { return deviation_; }
    const CStationData& GetStationData() const { return station_; }
    const MapDisplay& GetMap() const { return map_; }
    MapDisplay& GetMap() { return map_; }
    const RoseInput& GetRoseInput() const { return roseInput_; }
    const MapUpdateRecord& GetMapRecord() const { return mapRecord_; }
    const BearingPointerRecord& GetPointerRecord() const { return pointerRecord_; }
    DisplayPoint GetRoseCentre() const { return {centreX_, centreY_}; }
    int GetRoseRadius() const { return radius_; }

protected:
    explicit RadioRosePage(NdSharedTables& tables);
    ~RadioRosePage();

    void RegisterMemberRevisions();
    // The speed and wind, the rose, the course pointer, the station data,
    // the lubber line and the aircraft symbol.
    void DrawRoseAndCourse(const NdRecord* record, const RadioRoseValues& values);
    // The bearing pointers, the traffic and the messages.
    void DrawPointersAndTraffic(const NdRecord* record, const RadioRoseValues& values);
    // A byte of the side's flight-management block; 0 without a block.
    unsigned char FmByte(std::size_t offset) const;

    LateralDeviation deviation_;
    CompassRose rose_;
    CStationData station_;
    // Kept at side 0: only its projection, radio data, pointers and traffic serve.
    MapDisplay map_;

    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
    MapUpdateRecord mapRecord_;
    RoseInput roseInput_;
    BearingPointerRecord pointerRecord_;
};
