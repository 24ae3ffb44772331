// The A320 layout of the A320-family FUEL page: wing tanks, pumps, LP, APU
// and crossfeed valves, collector bars and feed lines, transfer valves,
// quantities, temperatures, fuel used and on board. The A321 layout derives
// from it and redraws what differs.
#pragma once

#include "display/CDisplayValve.h"
#include "display/CTextBox.h"
#include "display/UnitRecords.h"
#include "ecam/a320/A320FuelXfr.h"
#include "ecam/a320/A320WingOutline.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/SystemPump.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

// Keeps the page's drawing items beside the pixel points they are laid out at, and splits set-up
// and drawing into protected virtual steps, so a derived layout can replace one part and inherit
// the rest. RegisterRevisions and Update are not virtual: a derived page changes what they do
// through the steps it overrides. The items and points are protected members, so an override works
// on the same state as the steps it leaves alone.
class A320FuelPage {
public:
    // Sizes both pumps_ and pumpTops_, so a pump index from 0 to 5 is valid in either array.
    static constexpr int kPumps = 6;
    static constexpr int kTanks = 5;

    A320FuelPage();
    virtual ~A320FuelPage();

    void RegisterRevisions();
    virtual void Initialise(const UnitAreaRecord& record);
    // The block comes as raw bytes without a length, so the caller must pass one that reaches past
    // the highest offset the draw steps read.
    void Update(const unsigned char* data);

    // The A320 lines, in drawing order.
    enum Line {
        kLeftCollector, kRightCollector, kCentreCollector, kEngine1Feed, kEngine2Feed, kLeftRiser, kRightRiser,
        kApuBranch, kLeftCrossfeed, kRightCrossfeed, kApuLine, kStub0, kStub1, kStub2, kStub3, kStub4, kStub5,
        // kLineCount must stay last: numbering starts at 0, so it equals the number of lines
        // before it, 21, and sizes lines_. A new line goes before it, at its place in the drawing
        // order.
        kEngine1Line, kEngine2Line, kLeftCrossfeedStub, kRightCrossfeedStub, kLineCount
    };
    // The index is used unchecked and must be a Line value below kLineCount. The reference points
    // into the page and lasts as long as the page does.
    const SystemLine& GetLine(int line) const { return lines_[line]; }
    // Returns a copy; tank must be from 0 to kTanks - 1, that is 0 to 4.
    DisplayPoint GetQuantityPoint(int tank) const { return quantityPoints_[tank]; }
    // Valid for n from 0 to 3, the size of temperatures_.
    const DisplaySdValue& GetTemperature(int n) const { return temperatures_[n]; }

protected:
    virtual void RegisterInitRevision();
    virtual void RegisterUpdateRevision();
    virtual void InitTitle();
    virtual void InitWingOutline();
    virtual void InitQuantityPoints();
    virtual void InitPumps();
    virtual void InitValves();
    virtual void InitFeedLines();
    virtual void InitCollectorLines();
    virtual void InitStubLines();
    virtual void InitTextPoints();
    virtual void InitFob();
    virtual void InitFobFrame();
    virtual void InitTemperatures();
    virtual void InitFuelUsed();
    virtual void InitTransferValves();
    virtual void DrawTransferValve(int index, const unsigned char* data);
    virtual void DrawQuantities(const unsigned char* data);
    virtual void DrawPumps(const unsigned char* data);
    virtual void DrawValves(const unsigned char* data);
    virtual void DrawLines(const unsigned char* data);
    virtual void DrawFob(const unsigned char* data);
    virtual void DrawFuelUsed(const unsigned char* data);
    virtual void DrawLabels(const unsigned char* data);
    virtual void DrawTemperatures(const unsigned char* data);
    // Takes a value and status already read from the block, unlike the steps above, which are
    // handed the block itself.
    virtual void DrawTemperature(int index, float value, int status);

    void InitPumpAnchors();
    void InitValveAnchors();
    void PlacePump(int pump, double size, double centreX, double top);
    void SetLine(SystemLine& line, DisplayPoint from, DisplayPoint to, bool vertical);
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);
    void DrawFrame(const DisplayRect& frame, int width, COLORREF colour);
    DisplayPoint Design(int x, int y) const;
    int Units(double n) const;
    static int Int(const unsigned char* data, std::size_t offset);
    static float Float(const unsigned char* data, std::size_t offset);

    SdTitle title_;
    A320WingOutline wing_;
    SystemPump pumps_[kPumps];
    CDisplayValve lpValves_[2];
    CDisplayValve crossfeedValve_;
    CDisplayValve apuValve_;
    DisplaySdValue fuelUsed_[2];
    DisplaySdValue fob_;
    DisplaySdValue temperatures_[4];
    CTextBox degreeMarks_[2];
    A320FuelXfr transfers_[2];
    SystemLine lines_[kLineCount];

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws
    // Not a constant, so a derived layout can set another value before the items are placed.
    double lowerRow_ = 79.5;

    // The points are value-initialised here, so reading one before the layout gives a defined
    // value and not an indeterminate one.
    DisplayPoint pumpTops_[kPumps] = {};
    DisplayPoint lpTop_ = {};
    DisplayPoint lpBottom_ = {};
    DisplayPoint lpTops_[2] = {};
    DisplayPoint crossfeedLeft_ = {};
    DisplayPoint crossfeedRight_ = {};
    DisplayPoint crossfeedTop_ = {};
    DisplayPoint apuTop_ = {};
    DisplayPoint apuBottom_ = {};
    DisplayPoint quantityPoints_[kTanks] = {};
    DisplayPoint fuelUsedLabels_[2] = {};
    DisplayPoint engineNumbers_[2] = {};
    DisplayPoint fobLabel_ = {};
    DisplayPoint leftLabel_ = {};
    DisplayPoint rightLabel_ = {};
    DisplayPoint centreLabel_ = {};
    DisplayPoint unitPoint_ = {};
    DisplayPoint apuLabel_ = {};
    DisplayRect fobFrame_ = {};
    DisplayRect fobInner_ = {};
};
