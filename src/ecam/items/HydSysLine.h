// One system column of the hydraulic page: the system line with its
// engine-pump box, fire valve, reservoir level and warning texts, and
// optionally branches, an electric pump and the RAT.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDisplayValve.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"

#include <cstddef>

// One system's record in the hydraulic page's data block; a byte is set
// when non-zero.
struct HydSystemRecord {
    // Zero is the abnormal side of the flags for lines, pressure and air, so a default record
    // draws amber lines and the LO AIR PRESS warning instead of looking healthy.
    unsigned char pressureNormal = 0;
    unsigned char elecPumpRunning = 0;
    unsigned char elecPumpAvailable = 0;
    unsigned char enginePumpOn = 0;
    unsigned char enginePumpLowPressure = 0;
    unsigned char fireValveOpen = 0;
    unsigned char reservoirAirNormal = 0;
    unsigned char reservoirOverheat = 0;
    unsigned char reservoirLineNormal = 0;
    unsigned char pumpToValveLineNormal = 0;
    unsigned char supplyLineNormal = 0;
    unsigned char upperLineNormal = 0;
    // Fills the gap between the 12 flags and the level. A flag added after upperLineNormal has to
    // take one of these bytes, or the level moves.
    unsigned char spare[8] = {};
    float level = 0.0f; // percent of the scale
    int levelStatus = 0;
};
// The record must match the data block byte for byte: flags at 0 to 11, spare bytes at 12 to 19,
// then two four-byte fields. These checks stop the build if a change shifts them.
static_assert(offsetof(HydSystemRecord, upperLineNormal) == 11);
static_assert(offsetof(HydSystemRecord, level) == 20);
static_assert(offsetof(HydSystemRecord, levelStatus) == 24);

class HydSysLine : public CBaseDisplayItem {
public:
    HydSysLine();
    ~HydSysLine() override;

    void Layout() override;
    HydSysLine& SetLoweredLayout(bool extraOffset);
    HydSysLine& SetLineTop(int y);
    HydSysLine& ShowExtraLine();
    HydSysLine& ShowBranch1();
    HydSysLine& ShowBranch2();
    HydSysLine& ShowElecPump();
    HydSysLine& ShowRat();

    void Update(const HydSystemRecord& record);
    void UpdateA320(const HydSystemRecord& record, bool showValve);

    // The count must stay last, because it sizes the point array and bounds the index in
    // GetTextPoint.
    enum TextPoint { kElecText, kRatText, kLoAirText, kPressText, kXxText, kTextCount };
    // An index out of range yields the ELEC point instead of reading past the array.
    DisplayPoint GetTextPoint(int i) const { return textPoints_[i < 0 || i >= kTextCount ? 0 : i]; }
    const SystemBox& GetPumpBox() const { return pumpBox_; }
    const CDisplayValve& GetValve() const { return valve_; }
    int GetCentreX() const { return centreX_; }
    DisplayRect GetGreenBand() const { return greenBand_; }
    DisplayRect GetAmberBand() const { return amberBand_; }

private:
    void Draw(const HydSystemRecord& record, bool a320, bool showValve);
    void DrawPumpBox(const HydSystemRecord& record, COLORREF g);
    void DrawBranch(SystemLine& line, COLORREF g);
    void DrawReservoir(const HydSystemRecord& record);
    void PlaceLine(SystemLine& line, int x1, int y1, int x2, int y2, bool vertical);
    ItemPlacementEx Child(bool centre, double width, double height, double x, double y) const;

    unsigned char lowered_ = 0;
    unsigned char extraOffset_ = 0;
    // A y in the same coordinates as the frame, not a percentage; -1 stands for the frame's top.
    int lineTop_ = -1;
    DisplayRect frame_;
    DisplayRect greenBand_;
    DisplayRect amberBand_;
    int levelX_ = 0;
    int centreX_ = 0;
    int markerHeight_ = 0;
    int slashX_ = 0;
    int slashY_ = 0;
    int inset_ = 0;
    // Height in pixels of a 100 percent level, measured up from the frame's bottom.
    int scaleHeight_ = 0;
    SystemLine supplyLine_;
    SystemLine upperLine_;
    SystemBox pumpBox_;
    SystemLine pumpToValveLine_;
    CDisplayValve valve_;
    SystemLine reservoirLine_;
    // Drawn in place of reservoirLine_ when extraLine_ is set.
    SystemLine shortStem_;
    SystemLine leftBranch_[2];
    SystemLine rightBranch_[2];
    SystemTriangle elecTriangle_;
    SystemTriangle ratTriangle_;
    // Spans the valve's box from top to bottom, for the A320 form with its valve hidden.
    SystemLine valveLine_;
    DisplayPoint textPoints_[kTextCount];
    unsigned char extraLine_ = 0;
    unsigned char branch1_ = 0;
    unsigned char branch2_ = 0;
    unsigned char elecPump_ = 0;
    unsigned char rat_ = 0;
};
