// The APU bleed group: valve, a "BLEED" box with the pressure in PSI, a
// triangle above the valve and the green ducts between them.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDisplayValve.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"

class ApuBleed : public CBaseDisplayItem {
public:
    ApuBleed();
    ~ApuBleed() override;

    void Layout() override;
    void Update(bool valveOpen, float pressurePa, int status);
    void UpdateWithStatus(bool valveOpen, float pressurePa, int status);

    const CDisplayValve& GetValve() const { return valve_; }
    const SystemBox& GetBox() const { return box_; }
    const SystemTriangle& GetTriangle() const { return triangle_; }

private:
    void DrawValve(bool valveOpen);

    double widthPercent_ = 0.0;
    CDisplayValve valve_;
    SystemBox box_;
    SystemTriangle triangle_;
};
