// The FMGC top object over a zeroed GenericSim block whose database paths
// name the sample databases. Frame() runs one Update at 20 Hz.
#pragma once

#include "support/GenericSimBuilder.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/BlockAccess.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

struct DualFmcFixture : ::testing::Test {
    static constexpr double kFrameTime = 0.05;  // s

    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    std::unique_ptr<CDualFmc> fmc;

    void SetUp() override
    {
        WriteDataBasePaths(OSTREL_NAVDATA "/fixes.dat", OSTREL_NAVDATA);
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
    }

    void WriteDataBasePaths(const char* fixFile, const char* navFolder)
    {
        GenericSimBuilder(*block).SetNavDataPaths(fixFile, navFolder);
    }

    FmsInputRecord& Inputs() { return *reinterpret_cast<FmsInputRecord*>(block->raw + kGsFmsInputBlock); }

    // 0.55 s of side 0's power input: the frame that powers the model.
    static constexpr int kPowerOnFrames = 11;
    // The frames that hold the model after the last powered input frame.
    static constexpr int kPowerOffHoldFrames = 399;

    // The first frame after construction is unpowered and its reset clears
    // the power time, so it comes before the input.
    void PowerUp()
    {
        Frame();
        Inputs().mcduPower[0] = 1;
        Frames(kPowerOnFrames);
    }

    void Frame() { fmc->Update(kFrameTime); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};
