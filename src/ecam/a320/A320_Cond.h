// The A320 COND system-display page (page 24): the three-zone airframe and
// its zone indicators on the hot-air duct with the hot-air valve, the cabin
// fans, the mode text and temperature unit, and, when the host shows them,
// the forward and aft cargo compartments with their indicators and valves.
// It reuses the A330 COND page's outline and replaces its zone drawing.
#pragma once

#include "display/CDisplayValve.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/TempCtl.h"
#include "ecam/pages/DisplayCond.h"

#include <cstddef>

class A320_Cond : public DisplayCond {
public:
    static constexpr int kModeTextLength = 16; // the field and a terminator

    // One cargo compartment with its indicator, duct and valves.
    struct CargoGroup {
        TempCtl indicator;
        SystemLine horizontal;
        SystemLine vertical;
        CDisplayValve lower;
        CDisplayValve upper;
        SdText label;
        DisplayRect compartment;
        DisplayPoint ductTemperature;
        DisplayPoint compartmentTemperature;
    };

    A320_Cond();
    ~A320_Cond() override;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();
    void DrawZone(int zone) override;

    // Drawing states of the hot-air and the aft cargo duct valve codes.
    static int HotAirValveState(int code);
    static int AftDuctValveState(int code);

    const CargoGroup& GetCargo(int aft) const { return cargo_[aft == 1 ? 1 : 0]; }
    const CDisplayValve& GetHotAirValve() const { return hotAirValve_; }
    const CDisplayValve& GetAftDuctValve() const { return aftDuctValve_; }
    const SystemLine& GetHotAirDuct(int i) const { return hotAirDucts_[i == 1 ? 1 : 0]; }
    DisplayPoint GetTempPoint() const { return tempPoint_; }
    DisplayPoint GetBranchPoint() const { return branchPoint_; }
    const SdText& GetModeText() const { return modeText_; }
    const char* GetShownModeText() const { return shownMode_; }

private:
    void InitCargo(CargoGroup& group, double x, const char* label);
    void DrawCargo(CargoGroup& group, std::size_t record, COLORREF hotAirColour);
    void DrawValue(DisplayPoint at, float value, int status);
    void PlaceLine(SystemLine& line, DisplayPoint from, DisplayPoint to, bool vertical);

    SystemLine hotAirDucts_[2]; // horizontal, then the branch down
    CDisplayValve hotAirValve_;
    CDisplayValve aftDuctValve_;
    SdText modeText_;
    SdText hot_;
    SdText air_;
    SdText fans_[2];
    CargoGroup cargo_[2]; // forward, aft

    DisplayPoint tempPoint_;
    DisplayPoint branchPoint_;
    bool hotAir_ = false;
    char shownMode_[kModeTextLength] = {};
};
