// The COND system-display page (page 14): the airframe with its cabin
// temperatures, seven zone temperature-control indicators fed by an upper
// and a lower hot-air manifold, the two hot-air valves with their labels,
// the valve between the manifolds, the forward and bulk cargo compartments
// with their indicators, and the cold-air valve feeding the forward cargo.
//
// A page of another fit derives from it: it sets the layout values before
// Initialise, replaces DrawZone and draws its outline with DrawOutline.
#pragma once

#include "display/CDisplayValve.h"
#include "ecam/items/AirframeCond.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/TempCtl.h"
#include "ecam/pages/SdPagePlacement.h"
#include "shm/SdDataBlock.h"

class CBaseDisplay;

// Placement of the airframe and of the zone row, percent of the design square.
struct CondLayout {
    double outlineX = 1.0;
    double outlineY = 8.0;
    double zoneRowX = 0.0;
    double zoneRowY = 23.0;
};

class DisplayCond {
public:
    static constexpr int kZones = 7;

    // The lines of the lower manifold, the upper manifold and the cold air.
    enum LowerDuct { kLowerFromValve1, kLowerHorizontal, kCargoBranchDown, kCargoBranchAcross, kRiser1, kRiser4,
                     kRiser6, kHotAir1Supply, kLowerDucts };
    enum UpperDuct { kUpperHorizontal, kUpperFromValve2, kHotAir2Supply, kUpperDucts };
    enum ColdDuct { kColdToLabel, kColdFromValve, kColdToCargo, kCargoInlet, kColdDucts };

    // One side's "HOT", "AIR" and number.
    struct HotAirLabels {
        SdText hot;
        SdText air;
        SdText number;
    };

    DisplayCond();
    virtual ~DisplayCond();
    DisplayCond(const DisplayCond&) = delete;
    DisplayCond& operator=(const DisplayCond&) = delete;

    void RegisterRevisions();
    // Read by Initialise only.
    void SetLayout(const CondLayout& layout) { layout_ = layout; }
    const CondLayout& GetLayout() const { return layout_; }
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // Cabin zone indicator zone (0..6) from its record, in green.
    virtual void DrawZone(int zone);
    // The other fit's outline: its three-zone airframe, then zones 0 to 2.
    void DrawOutline(const SdDataBlock& data);

    // The drawing state of a hot-air or manifold valve code.
    static int ValveDrawState(int code, bool normalWhenClosed);

    const AirframeCond& GetAirframe() const { return airframe_; }
    const TempCtl& GetZone(int zone) const { return zones_[ZoneIndex(zone)]; }
    const TempCtl& GetForwardCargo() const { return forwardCargo_; }
    const TempCtl& GetBulkCargo() const { return bulkCargo_; }
    const CDisplayValve& GetHotAirValve(int side) const { return hotAirValves_[side == 1 ? 1 : 0]; }
    const CDisplayValve& GetManifoldValve() const { return manifoldValve_; }
    const CDisplayValve& GetColdAirValve() const { return coldAirValve_; }
    const HotAirLabels& GetHotAirLabels(int side) const { return hotAirLabels_[side == 1 ? 1 : 0]; }
    const SystemLine& GetLowerDuct(LowerDuct d) const { return lowerDucts_[d]; }
    const SystemLine& GetUpperDuct(UpperDuct d) const { return upperDucts_[d]; }
    const SystemLine& GetColdDuct(ColdDuct d) const { return coldDucts_[d]; }
    const DisplayLine& GetManifoldLink(int i) const { return manifoldLinks_[i == 1 ? 1 : 0]; }
    const DisplayRect& GetJunction(int i) const { return junctions_[i < 0 || i > 2 ? 0 : i]; }
    const DisplayRect& GetZoneValueArea(int zone) const { return zoneValueAreas_[ZoneIndex(zone)]; }
    const DisplayRect& GetCompartment(int bulk) const { return compartments_[bulk == 1 ? 1 : 0]; }
    const DisplayRect& GetBulkFrame() const { return bulkFrame_; }
    const DisplayLine& GetBulkInlet() const { return bulkInlet_; }
    DisplayPoint GetCompartmentTemperaturePoint(int bulk) const { return compartmentTemperature_[bulk == 1 ? 1 : 0]; }
    DisplayPoint GetDuctTemperaturePoint(int bulk) const { return ductTemperature_[bulk == 1 ? 1 : 0]; }
    const SdDataBlock* GetData() const { return place_.Data(); }

protected:
    static int ZoneIndex(int zone) { return zone < 0 || zone >= kZones ? 0 : zone; }
    // A derived page draws its own title with it.
    SdTitle& Title() { return title_; }

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;
    TempCtl zones_[kZones];

private:
    void InitTitle(const SdPageInitRecord& record);
    void InitZones(const SdPageInitRecord& record);
    void InitAirframe(const SdPageInitRecord& record);
    void InitCargo(const SdPageInitRecord& record);
    void InitValves(const SdPageInitRecord& record);
    void InitHotAirLabels(const SdPageInitRecord& record);
    void InitColdAir(const SdPageInitRecord& record);
    void InitDucts(const SdPageInitRecord& record);
    void InitDuctJunctions(const SdPageInitRecord& record);

    void DrawAirframe(const SdDataBlock& data);
    void UpdateDucts(const SdDataBlock& data);
    void UpdateHotAirLabels(int side, bool normal);
    void UpdateZones(const SdDataBlock& data);
    void UpdateValves(const SdDataBlock& data);
    void UpdateCargo(const SdDataBlock& data);
    void DrawValue(DisplayPoint at, float value, short flags);

    CondLayout layout_;

    SdTitle title_;
    AirframeCond airframe_;
    TempCtl forwardCargo_;
    TempCtl bulkCargo_;
    CDisplayValve hotAirValves_[2];
    CDisplayValve manifoldValve_;
    CDisplayValve coldAirValve_;
    HotAirLabels hotAirLabels_[2];
    SdText coldLabel_;
    SdText coldAirLabel_;
    SdText cargoLabels_[2];
    SystemTriangle manifoldAnchor_;
    SystemLine lowerDucts_[kLowerDucts];
    SystemLine upperDucts_[kUpperDucts];
    SystemLine coldDucts_[kColdDucts];

    DisplayRect zoneValueAreas_[kZones];
    DisplayRect compartments_[2];
    DisplayRect bulkFrame_;
    DisplayPoint compartmentTemperature_[2];
    DisplayPoint ductTemperature_[2];
    DisplayLine bulkInlet_;
    DisplayRect cargoClearAreas_[3];
    DisplayLine manifoldLinks_[2];
    DisplayRect junctions_[3];
};
