// The plan-script fixture of the pages set up before flight (INIT B, FUEL PRED,
// PROG, ROUTE SELECTION, SEC INDEX, FLT PLAN SAVE): preflight phase, the
// aircraft fit and weight unit, the discontinuity after ALPHA cleared and INIT B
// opened.
#pragma once

#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"
#include "foundation/BlockAccess.h"
#include "navdb/CFltPlanAccess.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

struct PreflightPlanScript : McduPlanScript {
    void SetUp() override
    {
        McduPlanScript::SetUp();
        h.SetInput("phase-of-flight", 1);
    }

    // The aircraft fit and the weight unit the host sets from its options.
    void SetHostOptions(std::int32_t fit, bool kilograms)
    {
        WriteAt<std::int32_t>(h.Raw(), kGsAircraftOption, fit);
        h.Raw()[kGsUnitsOption] = kilograms ? 1 : 0;
        h.Step(2);
    }
    // The same fit selected in the model too.
    void SetFit(std::int32_t fit, bool kilograms)
    {
        h.SelectAircraftFit(fit);
        SetHostOptions(fit, kilograms);
    }

    // CLR on the discontinuity after ALPHA: LFBD, ALPHA, LFBI.
    void ClearDiscontinuity()
    {
        Press("F-PLN");
        Press("CLR-B");
        Enter("CLR", "L3");
        h.Step(20);
        ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), "LFBI") << h.Dump(0);
        ClearMessage();
    }
    void OpenInitB()
    {
        Press("INIT");
        Press("KEY-16");  // the pages take key 16 as NEXT PAGE
        ASSERT_EQ(Page(), McduPageId::kInitB) << h.Dump(0);
    }
};
