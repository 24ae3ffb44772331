// The ECAM system display: shows the page whose number the host writes into
// the SD control block, with the permanent data strip below it, and "PLEASE
// WAIT" for one draw after every page change.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "shm/SdControlBlock.h"
#include "display/UnitRecords.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/StandardSd.h"
#include "foundation/QN_Remember.h"

class DeviceContext;

class CSystemDisplay : public CBaseDisplayHead {
public:
    static constexpr double kWaitTime = 0.2;
    static constexpr double kWaitStep = 0.1;
    static constexpr int kFirstPage = 6;
    static constexpr int kLastPage = 31;

    CSystemDisplay();
    ~CSystemDisplay();
    CSystemDisplay(const CSystemDisplay&) = delete;
    CSystemDisplay& operator=(const CSystemDisplay&) = delete;

    // Once per run, whichever unit asks first.
    void RegisterRevisions();

    bool Initialise(const UnitAreaRecord& record);
    void Update(const SdControlBlock* block, DeviceContext* dc);

    double GetWaitTimer() const { return waitTimer_; }
    const DisplayRect& GetGrownArea() const { return grownArea_; }
    const StandardSd& GetStrip() const { return strip_; }
    const SdTitle& GetMessageTitle() const { return messageTitle_; }

private:
    void DrawPage(int page, DeviceContext* dc);

    QN_Remember pageNumber_;
    StandardSd strip_;
    SdTitle messageTitle_;
    double waitTimer_ = 0.0;
    double scale_ = 0.0;
    DisplayRect grownArea_;
    DisplayPoint origin_;
};
