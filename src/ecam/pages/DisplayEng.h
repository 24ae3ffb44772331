// The ENGINE system-display page (page 6): N2, fuel used, oil quantity,
// pressure and temperature, the vibrations of both engines, and at the
// bottom the nacelle temperatures or, while a start is in progress, the
// start valves, start-air pressures and igniters.
#pragma once

#include "display/CCenterDash.h"
#include "display/CDisplayValve.h"
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/DisplayN2.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/TwinDial.h"
#include "ecam/pages/SdPagePlacement.h"

class DisplayEng {
public:
    // Any int: sign, ten digits and the terminator.
    static constexpr int kPressureTextLength = 12;

    DisplayEng();
    ~DisplayEng();
    DisplayEng(const DisplayEng&) = delete;
    DisplayEng& operator=(const DisplayEng&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // The start-air pressure text: whole PSI, or a blank for a non-zero status.
    static void FormatStartAirPressure(float pascals, int status, char (&text)[kPressureTextLength]);

    const SdPagePlacement& GetPlacement() const { return placement_; }
    const TwinDial& GetOilPressureDial() const { return oilPressure_; }
    const CDisplayValve& GetStartValve(int engine) const { return startValves_[engine]; }
    DisplayPoint GetStartAirPoint(int engine) const { return startAirPoints_[engine]; }
    DisplayPoint GetIgniterPoint(int engine, int letter) const { return igniterPoints_[engine][letter]; }
    const DisplayRect& GetNacelleBlank(int i) const { return nacelleBlanks_[i]; }

private:
    // The value rows with a pair per engine, top to bottom.
    enum Row { kOilTemperature, kN1Vibration, kN2Vibration, kN3Vibration, kRowCount };

    void LayoutStartAndNacelle();
    void DrawStartBlock();
    void DrawNacelleBlock();
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);
    TwinDialValues DialValues(std::size_t first, std::size_t stride, float factor) const;

    SdTitle title_;
    TwinDial oilQuantity_;
    DisplayN2 n2_[2];
    CCenterDash n2Label_;
    CCenterDash fuelUsedLabel_;
    DisplayFuelUsed fuelUsed_[2];
    TwinDial oilPressure_;
    CCenterDash oilTemperatureLabel_;
    DisplaySdValue values_[kRowCount][2];
    CCenterDash vibrationLabels_[3];
    CDisplayValve startValves_[2];
    TwinDial nacelle_;

    SdValueFormat format_;
    DisplayPoint startAirPoints_[2];
    DisplayPoint igniterPoints_[2][2]; // engine, then "A" and "B"
    DisplayRect nacelleBlanks_[2];
    DisplayPoint nacelleZeroPoint_;
    DisplayPoint nacelleMaxPoint_;
    SdPagePlacement placement_;
};
