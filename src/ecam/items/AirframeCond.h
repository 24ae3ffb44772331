// The COND pages' cabin seen from the side, cut into temperature zones with
// a name and a green temperature in each: a four-zone (A330) and a three-zone
// (A320 family) layout.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdText.h"

struct AirframeCondGroup {
    static constexpr int kZones = 4;
    DisplayLine top;
    DisplayLine bottom;
    DisplayLine dividers[3];
    DisplayRect rightArc;
    DisplayRect rightMask;
    DisplayPoint rightStart;
    DisplayPoint rightEnd;
    DisplayRect leftArc;
    DisplayPoint leftStart;
    DisplayPoint leftEnd;
    DisplayRect curve;
    DisplayRect curveMasks[2];
    SdText names[kZones];
    DisplaySdValue temperatures[kZones];
};

class AirframeCond : public CBaseDisplayItem {
public:
    AirframeCond();
    ~AirframeCond() override;

    void Layout() override;
    void DrawFirstGroup(const float* temperatures);
    void DrawSecondGroup(float cockpit, float forward, float aft);

    const AirframeCondGroup& GetGroup(int n) const { return groups_[n]; }

private:
    struct GroupShape {
        const char* const* names;
        const double (*namePos)[2];
        const double (*tempPos)[2];
        const bool* tempCentred;
        int zones;
        double lines[5][4];
        int dividers;
        double rightX;
    };
    void LayoutGroup(AirframeCondGroup& group, const GroupShape& shape);
    void DrawGroup(AirframeCondGroup& group, int dividers, const float* temperatures, int zones);

    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    AirframeCondGroup groups_[2];
};
