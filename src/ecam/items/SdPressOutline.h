// The lower part of the cabin-pressure page: a white frame, the active
// pressurisation system and the fuselage's air openings as flap symbols.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SystemBox.h"

struct SdDataBlock;

// One opening: a box for its placement and anchors, the flap in its three
// positions, the two fixed edges, the hinge and the label.
struct OutlineValve {
    SystemBox box;
    DisplayLine flaps[3]; // open, closed, partly open
    DisplayLine edges[2];
    DisplayRect hinge;
    SdText label;
};

class SdPressOutline : public CBaseDisplayItem {
public:
    enum Valve { kOutlet, kSafety, kGroundCooling, kInlet, kValveCount };

    SdPressOutline();
    ~SdPressOutline() override;

    void Layout() override;
    SdPressOutline& SetA320();
    void Update(const SdDataBlock* block);

    const OutlineValve& GetValve(int i) const { return valves_[i < 0 || i >= kValveCount ? 0 : i]; }

private:
    enum Hinge { kBottomLeft, kTopRight, kTopLeft };
    ItemPlacementEx Child(double width, double height, double x, double y) const;
    void PlaceText(SdText& text, const char* label, double width, double height, double x, double y,
                   const SdTextFormat& format);
    void PlaceValve(OutlineValve& valve, double x, double y, double width, double height, Hinge hinge);
    void DrawValve(OutlineValve& valve, int flap);

    bool a320_ = false;
    OutlineValve valves_[kValveCount];
    SdText systems_[2];
    SdText manual_;
    SdText vent_;
    DisplayRect box_;
};
