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

#include <memory>

// The A330 page headers, one a page, in page-number order.
#include "ecam/pages/DisplayEng.h"

#include "ecam/pages/DisplayBleed.h"

#include "ecam/pages/DisplayCabPressure.h"

#include "ecam/pages/ElexAc.h"

#include "ecam/pages/ElexDc.h"

#include "ecam/pages/DisplayHydraulics.h"

#include "ecam/pages/DisplayCb.h"

#include "ecam/pages/DisplayApu.h"

#include "ecam/pages/DisplayCond.h"

#include "ecam/pages/DisplayDoors.h"

#include "ecam/pages/DisplayWheels.h"

#include "ecam/pages/DisplayFltCtls.h"

#include "ecam/pages/DisplayFuel.h"

#include "ecam/pages/DisplayStatus.h"

#include "ecam/pages/DisplayCruise.h"

// The A320-family page headers, in page-number order.
#include "ecam/a320/Elex.h"
#include "ecam/a320/Fuel.h"
#include "ecam/a320/Hyd.h"
#include "ecam/a320/A320_Cond.h"
#include "ecam/a320/A320Doors.h"
#include "ecam/a320/A320_SdWheels.h"
#include "ecam/a320/A320_Crz.h"
#include "ecam/a320/A320_SdBleed.h"
#include "ecam/a320/CA320SdEng.h"
#include "ecam/a320/A320_Press.h"

class DeviceContext;

// The A320-family pages, in page-number order.
struct A320FamilyPages {
    Elex elec;          // 21
    Fuel fuel;          // 22
    Hyd hyd;            // 23
    A320_Cond cond;     // 24
    A320Doors doors;    // 25
    A320_SdWheels wheels; // 26
    A320_Crz cruise;    // 28
    A320_SdBleed bleed; // 29
    CA320SdEng engine;  // 30
    A320_Press press;   // 31
};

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
    const DisplayApu& GetApuPage() const { return apu_; }
    const DisplayEng& GetEnginePage() const { return engine_; }

private:
    void DrawPage(int page, DeviceContext* dc);

    QN_Remember pageNumber_;

    // The A330 pages, held by value, in construction order.
    DisplayBleed bleed_;

    DisplayHydraulics hyd_;

    DisplayApu apu_;

    DisplayDoors doors_;

    DisplayCb cb_;

    DisplayStatus status_;

    DisplayEng engine_;

    DisplayWheels wheels_;

    DisplayFuel fuel_;

    ElexAc elecAc_;

    ElexDc elecDc_;

    DisplayCruise cruise_;

    DisplayCond cond_;

    DisplayFltCtls fltCtls_; // pages 17 and 27

    DisplayCabPressure cabPressure_;

    StandardSd strip_;
    SdTitle messageTitle_;
    // The A320-family pages follow the message title, in page-number order.
    // On the heap: the display manager, which holds two system displays, is
    // made on the stack at times.
    std::unique_ptr<A320FamilyPages> a320_;
    double waitTimer_ = 0.0;
    double scale_ = 0.0;
    DisplayRect grownArea_;
    DisplayPoint origin_;
};
