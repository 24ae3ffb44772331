// A plain lamp or legend: its "on" or "off" bitmap.
#pragma once

#include "panels/CButtonClass.h"

struct LightDescriptor {
    int id = 0;
    const char* folder = nullptr;  // the cockpit bitmap folder
    const char* name = nullptr;    // sub-folder below it, e.g. "Lights\FcuSpd"
    int originX = 0;
    int originY = 0;
    int xOffset = 0;
    int yOffset = 0;
    double scale = 1.0;
};

class CLightClass : public CButtonClass {
public:
    CLightClass();

    bool Initialise(const LightDescriptor& descriptor);
    // Lit or lamp test: "On.bmp"; otherwise "Off.bmp".
    void SetState(bool lit, bool lampTest);
    // Lit only when powered.
    void SetStatePowered(bool powered, bool lit, bool lampTest);
    void DrawIf(bool visible, DeviceContext* dc);
    // Image 0 at (x, y), at its own size.
    void DrawAt(DeviceContext* dc, int x, int y);

    void DrawButton(DeviceContext* dc) override;
};
