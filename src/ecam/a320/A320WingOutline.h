// The wing and tank outlines of the A320-family FUEL page, one for the A320
// layout and one for the A321 layout: white lines with the thick pen, laid
// out in percent of the item's box.
#pragma once

#include "display/CBaseDisplayItem.h"

class A320WingOutline : public CBaseDisplayItem {
public:
    static constexpr int kLines = 10;

    A320WingOutline();
    ~A320WingOutline() override;

    void Layout() override;
    void DrawOutline() override;

    const DisplayLine& GetLine(int n) const { return lines_[n]; }

private:
    DisplayLine lines_[kLines];
};

class A321WingOutline : public CBaseDisplayItem {
public:
    static constexpr int kLines = 12;

    A321WingOutline();
    ~A321WingOutline() override;

    void Layout() override;
    void DrawOutline() override;

    const DisplayLine& GetLine(int n) const { return lines_[n]; }

private:
    DisplayLine lines_[kLines];
};
