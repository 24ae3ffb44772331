// Vertical-speed indicator of the A330 PFD: the A320-form scale with a
// six-point scale to 3000 ft/min, its own marks and eight unlabelled ticks.
#pragma once

#include "pfd/A320Vs.h"

class CVsInd : public A320Vs {
public:
    CVsInd();
    ~CVsInd() override;

    const char* GetScaleRevision() const override;
    void CreateScaleTable() override;
    double ScaleLookup(double v) override;
    void DeleteScaleTable() override;
    void SetUpMarks() override;
    void SetUpTicks() override;
    void DrawTicks() override;
};
