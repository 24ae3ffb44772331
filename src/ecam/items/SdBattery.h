// The battery box: volts and amps with their units, the battery's name and
// an "OFF" state; only the frame comes from the system box.
#pragma once

#include "ecam/items/SystemBox.h"

class SdBattery : public SystemBox {
public:
    SdBattery();
    ~SdBattery() override;

    void Layout() override;
    void SetName(const char* name);
    void DrawVoltsAmps(float volts, int voltsStatus, float amps, int ampsStatus, COLORREF colour);
    void DrawVoltsOrOff(float volts, int status, float amps, int ampsStatus);
    void DrawVoltsOrOffBelow(float volts, int voltsStatus, float amps, int ampsStatus);
    void DrawName(COLORREF colour);

    const char* GetName() const { return name_; }

private:
    void DrawBoxOutline(COLORREF colour);
    void DrawUnits();
    void DrawValue(DisplayPoint at, DisplayPoint unit, float value, int status, COLORREF colour);
    void DrawOffText();

    char name_[kTextLength] = "";
    DisplayPoint voltsLabel_;
    DisplayPoint voltsValue_;
    DisplayPoint ampsLabel_;
    DisplayPoint ampsValue_;
    DisplayPoint namePoint_;
    DisplayPoint offPoint_;
    DisplayRect box_;
};
