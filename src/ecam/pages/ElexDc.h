// The ELEC DC system page: the three batteries, the four TRs with their AC
// inputs, the DC bus bars, the static-inverter marker and the flow lines
// that the host's contactor word lights.
#pragma once

#include "ecam/items/ElexBus.h"
#include "ecam/items/SdBattery.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

// Owns all items of the page by value and addresses them through the enums, whose last entries
// size the arrays. The owner calls Initialise to fix positions and then Update for each picture;
// the private Init and Update methods are the steps of those two calls. Drawing relies on the
// positions and on at_, which keeps the context and the host data.
class ElexDc {
public:
    enum Battery { kBat1, kBat2, kApuBattery, kBatteryCount };
    // TR boxes from the left.
    enum TrBox { kTr1Box, kEssTrBox, kTr2Box, kApuTrBox, kTrCount };
    enum Bus { kDc1, kDc2, kDcEss, kDcBat, kDcApu, kBusCount };
    // The first eight values, up to kBat2Lower, are filled by position from a table of percentages
    // and must keep its order. Those after them are set by name from the edges of bars and boxes.
    enum Line {
        kTr1Line,
        kEssTrLine,
        kTr2Line,
        kBat1Upper,
        kBat2Upper,
        kApuBatteryLine,
        kBat1Lower,
        kBat2Lower,
        kDc1Riser,
        kDc1Link,
        kDc2Riser,
        kDc2Link,
        kDcEssLink,
        kApuTrRiser,
        kLineCount
    };

    ElexDc();
    ~ElexDc();
    ElexDc(const ElexDc&) = delete;
    ElexDc& operator=(const ElexDc&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // What Initialise placed, for the owner's tests.
    const SystemLine& GetLine(int line) const { return lines_[line < 0 || line >= kLineCount ? 0 : line]; }
    // An index outside the enum falls back to entry 0, so GetBus(7) returns the DC 1 bar instead
    // of reading past the array.
    const ElexBus& GetBus(int bus) const { return buses_[bus < 0 || bus >= kBusCount ? 0 : bus]; }
    const SdBattery& GetTrBox(int box) const { return trBoxes_[box < 0 || box >= kTrCount ? 0 : box]; }
    DisplayPoint GetEssShedPoint() const { return essShedPoint_; }
    DisplayPoint GetLandRecoveryPoint() const { return landRecoveryPoint_; }

private:
    void InitTitle();
    void InitBatteries();
    void InitBuses();
    void InitTrBoxes();
    void InitAcInputTriangles();
    void InitLines();
    void InitStatInvTriangle();
    void SetPixelLine(int line, bool vertical, int x1, int y1, int x2, int y2);

    void UpdateBatteries();
    void UpdateContactorLines();
    void UpdateBuses();
    void DrawEssShed();
    void DrawLandRecovery();
    void UpdateTrBoxes();
    void UpdateAcInputTriangles();
    void UpdateStatInvTriangle();

    bool Flag(std::size_t offset) const { return at_.Flag(offset); }
    void DrawText(DisplayPoint at, const char* text, COLORREF colour);

    SdPagePlacement at_;
    SdTitle title_;
    SdBattery batteries_[kBatteryCount];
    SdBattery trBoxes_[kTrCount];
    ElexBus buses_[kBusCount];
    SystemLine lines_[kLineCount];
    // Shares its index with trBoxes_: triangle i is the AC input of box i.
    SystemTriangle acInputs_[kTrCount];
    SystemTriangle statInvTriangle_;
    DisplayPoint essShedPoint_;
    DisplayPoint landRecoveryPoint_;
};
