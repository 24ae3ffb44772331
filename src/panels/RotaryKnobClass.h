// An endless knob: steps an integer value up or down while the left button
// is held over its right or left half, and reports pushes and pulls from
// the mouse wheel (or the page keys).
#pragma once

#include "panels/BaseCockpitControl.h"
#include "panels/MouseRecord.h"

struct RotaryKnobDescriptor {
    const char* folder = nullptr;  // the cockpit bitmap folder
    // Below the folder's "RotaryKnobs" sub-folder.
    const char* pulledImage = nullptr;
    const char* pushedImage = nullptr;
    const char* normalImage = nullptr;
    int xOffset = 0;
    int yOffset = 0;
    int originX = 0;
    int originY = 0;
    int step = 1;
    int maximum = 0;
    int minimum = 0;
    double scale = 1.0;
};

class CRotaryKnobClass : public CBaseCockpitControl {
public:
    enum ImageIndex { kPulledImage = 0, kPushedImage = 1, kNormalImage = 2 };

    CRotaryKnobClass();

    bool Initialise(const RotaryKnobDescriptor& descriptor);

    // Once per panel update: step from the left button, then limit the
    // value to the range (clamped) or carry it round (wrapping).
    void UpdateClamped(const MouseRecord* mouse);
    void UpdateWrapping(const MouseRecord* mouse);
    // The wheel: at most one pull (state 3) or push (state 4) per 5 calls.
    bool OnMouseRepeat(const MouseRecord* mouse, bool& pulled, bool& pushed);

    int GetValue() const { return value_; }
    // value = n limited to minimum..maximum.
    void SetPosition(int n);
    void SetStep(int step) { step_ = step; }
    void RestoreStep() { step_ = defaultStep_; }
    void SetRange(int maximum, int minimum);
    void SetEveryUpdate(bool on) { everyUpdate_ = on ? 1 : 0; }
    void SetEveryUpdateOn() { everyUpdate_ = 1; }
    void SetPlainStep() { plainStep_ = 1; }
    void SetImage(int index) { imageIndex_ = index; }

    // Whether the last update stepped.
    bool Stepped() const { return stepped_ != 0; }
    // Whether the mouse lies over either half (any mouse state).
    bool Touched(const MouseRecord* mouse);
    bool HitIncrease(const MouseRecord* mouse);
    bool HitDecrease(const MouseRecord* mouse);
    // A signed step from the left button, growing while it is held.
    int StepFromMouse(const MouseRecord* mouse);

    void Draw(DeviceContext* dc) override;

    bool IsInitialised() const { return initialised_; }
    int GetStep() const { return step_; }
    int GetMaximum() const { return maximum_; }
    int GetMinimum() const { return minimum_; }
    int GetImageIndex() const { return imageIndex_; }
    ViewRect GetDecreaseHalf() const { return decreaseHalf_; }
    ViewRect GetIncreaseHalf() const { return increaseHalf_; }

private:
    // Steps 1 to 7 of an update; true when the value is to be limited.
    bool StepValue(const MouseRecord* mouse, long long& value);
    // One step from the mouse; past an end the value stops there, or with
    // wrap goes round to the other end.
    void StepWithin(const MouseRecord* mouse, bool wrap);

    int xCopy_ = 0;
    int yCopy_ = 0;
    unsigned char touched_ = 0;
    unsigned char stepped_ = 0;
    unsigned char plainStep_ = 0;
    int heldCount_ = 0;
    int pressState_ = 0;
    int updateCount_ = 0;
    int value_ = 0;
    ViewRect decreaseHalf_;
    ViewRect increaseHalf_;
    int step_ = 1;
    int defaultStep_ = 1;
    unsigned char everyUpdate_ = 0;
    int wheelCountdown_ = 0;
    int imageIndex_ = kNormalImage;
    int maximum_ = 0;
    int minimum_ = 0;
    bool initialised_ = false;
};
