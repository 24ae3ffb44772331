// An eight-position selector knob: one bitmap per position, positions
// picked with the mouse on a 3 x 3 grid over the knob (position 0 straight
// up, clockwise in 45-degree steps).
#pragma once

#include "panels/BaseCockpitControl.h"
#include "panels/MouseRecord.h"

struct KnobDescriptor {
    unsigned char enabled[8] = {};  // one per position 0 to 7
    const char* folder = nullptr;
    const char* name = nullptr;     // sub-folder below the folder
    int xOffset = 0;
    int yOffset = 0;
    int originX = 0;
    int originY = 0;
    double scale = 1.0;
    int verticalMargin = 0;
    int horizontalMargin = 0;
};

class CKnobClass : public CBaseCockpitControl {
public:
    static constexpr int kPositionCount = 8;

    CKnobClass();

    bool Initialise(const KnobDescriptor& descriptor);
    // Takes the descriptor's margins first.
    bool InitialiseWithMargins(const KnobDescriptor& descriptor);

    // Any mouse state but 0 picks the enabled position under the mouse.
    void HitPosition(const MouseRecord* mouse);
    int GetPosition() const { return state_; }
    // Taken when 0 <= n <= 7 and position n is enabled.
    void SetPosition(int n);

    // Relative to the control's top-left; empty for n outside 0..7.
    ViewRect GetPositionRect(int n) const;
    void DrawPositionRects(DeviceContext* dc);
    void DrawAllPositionRects(DeviceContext* dc);

    bool IsInitialised() const { return initialised_; }
    bool IsEnabled(int n) const;

private:
    void SetUpPositionRects();
    void DrawRects(DeviceContext* dc, bool enabledOnly);

    int verticalMargin_ = 0;
    int horizontalMargin_ = 0;
    unsigned char enabled_[kPositionCount] = {};
    bool initialised_ = false;
    ViewRect sizeRect_;
    ViewRect positionRects_[kPositionCount];
};
