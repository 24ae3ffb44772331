// The engine part of the A330 engine/warning display: EPR or N1 and EGT
// dials, N2 or N3 and fuel flow, the thrust-limit block, fuel on board, the
// flap/slat indication and the IDLE and ALPHA FLOOR texts, all drawn from the
// E/WD engine record on each draw. Engine types: 0 EPR engines with N3, 1 N1
// engines, 2 EPR engines without N3; any other value draws as type 1. The
// E/WD unit and the ND unit's engine page own one each.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayEpr.h"
#include "ecam/items/DisplayEprFf.h"
#include "ecam/items/DisplayFf.h"
#include "ecam/items/DisplayN1Data.h"
#include "ecam/items/DisplayN2.h"
#include "ecam/items/DisplayN3.h"
#include "ecam/pages/EgtDial.h"
#include "ecam/pages/EwdCenter.h"
#include "ecam/pages/FlapSlatDisplay.h"
#include "shm/EwdEngineRecord.h"

class EngineDisplay : public CBaseDisplayHead {
public:
    // IDLE follows the flashing phase for this many frames after it comes on.
    static constexpr int kIdleFlashFrames = 600;
    // Largest distance of the unit's corners from the picture origin, pixels.
    static constexpr int kMaxCoordinate = 1 << 20;

    // Text anchor points in pixels, from the layout record.
    struct Anchors {
        DisplayPoint n1Limit;
        DisplayPoint n1ModeText;
        DisplayPoint eprModeText;
        DisplayPoint eprLimit;
        DisplayPoint n1Percent;
        DisplayPoint eprPercent;
        DisplayPoint n1Flex;
        DisplayPoint n1FlexDegree;
        DisplayPoint eprFlex;
        DisplayPoint eprFlexDegree;
        DisplayPoint fobValue;
        DisplayPoint fobUnit;
        DisplayPoint fobLabel;
        DisplayPoint idle;
        DisplayPoint alphaFloor;
        DisplayRect n1ModeBox;
        DisplayRect n1ModeBand;
        DisplayPoint n1ModeLabel;
    };

    EngineDisplay();
    ~EngineDisplay();
    EngineDisplay(const EngineDisplay&) = delete;
    EngineDisplay& operator=(const EngineDisplay&) = delete;

    void RegisterRevisions();
    void SetLayout(const UnitAreaRecord& record);
    // Draws nothing until SetLayout has run; the second record is not read.
    void Update(const EwdEngineRecord* record, const void* unused = nullptr);

    bool IsLaidOut() const { return laidOut_; }
    bool IsEprLayout() const { return eprLayout_; }
    int GetIdleMark() const { return idleMark_; }
    const Anchors& GetAnchors() const { return anchors_; }
    const FlapSlatDisplay& GetFlapSlat() const { return flapSlat_; }
    const EgtDial& GetEgtDial(bool eprLayout, int engine) const
    {
        return eprLayout ? egtEpr_[engine & 1] : egtN1_[engine & 1];
    }

private:
    void DrawEprDial(const EwdEngineRecord& r, int n);
    void DrawN1Dial(const EwdEngineRecord& r, int n, bool availEnabled);
    void DrawEgtDial(const EwdEngineRecord& r, int n);
    void DrawFuelFlow(const EwdEngineRecord& r, int n);
    void DrawFlapSlat(const EwdEngineRecord& r);
    void DrawN1ThrustLimit(const EwdEngineRecord& r);
    void DrawEprThrustLimit(const EwdEngineRecord& r);
    void DrawFlex(const EwdEngineRecord& r, DisplayPoint value, DisplayPoint degree);
    void DrawFuelOnBoard(const EwdEngineRecord& r);
    void DrawIdle(const EwdEngineRecord& r);
    void DrawAlphaFloor(const EwdEngineRecord& r);
    void Text(DisplayPoint at, const char* text, COLORREF colour, short flags);

    EwdCenter centre1_;
    EwdCenter centre2_;
    DisplayN1Data n1N1_[2];
    DisplayN1Data n1Epr_[2];
    EgtDial egtN1_[2];
    EgtDial egtEpr_[2];
    FlapSlatDisplay flapSlat_;
    DisplayN2 n2_[2];
    DisplayFf fuelFlow_[2];
    DisplayEpr epr_[2];
    DisplayN3 sideValues1_[2];
    DisplayN3 sideValues2_[2];
    DisplayEprFf eprFuelFlow_[2];

    bool laidOut_ = false;
    bool eprLayout_ = false;
    int idleMark_ = 0;
    Anchors anchors_;
};
