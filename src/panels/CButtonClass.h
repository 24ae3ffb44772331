// A lit push button: eight images from its pressed state and its two lamp
// halves, or four for a button with one lamp. The mouse moves it between
// out, in (held) and latched in.
#pragma once

#include "panels/BaseCockpitControl.h"
#include "panels/MouseRecord.h"

struct ButtonDescriptor {
    int id = 0;
    const char* folder = nullptr;  // the cockpit bitmap folder
    const char* name = nullptr;    // sub-folder below it, e.g. "Buttons\AutoP1"
    int originX = 0;               // the panel on the picture
    int originY = 0;
    int xOffset = 0;               // unscaled panel pixels
    int yOffset = 0;
    unsigned char momentary = 0;   // 1 momentary, 0 latching
    unsigned char oneLamp = 0;     // 1 for the four-image button
    double scale = 1.0;
};

class CButtonClass : public CBaseCockpitControl {
public:
    enum PressState { kOut = 0, kIn = 1, kLatched = 2 };
    enum LampCode { kTopLamp = 0, kBottomLamp = 1, kBothLamps = 2, kNoLamp = 3 };

    CButtonClass();

    bool Initialise(const ButtonDescriptor& descriptor);

    // Lamps, image and mouse (eight-image buttons; a one-lamp button goes
    // to UpdateOneLamp with the top lamp). A null record updates the lamp
    // code only.
    void Update(const MouseRecord* mouse, bool topLamp, bool bottomLamp, bool lampTest);
    void UpdateOneLamp(const MouseRecord* mouse, bool lamp, bool lampTest);
    // Lamp and image of a one-lamp button, without the mouse.
    void SetLampOnly(bool lamp, bool lampTest);
    static int LampCode(bool top, bool bottom, bool lampTest);
    // The press state machine; a null record does nothing.
    void ProcessMouse(const MouseRecord* mouse);

    bool IsPressed() const { return pressState_ != kOut; }
    // Press state in or out, image from the eight-image mapping.
    void SetPressed(bool in);
    void SetMouseDisabled(bool disabled) { mouseDisabled_ = disabled ? 1 : 0; }
    int GetId() const { return id_; }

    int GetPressState() const { return pressState_; }
    int GetLampCode() const { return lampCode_; }
    bool IsMomentary() const { return momentary_ != 0; }
    bool IsOneLamp() const { return oneLamp_ != 0; }

    void DrawButton(DeviceContext* dc) override;

protected:
    CButtonClass(const char* headerRevision, const char* sourceRevision);
    // The image of a one-lamp button for its press state and lamp code.
    void ShowOneLampImage();

    unsigned char oneLamp_ = 0;
    unsigned char momentary_ = 0;
    int pressState_ = kOut;
    int lampCode_ = kNoLamp;
    int id_ = 0;
    unsigned char mouseDisabled_ = 0;
    int previousMouseState_ = 0;
};
