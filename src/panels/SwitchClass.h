// A bitmap toggle switch of two or three positions, optionally
// spring-loaded back to the middle.
#pragma once

#include "panels/BaseCockpitControl.h"
#include "panels/MouseRecord.h"

// Kinds: 1 vertical three-position, 2 vertical two-position, 3 horizontal
// three-position, 4 horizontal two-position, 5 as 1 and 6 as 3 but springing
// back to the middle.
struct SwitchDescriptor {
    const char* folder = nullptr;  // the cockpit bitmap folder
    int kind = 1;
    // Below the folder's "Switches" sub-folder; "" = no image.
    char images[3][kControlPathSize] = {};
    int originX = 0;
    int originY = 0;
    int xOffset = 0;
    int yOffset = 0;
    double scale = 1.0;
};

// The same with an id first; origin and offset are both scaled.
struct SwitchIdDescriptor {
    int id = -1;
    const char* folder = nullptr;
    int kind = 1;
    char images[3][kControlPathSize] = {};
    int originX = 0;
    int originY = 0;
    int xOffset = 0;
    int yOffset = 0;
    double scale = 1.0;
};

class CSwitchClass : public CBaseCockpitControl {
public:
    CSwitchClass();

    bool Initialise(const SwitchDescriptor& descriptor);
    bool InitialiseWithId(const SwitchIdDescriptor& descriptor);

    // The left button on a region sets its position.
    void ProcessMouse(const MouseRecord* mouse);
    // Position 0, 1 or 2, when initialised.
    void SetMouseAction(int code);
    // first set: 0; else second set: 2; else 1.
    void SetFromBlock(unsigned char first, unsigned char second);
    // Once per panel update: {1, 0} for position 0, {0, 1} for 2, else
    // {0, 0}; then a spring-loaded switch runs down towards the middle.
    void GetOutput(unsigned char out[2]);
    // The position, -1 when not initialised or when a two-position switch
    // is in the middle.
    int GetCode();
    int GetId() const { return id_; }

    bool IsInitialised() const { return initialised_ != 0; }
    int GetKind() const { return kind_; }
    int GetPosition() const { return state_; }

private:
    bool InitialiseAt(const char* folder, int kind, const char (*images)[kControlPathSize], int x, int y);
    void SetUpRegions();
    bool SpringLoaded() const { return kind_ == 5 || kind_ == 6; }

    int id_ = -1;
    unsigned char initialised_ = 0;
    int kind_ = 0;
    int springCountdown_ = 0;
    ViewRect top_;
    ViewRect bottom_;
    ViewRect middle_;
    ViewRect left_;
    ViewRect right_;
};
