// The bus bar of the electrical pages: the bus name on a grey bar, green
// while powered, amber otherwise, or an amber "XX" when the state is invalid.
#pragma once

#include "display/CBaseDisplayItem.h"

struct BusPlacement {
    char name[32] = {};
    double x = 0.0; // percent of the design square
    double y = 0.0;
    unsigned char centred = 0;
    double scale = 1.0;
    int originX = 0;
    int originY = 0;
    CBaseDisplay* context = nullptr;
};

struct BusPixelPlacement {
    char name[32] = {};
    int x = 0; // centre
    int y = 0; // top
    CBaseDisplay* context = nullptr;
};

class ElexBus : public CBaseDisplayItem {
public:
    static constexpr int kNameLength = 30; // 29 characters and the terminator

    ElexBus();
    ~ElexBus() override;

    void GetTopCentre(DisplayPoint& point) const override;
    void GetBottomCentre(DisplayPoint& point) const override;
    void GetLeftCentre(DisplayPoint& point) const override;
    void GetRightCentre(DisplayPoint& point) const override;

    void SetPosition(const BusPlacement& placement);
    void SetPositionPixels(const BusPixelPlacement& placement);
    void Draw(bool powered);
    void DrawOrFailed(bool powered, bool failed);
    void DrawName(COLORREF colour);

    const char* GetName() const { return name_; }
    DisplayPoint GetTextPoint() const { return {x_, y_}; }

private:
    void DrawTextIn(const char* text, COLORREF colour);
    int NameWidth() const;
    int NameHeight() const;

    char name_[32] = "                            ";
    int x_ = 0;
    int y_ = 0;
};
