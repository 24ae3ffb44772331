#include "shm/PanelBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Block {
    std::size_t offset;
    std::size_t size;
};

TEST(PanelBlocks, OutputsAndInputsTileTheirSpansWithoutGaps)
{
    std::vector<Block> outputs = {
        {kLndGearOutput, kLndGearOutputSize},
        {kFcuOutput, kFcuOutputSize},
        {kEfisCtlOutput, kEfisCtlOutputSize},
        {kEfisCtlOutput + 36, kEfisCtlOutputSize},
        {kGlareShieldOutput, kGlareShieldOutputSize},
        {kGlareShieldOutput + 8, kGlareShieldOutputSize},
        {kClockOutput, kClockOutputSize},
        {kEfisDmcOutput, kEfisDmcOutputSize},
        {kEfisDmcOutput + 8, kEfisDmcOutputSize},
        {kDataScreenOutput, kDataScreenOutputSize},
    };
    std::vector<Block> inputs = {
        {kLndGearInput, kLndGearInputSize},
        {kEfisCtlInput, kEfisCtlInputSize},
        {kEfisCtlInput + 18, kEfisCtlInputSize},
        {kGlareShieldInput, kGlareShieldInputSize},
        {kGlareShieldInput + 15, kGlareShieldInputSize},
        {kClockInput, kClockInputSize},
        {kFcuInput, kFcuInputSize},
        {kEfisDmcInput, kEfisDmcInputSize},
        {kEfisDmcInput + 2, kEfisDmcInputSize},
    };
    auto checkTiling = [](std::vector<Block> blocks, std::size_t first, std::size_t last) {
        std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.offset < b.offset; });
        std::size_t next = first;
        for (const Block& b : blocks) {
            EXPECT_EQ(b.offset, next);
            next = b.offset + b.size;
        }
        EXPECT_EQ(next, last + 1);
    };
    checkTiling(outputs, 75020, 75222);
    checkTiling(inputs, 74400, 74603);
}

TEST(PanelBlocks, FitsChooseTheFirstOrSecondSetAndOthersHaveNone)
{
    struct Case {
        int fit;
        bool accepted;
        std::size_t output;
        std::size_t input;
    };
    const Case cases[] = {
        {-1, false, 0, 0},         {0, false, 0, 0},          {6, false, 0, 0},
        {7, true, 75036, 74508},   {8, true, 75036, 74508},   {9, true, 75036, 74508},
        {10, true, 127220, 126708}, {11, true, 127220, 126708}, {13, true, 127220, 126708},
        {14, false, 0, 0},         {100, false, 0, 0},
    };
    for (const Case& c : cases) {
        PanelBlockPlace place{1, 2, false};
        EXPECT_EQ(PanelBlocksForFit(c.fit, kFcuOutput, kFcuInput, place), c.accepted) << c.fit;
        if (c.accepted) {
            EXPECT_EQ(place.output, c.output) << c.fit;
            EXPECT_EQ(place.input, c.input) << c.fit;
            EXPECT_EQ(place.secondSet, c.fit >= 10) << c.fit;
        } else {
            EXPECT_EQ(place.output, 1u) << c.fit;
            EXPECT_EQ(place.input, 2u) << c.fit;
        }
    }
}

TEST(PanelBlocks, SecondSetShiftsOutputsAndInputsByTheirOwnAmounts)
{
    PanelBlockPlace place;
    ASSERT_TRUE(PanelBlocksForFit(12, kLndGearOutput, kLndGearInput, place));
    EXPECT_EQ(place.output, 75020u + 52184u);
    EXPECT_EQ(place.input, 74400u + 52200u);
    ASSERT_TRUE(PanelBlocksForFit(12, kEfisDmcOutput + 8, kEfisDmcInput + 2, place));
    EXPECT_EQ(place.output, 75212u + 52184u);
    EXPECT_EQ(place.input, 74602u + 52200u);
}

}  // namespace
