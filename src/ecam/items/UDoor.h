// Landing-gear door symbols of the WHEEL pages. UDoorA330: a hatched right
// triangle coloured by the door state. UDoor: a door panel with its hinge,
// closed along the top or hanging open. Each has a side (0 or 1, the two
// doors of a pair being mirror images) and a second geometry chosen before
// placement.
#pragma once

#include "display/CBaseDisplayItem.h"

class UDoorA330 : public CBaseDisplayItem {
public:
    UDoorA330();
    ~UDoorA330() override;

    void Layout() override;

    UDoorA330& SetSide(int side);
    UDoorA330& SetMirrored();
    void Draw(int state);

    // Colour of a door state; false when the state draws nothing.
    static bool StateColour(int state, COLORREF& colour);

    int GetSide() const { return side_; }
    DisplayPoint GetHatchPoint(int side, int n) const { return hatch_[side * 4 + n]; }

private:
    bool mirrored_ = false;
    DisplayPoint hatch_[8];
    DisplayRect frame_;
    int side_ = 0;
};

class UDoor : public CBaseDisplayItem {
public:
    UDoor();
    ~UDoor() override;

    void Layout() override;

    UDoor& SetSide(int side);
    UDoor& SetMirrored();
    void Draw(int state);
    void DrawInColours(COLORREF doorColour, COLORREF hingeColour, int state);

    int GetSide() const { return side_; }
    const DisplayLine& GetOpenDoor(int side) const { return openDoor_[side]; }
    const DisplayLine& GetClosedDoor() const { return closedDoor_; }
    const DisplayRect& GetHinge(int side) const { return hinge_[side]; }

private:
    bool mirrored_ = false;
    int side_ = 0;
    DisplayRect hinge_[2];
    DisplayLine hingeLine_[2];
    DisplayLine closedDoor_;
    DisplayLine openDoor_[2];
    DisplayLine stub_[2];
    DisplayRect frame_;
};
