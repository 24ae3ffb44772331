// The A330 FUEL system-display page: tanks and their quantities, pumps and
// feed lines, engine feed and crossfeed valves, transfers, fuel used and on
// board, the APU feed and jettison. Quantities are drawn in kilograms.
#pragma once

#include "display/CDisplayValve.h"
#include "display/UnitRecords.h"
#include "ecam/pages/SdPagePlacement.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/FuelOutline.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/SystemPump.h"

#include <cstddef>
#include <memory>

class CBaseDisplay;

// Holds the page's items and their layout between draws. Initialise must run before Update, which
// draws nothing while context_ is null. Initialise settles positions; Update reads the data block
// afresh each time, apart from the crossfeed state it may carry over.
class DisplayFuel {
public:
    static constexpr int kPumps = 8;
    static constexpr int kValves = 8; // the first four are shown
    // Sizes both the tank points and the loop over tank records, so the two must stay in step.
    static constexpr int kTanks = 8;

    DisplayFuel();
    ~DisplayFuel();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    // 1: green line, 7, 8, 10: amber line; 0 for no line.
    static COLORREF PumpLineColour(int status);

    // The state chosen by the last UpdateValves. n must be 0 to 3, as only the shown valves have a
    // state and nothing checks the index.
    int GetValveState(int n) const { return valveState_[n]; }
    DisplayPoint GetTankPoint(int n) const { return tankPoints_[n]; }
    DisplayPoint GetSecondaryPoint(int n) const { return secondaryPoints_[n]; }

    // Lines by name, in the order of lines_.
    enum Line {
        // For most pairs 0 is the left side and 1 the right, but J0 to J3 are four separate
        // transfer lines. The names index lines_, and kLineCount sizes it, so it has to stay last.
        kA0, kA1, kB0, kB1, kC0, kC1, kH0, kH1, kI0, kI1, kF0, kF1, kD, kE, kM, kG0, kG1, kL0, kL1,
        kN, kJ0, kJ1, kJ2, kJ3, kK, kJet0, kJet1, kLineCount
    };
    const SystemLine& GetLine(Line line) const { return lines_[line]; }

private:
    // Indexes triangles_ in the same way, with kTriCount last as the array's size.
    enum Triangle { kTriA, kTriB0, kTriB1, kTriC0, kTriC1, kTriD0, kTriD1, kTriE0, kTriE1, kTriF, kTriJ0, kTriJ1, kTriCount };

    void InitTitle();
    void InitOutline();
    void InitCentreArrows();
    void InitPumps();
    void InitValves();
    void InitFeedLines();
    void InitFuelUsed();
    void InitTransferLines();
    void InitFob();
    void InitPumpMap();
    void InitSideArrows();
    void InitApu();
    void InitSecondaryValues();
    void InitJettison();
    void InitTextPoints();

    void UpdatePumps();
    void UpdateValves();
    void UpdateTankValues();
    void UpdateFeedLines();
    void UpdateApu();
    void UpdateFuelUsed();
    void UpdateFob();
    void UpdateSecondaryValues();
    void UpdateSideArrows();
    void UpdateTransfer();
    void UpdateCentreArrows();
    void UpdateJettison();
    void DrawJettison(int side, bool fault);

    DisplayPoint Design(int x, int y) const;
    void SetLine(Line line, DisplayPoint from, DisplayPoint to, bool vertical);
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);
    void DrawSecondary(DisplayPoint at, double value);
    // Takes the pump's index on the page, not its place in the data block; pumpMap_ converts one
    // to the other.
    int PumpStatus(int pump) const;
    bool Flag(std::size_t offset) const;
    int Int(std::size_t offset) const;
    float Float(std::size_t offset) const;

    SdTitle title_;
    FuelOutline outline_;
    std::unique_ptr<SystemPump> pumps_[kPumps];
    std::unique_ptr<CDisplayValve> valves_[kValves];
    // Written by UpdateValves and read later in the same draw by UpdateFeedLines and
    // UpdateTransfer. It is a member because the crossfeed entry must survive a code that
    // UpdateValves does not know.
    int valveState_[4] = {};
    SystemLine lines_[kLineCount];
    SystemTriangle triangles_[kTriCount];
    SystemBox lowerTank_;
    DisplaySdValue fuelUsed_[3];
    DisplaySdValue fob_;

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws

    // All zero until InitPumpMap runs, which would make every pump read the first status.
    int pumpMap_[kPumps] = {};
    DisplayPoint tankPoints_[kTanks] = {};
    DisplayPoint enginePoints_[2] = {};
    DisplayPoint usedUnitPoint_ = {};
    DisplayPoint usedLabelPoint_ = {};
    DisplayPoint fobLabelPoint_ = {};
    DisplayPoint fobUnitPoint_ = {};
    DisplayPoint secondaryPoints_[3] = {};
    DisplayPoint averagePoint_ = {};
    DisplayPoint apuPoint_ = {};
    DisplayPoint jettisonPoints_[2] = {};
    // Kept at layout time and painted over before a transfer's triangles are drawn.
    DisplayRect blanking_[4] = {}; // triB0, triB1, triC0, triC1
};
