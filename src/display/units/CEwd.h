// The engine/warning display: engine items in the upper part, the ECAM
// message area of two columns in the lower part.
#pragma once

#include "display/CBaseDisplayHead.h"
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

private:
    DisplayEcam messageArea_;
    EngineDisplay engineDisplay_;
    unsigned char initialised_ = 0;
    int fit_ = 0;
    unsigned char a320Family_ = 1;
    unsigned char columnToggle_ = 0;
    DisplayRect grownArea_;
    DisplayPoint origin_;
    double scale_ = 0.0;
};
