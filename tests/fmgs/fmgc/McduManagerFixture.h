// One MCDU manager over a zeroed GenericSim block and two zeroed plan
// records, initialised as side 0 with its key record at the fits 7..9 place.
// Frame() writes the key record and runs one Update.
#pragma once

#include "fmgs/fmgc/CMcduManagement.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/BlockAccess.h"
#include "shm/McduKeyRecord.h"
#include "support/GenericSimBuilder.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

struct McduManagerTest : ::testing::Test {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RoutePageInterface> fmc = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePageInterface> secFmc = std::make_unique<RoutePageInterface>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> perf = std::make_unique<CPerformanceManager>();
    std::unique_ptr<CMcduManagement> mcdu = std::make_unique<CMcduManagement>();

    unsigned char* KeyRecord() { return shm->raw + kGsMcduKeysFits7To9; }
    unsigned char* Screen() { return shm->raw + McduScreenOffset(0); }

    void SetUp() override
    {
        mcdu->SetRoutePageInterface(fmc.get());
        mcdu->SetSecRoutePageInterface(secFmc.get());
        ASSERT_TRUE(mcdu->InitialiseMcduManager(shm.get(), route.get(), perf.get(), 0)) << mcdu->GetErrorText();
        mcdu->SetKeyRecord(0, KeyRecord());
    }

    void Frame(int key, int modeKey = 0)
    {
        WriteAt<std::int32_t>(KeyRecord(), kMcduKeyCode, key);
        WriteAt<std::int32_t>(KeyRecord(), kMcduKeyModeKey, modeKey);
        mcdu->Update();
    }

    // Shows a page by a mode key and releases the key again.
    void ShowByModeKey(int modeKey)
    {
        Frame(McduKey::kNoKey, modeKey);
        Frame(McduKey::kNoKey, 0);
    }
};
