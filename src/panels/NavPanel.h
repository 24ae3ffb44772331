// The EFIS control panel of each pilot: seven push buttons (CSTR, WPT,
// VOR.D, NDB, ARPT, FD, LS), the ND mode and range selectors, two
// ADF/OFF/VOR levers, and the barometric reference with its window, its hPa
// and inHg knobs and the baro light. One class serves both sides. The host
// takes the panel over by writing a non-zero byte 0 into the panel's own
// output block.
#pragma once

#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/KnobClass.h"
#include "panels/LightClass.h"
#include "panels/PanelDisplay.h"
#include "panels/RotaryKnobClass.h"
#include "panels/SwitchClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>

class DeviceContext;

// What the restore operation sets.
struct NavPanelSettings {
    int rangePosition = 0;
    int modePosition = 0;
    int switch1Action = 0;
    int switch2Action = 0;
    int pressButton = 0;  // 1 to 6; anything else presses none
    unsigned char fd = 0;
    unsigned char ls = 0;
    int hPa = 1013;
};

class CNavPanel : public CBasePanel {
public:
    static constexpr int kButtonCount = 7;
    static constexpr int kWindowCells = 4;
    enum ButtonIndex { kCstr = 0, kWpt = 1, kVorD = 2, kNdb = 3, kAprt = 4, kFd = 5, kLs = 6 };

    CNavPanel();
    CNavPanel(const CNavPanel&) = delete;
    CNavPanel& operator=(const CNavPanel&) = delete;

    // Side 0 left, 1 right; the scale sets the layout.
    bool Initialise(const char* folder, int originY, int originX, int side, double scale);
    // The front cockpit's form: scale 1.0.
    bool Initialise(const char* folder, int originY, int originX, int side);
    bool SelectAircraftFit() override;
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);
    void UpdateLights() override;
    // Both levers to VOR.
    void Reset() override;

    // No caller in the front cockpit.
    void SetHpa(int hPa);
    void Restore(const NavPanelSettings& settings);
    void CopyToOtherSide();
    void ToggleFd();
    void SetRaisedLayout() { raised_ = 1; }

    int GetSide() const { return side_; }
    bool IsSecondSet() const { return secondSet_ != 0; }
    bool IsStd() const { return std_ != 0; }
    bool IsInHgMode() const { return inHgMode_ != 0; }
    int GetHpa() const { return hPa_; }
    int GetInHg() const { return inHg_; }

private:
    // hPa value 1013, hPa mode, the hPa knob to 1013, STD on.
    void SelectStd();
    void UpdateBaroKnobs(MouseRecord* mouse);
    CRotaryKnobClass& ActiveKnob() { return inHgMode_ ? inHgKnob_ : hPaKnob_; }
    bool In(std::size_t offset) const { return input_[offset] != 0; }

    CButtonClass buttons_[kButtonCount];
    CKnobClass rangeKnob_;
    CKnobClass modeKnob_;
    CSwitchClass switch1_;
    CSwitchClass switch2_;
    CPanelDisplay baroWindow_;
    CRotaryKnobClass hPaKnob_;
    CRotaryKnobClass inHgKnob_;
    CLightClass baroLight_;
    CLightClass blank_;  // loaded, never drawn

    int side_ = 0;
    unsigned char secondSet_ = 0;
    unsigned char raised_ = 0;
    unsigned char firstUpdate_ = 1;
    int hPa_ = 0;
    int inHg_ = 0;  // hundredths of an inch
    unsigned char std_ = 0;
    unsigned char inHgMode_ = 0;
    int previousMouseState_ = 0;
    unsigned char blankLoaded_ = 0;
    unsigned char* output_ = nullptr;
    unsigned char* otherOutput_ = nullptr;
    unsigned char* input_ = nullptr;
};
