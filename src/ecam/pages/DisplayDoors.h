// The DOOR system page: the fuselage in plan view with its twelve doors
// (closed, open, slide armed), the cabin vertical speed and the crew oxygen.
#pragma once

#include "display/CTextBox.h"
#include "ecam/items/DisplayOxygen.h"
#include "ecam/items/DisplayPartElipse.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

// Initialise has to run before Update, and again whenever the page's placement changes, because
// pixel positions are computed there and then reused. Data values are not kept: each Update reads
// them afresh.
class DisplayDoors {
public:
    // Sizes the door table and the per-door arrays, so a new door needs a table entry and a
    // matching pair of flags in the block.
    static constexpr int kDoorCount = 12;
    static constexpr float kVerticalSpeedCaution = 1000.0f; // ft/min, either way

    // Left and right must stay adjacent, left first, since the arcs are drawn two at a time.
    enum Arc { kNoseLeft, kNoseRight, kTailLeft, kTailRight, kArcCount };
    enum Line { kLeftSide, kRightSide, kLeftWing, kRightWing, kLineCount };

    DisplayDoors();
    ~DisplayDoors();
    DisplayDoors(const DisplayDoors&) = delete;
    DisplayDoors& operator=(const DisplayDoors&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // The cabin vertical speed in ft/min, single precision, from m/s.
    static float FeetPerMinute(double metresPerSecond);

    const DisplayRect& GetDoorRect(int door) const;
    DisplayPoint GetDoorTextPoint(int door) const;
    DisplayPoint GetSlideTextPoint(int door) const;
    const DisplayRect& GetInterior() const { return interior_; }
    const SystemLine& GetLine(int line) const;

private:
    void InitTitle();
    void InitFuselageArcs();
    void InitVerticalSpeed();
    void InitFuselageLines();
    void InitDoors();
    void InitOxygen();

    void DrawFuselage();
    void DrawVerticalSpeed();
    void DrawOxygen();
    void DrawDoor(int door);
    void DrawText(DisplayPoint at, const char* text, COLORREF colour);

    // Shared by the layout and drawing steps: it supplies scale and origin as well as the context
    // and data block.
    SdPagePlacement at_;
    SdTitle title_;
    DisplayPartElipse arcs_[kArcCount];
    SystemLine lines_[kLineCount];
    SystemBox doors_[kDoorCount];
    CTextBox vsLabel_;
    CTextBox vsUnits_;
    DisplaySdValue verticalSpeed_;
    DisplayOxygen oxygen_;

    DisplayRect doorRects_[kDoorCount];
    DisplayPoint doorTextPoints_[kDoorCount];
    DisplayPoint slideTextPoints_[kDoorCount];
    DisplayRect interior_;
    // Pixel widths used only to offset the texts from the boxes; 0 until measured.
    int slideWidth_ = 0;
    int cargoWidth_ = 0;
};
