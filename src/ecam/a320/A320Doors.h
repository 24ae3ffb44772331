// The A320-family DOORS/OXY system-display page: the fuselage with its doors,
// overwing exits and avionics hatch (the set depends on the aircraft type),
// cabin vertical speed and crew oxygen.
#pragma once

#include "display/CTextBox.h"
#include "display/DisplayRecords.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayOxygen.h"
#include "ecam/items/DisplayPartElipse.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

class A320Doors {
public:
    static constexpr int kDoors = 12;

    A320Doors();
    ~A320Doors();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    static bool IsLeftDoor(int kind);
    static bool IsCargoDoor(int kind);

    const SystemBox& GetDoor(int index) const { return doors_[index]; }
    DisplayPoint GetDoorTextPoint(int index) const { return doorTextPoints_[index]; }
    DisplayPoint GetSlidePoint(int index) const { return slidePoints_[index]; }
    const DisplayRect& GetExit(int n) const { return exits_[n]; }

private:
    void InitTitle();
    void InitArcs();
    void InitVerticalSpeed();
    void InitFuselageLines();
    void InitDoors();
    void InitOxygen();
    void InitExits();
    void InitMarker();

    void DrawDoors(int typeCode);
    void DrawText(DisplayPoint at, const char* text, COLORREF colour);
    int Trunc(double units) const;

    DisplayOxygen oxygen_;
    SdTitle title_;
    CTextBox vsLabel_;
    CTextBox vsUnit_;
    DisplaySdValue verticalSpeed_;
    SystemLine sideLines_[2];
    SystemLine wingLines_[2];
    SystemBox doors_[kDoors];
    DisplayPartElipse noseArcs_[2];
    DisplayPartElipse tailArcs_[2];

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws
    int wDoorSlide_ = 0;
    int wDoorText_ = 0;
    int wSlide_ = 0;
    int xL_ = 0;
    int xR_ = 0;
    int yN_ = 0;
    int yT_ = 0;
    int y320_ = 0;
    DisplayRect fill_ = {};
    DisplayPoint slidePoints_[kDoors] = {};
    DisplayPoint doorTextPoints_[kDoors] = {};
    DisplayRect exits_[4] = {}; // the first pair, then the second
    DisplayPoint exitSlidePoints_[2] = {};
    DisplayRect avionicsBoxes_[2] = {};
    DisplayRect marker_[3] = {};
};
