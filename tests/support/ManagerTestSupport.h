// The display manager over a zeroed GenericSim block holding the font sizes
// the settings normally give, drawing into a small picture.
#pragma once

#include "support/GenericSimBuilder.h"

#include "display/CBaseDisplay.h"
#include "units/CDisplayManager.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ManagerFixture : public ::testing::Test {
protected:
    // The block, the context over the picture, then the manager; false when
    // the manager does not start.
    bool StartManager()
    {
        block = GenericSimBuilder::NewBlock();
        GenericSimBuilder(*block).SetFontSizes();
        dc.Attach(&picture);
        ctx.SetDC(&dc, block.get());
        return manager.Initialise(trnShm.data(), block.get(), &ctx);
    }

    std::unique_ptr<GenericSimBlock> block;
    std::vector<unsigned char> trnShm = std::vector<unsigned char>(64);
    Image picture{64, 64};
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    CDisplayManager manager;
};
