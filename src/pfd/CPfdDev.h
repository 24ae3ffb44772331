// Deviation scale: four dots either side of a yellow centre bar and a magenta
// pointer that follows the deviation, held at the scale ends. Vertical or
// horizontal by the second flag byte of its placement.
#pragma once

#include "display/CBaseDisplayItem.h"

class CPfdDev : public CBaseDisplayItem {
public:
    CPfdDev();
    ~CPfdDev() override;

    void Layout() override;

    void SetScale(double minimum, double maximum, double divisions);
    void SetCircleOption() { circle_ = true; }
    void SetBoxOption() { box_ = true; }

    void Draw(double value, bool showPointer);
    void DrawWithStatus(float value, int status, bool hideScale);
    void DrawScaled(float value, int hidePointer, double factor);
    void DrawScaleAndPointer(double value);

    // What tests read.
    bool IsVertical() const { return flag2_ != 0; }
    double GetPixelsPerUnit() const { return pixelsPerUnit_; }
    int GetCentre() const { return centre_; }
    int GetPointerBase() const { return pointerBase_; }
    const DisplayRect& GetDot(int i) const { return dots_[i < 0 ? 0 : (i > 3 ? 3 : i)]; }
    double GetDivisions() const { return divisions_; }

private:
    void DrawScale();
    void DrawPointer(double value);
    void UpdatePixelsPerUnit();

    double minimum_ = -2.0;
    double maximum_ = 2.0;
    double span_ = 4.0;
    double divisions_ = 1.0;
    double unitsPerDivision_ = 4.0;
    bool circle_ = false;
    bool box_ = false;
    int dotSize_ = 0;
    int pointerSize_ = 0;
    DisplayRect dots_[4];
    DisplayLine centreBar_;
    int pointerBase_ = 0;
    int centre_ = 0;
    int length_ = 0;
    double pixelsPerUnit_ = 0.0;
    int circleCentreX_ = 0;
};
