// The engine/warning display: engine items in the upper part, the ECAM
// message area of two columns in the lower part.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "ecam/a320/A320EngDisplay.h"
#include "ecam/a320/A320EngLim.h"
#include "ecam/a320/A320Flap.h"
#include "ecam/a320/A320Fob.h"
#include "ecam/a320/A320FuelFlow.h"
#include "ecam/pages/EngineDisplay.h"
#include "shm/EwdEngineRecord.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayEcam.h"

class DeviceContext;
struct EcamMessageBlock;

class CEwd : public CBaseDisplayHead {
public:
    CEwd();
    ~CEwd();
    CEwd(const CEwd&) = delete;
    CEwd& operator=(const CEwd&) = delete;

    static void RegisterRevisions();

    bool Initialise(const UnitAreaRecord& record);
    // Fits 10 to 13 draw the A320-family engine items, any other the A330 display.
    void SetAircraftFit(int fit);
    void Update(const EwdEngineRecord* record, const EcamMessageBlock* block1, const EcamMessageBlock* block2,
                DeviceContext* dc);

    bool IsInitialised() const { return initialised_ != 0; }
    bool IsA320Family() const { return a320Family_ != 0; }
    int GetAircraftFit() const { return fit_; }
    // Set: the left column takes block 1 on this draw; clear: the right takes block 2.
    bool GetColumnToggle() const { return columnToggle_ != 0; }
    const DisplayRect& GetGrownArea() const { return grownArea_; }
    const DisplayEcam& GetMessageArea() const { return messageArea_; }
    const EngineDisplay& GetEngineDisplay() const { return engineDisplay_; }
    const A320EngDisplay& GetA320EngDisplay() const { return a320Display_; }
    const A320Flap& GetA320Flap() const { return a320Flap_; }

private:
    void DrawA320Family(const EwdEngineRecord& record);

    DisplayEcam messageArea_;
    EngineDisplay engineDisplay_;
    A320EngDisplay a320Display_;
    A320FuelFlow a320FuelFlow_;
    A320Fob a320Fob_;
    A320EngLim a320EngLim_;
    A320Flap a320Flap_;
    unsigned char initialised_ = 0;
    int fit_ = 0;
    unsigned char a320Family_ = 1;
    unsigned char columnToggle_ = 0;
    // The tick of the last draw that handed a column over; -1 before the first.
    int lastMessageTick_ = -1;
    DisplayRect grownArea_;
    DisplayPoint origin_;
    double scale_ = 0.0;
};
