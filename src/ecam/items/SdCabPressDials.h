// The dials of the cabin-pressure pages: cabin altitude, cabin vertical
// speed and differential pressure, each a dial with its value box and labels.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplayDial.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SystemLine.h"

// Dial colours of the cabin altitude for a status.
DialValue CabAltColours(int status);

class SdCAbAlt : public CBaseDisplayItem {
public:
    SdCAbAlt();
    ~SdCAbAlt() override;

    void Layout() override;
    void Update(float metres, int status);

    const DisplayDial& GetDial() const { return dial_; }

private:
    DisplayDial dial_;
    DisplaySdValue value_;
    SdText ten_;
    SdText zero_;
    SdText title_;
    SdText unit_;
};

class SdCabVs : public CBaseDisplayItem {
public:
    SdCabVs();
    ~SdCabVs() override;

    void Layout() override;
    SdCabVs& SetCruiseStyle();
    void Update(float metresPerSecond, int status);

    const DisplayDial& GetDial() const { return dial_; }

private:
    DisplayDial dial_;
    DisplaySdValue value_;
    SdText lower_;
    SdText upper_;
    SdText title_;
    SdText unit_;
    SdText spare_;
    bool cruise_ = false;
};

class SdDeltaP : public CBaseDisplayItem {
public:
    SdDeltaP();
    ~SdDeltaP() override;

    void Layout() override;
    void Update(float pascals, int status);

    const DisplayDial& GetDial() const { return dial_; }

private:
    DisplayDial dial_;
    DisplaySdValue value_;
    SdText ten_;
    SdText zero_;
    SdText title_;
    SdText unit_;
    SystemTriangle triangle_;
};
