// The engine part of the A320-family engine/warning display: EPR or N1 and
// EGT dials on two engine columns, N2 and, for engine type 5, fuel flow, and
// the IDLE and ALPHA FLOOR texts. Engine types 4, 5 and 6; any other value
// draws as type 4. The E/WD unit draws the thrust limit, fuel flow of type
// 4, fuel on board and flaps with its own items after this display.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayEpr.h"
#include "ecam/items/DisplayFf.h"
#include "ecam/items/DisplayN1Data.h"
#include "ecam/items/DisplayN2.h"
#include "ecam/items/DisplayN3.h"
#include "ecam/pages/EgtDial.h"
#include "ecam/pages/EwdCenter.h"
#include "shm/EwdEngineRecord.h"

class A320EngDisplay : public CBaseDisplayHead {
public:
    // IDLE follows the flashing phase for this many frames after it comes on.
    static constexpr int kIdleFlashFrames = 600;

    A320EngDisplay();
    ~A320EngDisplay();
    A320EngDisplay(const A320EngDisplay&) = delete;
    A320EngDisplay& operator=(const A320EngDisplay&) = delete;

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    // Draws nothing until Initialise has run.
    void Update(const EwdEngineRecord& record);

    bool IsInitialised() const { return initialised_; }
    // Set for every engine type but 5: the EPR layout's N1 and EGT dials.
    bool IsEprLayout() const { return eprLayout_; }
    int GetIdleMark() const { return idleMark_; }
    DisplayPoint GetIdlePoint() const { return idlePoint_; }
    DisplayPoint GetAlphaFloorPoint() const { return alphaFloorPoint_; }
    const EgtDial& GetEgtDial(bool eprLayout, int engine) const
    {
        return eprLayout ? egtB_[engine & 1] : egtA_[engine & 1];
    }
    const DisplayN1Data& GetN1Dial(bool eprLayout, int engine) const
    {
        return eprLayout ? n1Lower_[engine & 1] : n1Upper_[engine & 1];
    }
    const DisplayEpr& GetEprDial(int engine) const { return epr_[engine & 1]; }

private:
    void DrawEprDial(const EwdEngineRecord& r, int n);
    void DrawN1Dial(const EwdEngineRecord& r, int n, bool indications);
    void DrawEgtDial(const EwdEngineRecord& r, int n);
    // ALPHA FLOOR, else IDLE: by the N1 threshold for types 5 and 6 (idle
    // below it plus one), by the host's flag for the others (threshold < 0).
    void DrawIdleOrAlphaFloor(const EwdEngineRecord& r, double n1Threshold);

    EwdCenter centre1_;
    EwdCenter centre2_;
    DisplayEpr epr_[2];
    DisplayN1Data n1Upper_[2];
    DisplayN1Data n1Lower_[2];
    EgtDial egtA_[2];
    EgtDial egtB_[2];
    DisplayN2 n2A_[2];
    DisplayN2 n2B_[2];
    DisplayFf fuelFlow_[2];
    DisplayN3 sideValues_[2];

    double engine1Column_ = 0.0;
    double engine2Column_ = 0.0;
    double centreColumn_ = 0.0;
    DisplayPoint idlePoint_;
    DisplayPoint alphaFloorPoint_;
    bool eprLayout_ = false;
    int idleMark_ = 0;
    bool initialised_ = false;
};
