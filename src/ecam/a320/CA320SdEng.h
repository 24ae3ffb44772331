// The A320 ENGINE system-display page (page 30): fuel used, oil quantity,
// pressure and temperature, N1 and N2 vibrations, the oil and fuel filter
// clogs, and the nacelle temperatures or, while an engine starts, the start
// valves, start pressures and igniters.
//
// The A320 CRUISE page derives from it and draws its vibration step.
#pragma once

#include "display/CBasicDial.h"
#include "display/CCenterDash.h"
#include "display/CDisplayValve.h"
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdTitle.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

class CA320SdEng {
public:
    static constexpr int kTextLength = 12; // any int and the terminator

    CA320SdEng();
    virtual ~CA320SdEng();
    CA320SdEng(const CA320SdEng&) = delete;
    CA320SdEng& operator=(const CA320SdEng&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // Whole PSI of a start pressure, truncated and saturated.
    static int StartPressurePsi(float pascals);

    const char* GetWeightUnit() const { return weightUnit_; }
    const CDisplayValve& GetStartValve(int engine) const { return startValves_[Engine(engine)]; }
    const CBasicDial& GetOilQuantityDial(int engine) const { return oilQuantity_[Engine(engine)]; }
    const CBasicDial& GetOilPressureDial(int engine) const { return oilPressure_[Engine(engine)]; }
    const DisplaySdValue& GetVibration(int shaft, int engine) const
    {
        return (shaft == 1 ? n2Vibration_ : n1Vibration_)[Engine(engine)];
    }
    DisplayPoint GetClogPoint(int filter, int engine) const { return clogPoints_[filter == 1 ? 1 : 0][Engine(engine)]; }
    DisplayPoint GetStartPressurePoint(int engine) const { return startPressurePoints_[Engine(engine)]; }
    DisplayPoint GetIgniterPoint(int engine, int letter) const
    {
        return igniterPoints_[Engine(engine)][letter == 1 ? 1 : 0];
    }
    const DisplayLine& GetDivider() const { return divider_; }

protected:
    static int Engine(int engine) { return engine == 1 ? 1 : 0; }

    // Drawing steps; the CRUISE page draws the vibrations from its own block.
    void DrawFuelUsed();
    void DrawOilQuantity(std::size_t group);
    void DrawOilPressure();
    void DrawVibrations(std::size_t group);
    void DrawFilters();
    void DrawTemperaturesOrStart();

    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;

private:
    void InitItems();
    void InitPoints();
    void DrawBracket(int y);
    void DrawStartView();

    SdTitle title_;
    CCenterDash fuelUsedLabel_;
    DisplayFuelUsed fuelUsed_[2];
    CCenterDash oilLabel_;
    CBasicDial oilQuantity_[2];
    CCenterDash pressureLabel_;
    CBasicDial oilPressure_[2];
    DisplaySdValue n1Vibration_[2];
    DisplaySdValue n2Vibration_[2];
    CCenterDash temperatureLabel_;
    DisplayFuelUsed oilTemperature_[2];
    CDisplayValve startValves_[2];
    CCenterDash nacelleLabel_;
    DisplayFuelUsed nacelle_[2];

    char weightUnit_[4] = "KG";
    int bottom_ = 0;
    DisplayLine divider_;
    int dividerWidth_ = 0;
    DisplayPoint vibHeadings_[2][2]; // row (N1, N2), engine
    int bracketX_ = 0;
    DisplayPoint filterLabels_[2];   // oil, fuel
    DisplayPoint clogPoints_[2][2];  // filter (oil, fuel), engine
    int bracketY_[4] = {};           // N1, N2, oil filter, fuel filter
    DisplayPoint startPressurePoints_[2];
    DisplayPoint igniterPoints_[2][2]; // engine, then "A" and "B"
    DisplayPoint ignPoint_;
    DisplayLine ducts_[2][3];
};
