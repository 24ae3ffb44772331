// The plan-script fixture of the pages set up before flight (INIT B, FUEL PRED,
// PROG, ROUTE SELECTION, SEC INDEX, FLT PLAN SAVE, PERF CRZ and DES):
// preflight phase, the aircraft fit and weight unit, the discontinuity after
// ALPHA cleared and INIT B opened.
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
#include <cstdlib>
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

    void OpenInitB()
    {
        Press("INIT");
        Press("KEY-16");  // the pages take key 16 as NEXT PAGE
        ASSERT_EQ(Page(), McduPageId::kInitB) << h.Dump(0);
    }

    // LFBD, ALPHA, LFBI on the fit (weights in kilograms) with the ZFW pair
    // typed on INIT B and 20.0 of block fuel, then in cruise, the clock at
    // 12:00 from the start. Predicted, the plan has FL100 and cost index 80 too.
    void CruiseOverThePlan(std::int32_t fit, const char* zfw, bool predicted = false)
    {
        h.SetInput("time-of-day", 12 * 3600);
        SetFit(fit, true);
        BuildPlan();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        // The cruise level and cost index complete the plan, or nothing is predicted.
        if (predicted) {
            Press("INIT");
            Enter("FL100", "L6");
            Enter("80", "L5");
        }
        ASSERT_NO_FATAL_FAILURE(OpenInitB());
        Enter(zfw, "R1");
        Enter("20.0", "R2");
        h.SetInput("on-ground", 0);
        h.SetInput("phase-of-flight", 4);
        h.SetInput("fuel-flow", 3000);
        h.Step(40);
    }

    // The destination's time and EFOB (tonnes) on the DEST line of F-PLN,
    // which is left shown.
    struct Destination {
        std::string time;
        double efob;
    };
    Destination FplnDestination()
    {
        Press("F-PLN", 4);
        const std::string line = h.DataLine(0, 5);  // "LFBI    hh:mm  dddNM efob"
        EXPECT_EQ(line.substr(0, 8), "LFBI    ") << h.Dump(0);
        EXPECT_EQ(line[10], ':') << "a predicted time\n" << h.Dump(0);
        return {line.substr(8, 5), std::atof(line.substr(20).c_str())};
    }
};
