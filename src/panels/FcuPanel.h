// The flight control unit: speed/Mach, heading, altitude and V/S-FPA
// windows, four selector knobs turned with the mouse and pushed or pulled
// with the wheel, nine push buttons, legends and managed-mode dots. Every
// selection goes to the host through the FCU output block; lamps, managed
// targets, presets and commands come back through the input block.
#pragma once

#include "foundation/QN_Remember.h"
#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/LightClass.h"
#include "panels/PanelDisplay.h"
#include "panels/RotaryKnobClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>
#include <memory>

class CAtmosphere;
class DeviceContext;

// What a window shows and how long a stepped knob keeps the selected value
// in a managed window.
struct KnobWindowRecord {
    unsigned char managed = 0;  // the input's managed byte at the last update
    unsigned char previousTouched = 0;
    unsigned char touched = 0;        // the knob stepped in the last update
    unsigned char touchedBefore = 0;  // touched one update earlier (speed only)
    unsigned char showSelected = 0;   // speed only
    int expiry = 0;                   // a host time count
    int hold = 0;
    int value = 0;
};

struct FcuKnobState {
    int speed = 0;
    int heading = 0;
    int altitude1000 = 0;
    int altitude100 = 0;
    int vsFpa = 0;
    unsigned char machMode = 0;
    unsigned char trkFpaMode = 0;
    unsigned char altitude100Mode = 0;
};

class CFcuPanel : public CBasePanel {
public:
    static constexpr int kButtonCount = 9;
    static constexpr int kTextSize = 6;

    CFcuPanel();
    ~CFcuPanel() override;
    CFcuPanel(const CFcuPanel&) = delete;
    CFcuPanel& operator=(const CFcuPanel&) = delete;

    bool Initialise(const char* folder, int originY, int originX);
    bool SelectAircraftFit() override;
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);
    void UpdateLights() override;

    // The speed knob's value, limited to its range; Mach mode from v > 399.
    void SetSpeedTarget(int v);

    // No caller in the front cockpit.
    void ApplyPresets();
    FcuKnobState SaveState() const;
    void RestoreState(const FcuKnobState& state);
    void ResetKnobs();

    bool IsMachMode() const { return machMode_ != 0; }
    bool IsTrkFpaMode() const { return trkFpaMode_ != 0; }
    bool IsAltitude100Mode() const { return altitude100Mode_ != 0; }
    bool IsSecondSet() const { return secondSet_ != 0; }

private:
    enum WindowIndex { kHeadingWindow = 0, kSpeedWindow = 1, kVsFpaWindow = 2, kAltitudeWindow = 3 };

    void UpdateKnobs(MouseRecord* mouse);
    int UpdateAltitude(MouseRecord* mouse);
    void ToggleSpeedMach();
    void SwitchToSpeed();
    void SwitchToMach();
    void UpdateWindows(DeviceContext* dc);
    void UpdateKnobWindow(KnobWindowRecord& record, int value, bool managed);
    void DrawLightsOnly(DeviceContext* dc);
    void DrawLights(DeviceContext* dc);
    void ClearKnobEvents();

    // Mach number for a calibrated airspeed (m/s), and the calibrated
    // airspeed (m/s) for a Mach number, at the host's altitude.
    double MachForCas(double cas);
    double CasForMach(double mach);

    unsigned char In(std::size_t offset) const;
    int InInt(std::size_t offset) const;
    float InFloat(std::size_t offset) const;
    unsigned char Out(std::size_t offset) const;
    void SetOut(std::size_t offset, unsigned char value);
    int HostTimeCount() const;

    CButtonClass buttons_[kButtonCount];

    CRotaryKnobClass speedKnob_;
    CRotaryKnobClass headingKnob_;
    CRotaryKnobClass altitude1000Knob_;
    CRotaryKnobClass altitude100Knob_;
    CRotaryKnobClass vsFpaKnob_;

    CPanelDisplay speedRow_;
    CPanelDisplay headingRow_;
    CPanelDisplay altitudeRow_;
    CPanelDisplay vsFpaRow_;

    CLightClass spdLight_;        // FcuSpd (0)
    CLightClass machPointLight_;  // MachPoint (10): loaded, never drawn
    CLightClass hdgTrkLight_;     // HdgTrk (1)
    CLightClass latLight_;        // FcuLat (8)
    CLightClass altLight_;        // FcuAlt (5)
    CLightClass vsFpaLight_;      // VsFpa (4)
    CLightClass hdgTrkLight2_;    // HdgTrk (6)
    CLightClass vsFpaLight2_;     // VsFpa (7)
    CLightClass dots_[3];         // FcuDot 2, 3, 8: speed, heading, altitude managed
    CLightClass overlay_;         // Blanks\Fcu

    QN_Remember spdMachButton_;
    QN_Remember hdgTrkButton_;

    std::unique_ptr<CAtmosphere> atmosphere_;

    unsigned char* output_ = nullptr;
    unsigned char* input_ = nullptr;
    unsigned char secondSet_ = 0;

    KnobWindowRecord windows_[4];

    unsigned char speedPush_ = 0;
    unsigned char speedPull_ = 0;
    unsigned char headingPush_ = 0;
    unsigned char headingPull_ = 0;
    unsigned char altitudePush_ = 0;
    unsigned char altitudePull_ = 0;
    unsigned char vsFpaPush_ = 0;
    unsigned char vsFpaPull_ = 0;
    int eventHold_ = 0;

    unsigned char machMode_ = 0;
    unsigned char trkFpaMode_ = 0;
    unsigned char altitude100Mode_ = 0;

    int managedSpeed_ = 0;
    int pullSpeed_ = 0;

    char altitudeText_[kTextSize] = {};
    char vsFpaText_[kTextSize] = {};
    char headingText_[kTextSize] = {};
    char speedText_[kTextSize] = {};

    unsigned char overlayLoaded_ = 0;
    int knobYOffset_ = 0;
    int previousMouseState_ = 0;
};
