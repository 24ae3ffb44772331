// Cabin outline of the CRUISE page seen from the side: white outline with
// zone dividers, the zone names and the cabin zone temperatures; an A330
// form (four zones and two values below the floor) and a shorter A320 form.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdText.h"

// Six cabin values with their status codes.
struct CabinZoneValues {
    struct Pair {
        float temperature = 0.0f;
        int status = 0;
    };
    Pair pairs[6];
};

class SdFusalage : public CBaseDisplayItem {
public:
    SdFusalage();
    ~SdFusalage() override;

    void Layout() override;
    void Update(const CabinZoneValues& values);
    void UpdateA320(const CabinZoneValues& values);

private:
    struct EndArc {
        DisplayRect rect;
        DisplayRect mask;
        DisplayPoint start;
        DisplayPoint end;
    };

    void PlaceChild(CBaseDisplayItem& child, double width, double height, double x, double y);
    void WhiteLine(double a1, double b1, double a2, double b2);
    void FloorCuts();
    void DrawEndArcs(const EndArc& right);

    // CKPT, FWD, MID, AFT and the A320 form's AFT.
    SdText names_[5];
    // A330 pairs 0 to 3 at the upper row, the A320 third box, A330 pairs 4 and 5 below the floor.
    DisplaySdValue values_[7];
    EndArc rightA330_;
    EndArc rightA320_;
    EndArc left_;
};
