// One air-conditioning pack of the BLEED page: a house-shaped frame, two
// half-circle dials (outlet temperature C..H, flow LO..HI), two temperatures
// and black masks that trim the dials.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SemiCircle.h"

// The pack's record in the page's SD data block.
struct PackValues {
    float upperNeedle;
    float lowerNeedle;
    float lowerTemperature;
    float upperTemperature;
};
static_assert(sizeof(PackValues) == 16);

class DisplayPack : public CBaseDisplayItem {
public:
    static constexpr int kMasks = 9;
    static constexpr int kFrameLines = 8;

    DisplayPack();
    ~DisplayPack() override;

    void Layout() override;
    void Update(const PackValues& values);
    void UpdateA320(const PackValues& values);

    const SemiCircle& GetUpperDial() const { return upperDial_; }
    const SemiCircle& GetLowerDial() const { return lowerDial_; }
    const DisplaySdValue& GetUpperValue() const { return upperValue_; }
    const DisplaySdValue& GetLowerValue() const { return lowerValue_; }
    const DisplayRect& GetMask(int n) const { return masks_[n - 1]; }
    const DisplayLine& GetA330Line(int i) const { return a330Lines_[i]; }
    const DisplayLine& GetA320Line(int i) const { return a320Lines_[i]; }

private:
    void DrawLabels();

    SemiCircle upperDial_;
    SemiCircle lowerDial_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    DisplayRect masks_[kMasks];
    DisplaySdValue upperValue_;
    DisplaySdValue lowerValue_;
    DisplayPoint cPoint_;
    DisplayPoint loPoint_;
    DisplayPoint hPoint_;
    DisplayPoint hiPoint_;
    DisplayLine a330Lines_[kFrameLines];
    DisplayLine a320Lines_[kFrameLines];
};
