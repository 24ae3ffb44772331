// A host process that holds both the displays and the flight-management
// library hands its top object to the data screen, whose take-off page then
// reads the real object's runway.
#include "support/ManagerTestSupport.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class DataScreenWithFmcTest : public ManagerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartManager()); }

    void Paint() { manager.Draw(kDataScreenView, &dc); }
    std::string Line(int n) const
    {
        const char* line = TextAt(block->raw, DataScreenLineAt(n));
        return std::string(line, strnlen(line, kGsDataScreenLineSize));
    }

    // Shows the data screen (row 8) and nothing else.
    static constexpr DisplayRect kDataScreenView = {840, 2450, 1040, 2600};
};

TEST_F(DataScreenWithFmcTest, TakeOffPageReadsTheTopObjectsRunway)
{
    Paint();
    EXPECT_EQ(Line(2), "RNWY ... xxxx");
    // The model over the same block: no departure runway chosen yet.
    auto fmc = std::make_unique<CDualFmc>(block.get(), 0);
    manager.SetDataScreenOption(fmc.get());
    Paint();
    EXPECT_EQ(Line(2), "RNWY ... ----");
    EXPECT_EQ(Line(3), "LENGTH ... 0m");
    manager.SetDataScreenOption(nullptr);
    Paint();
    EXPECT_EQ(Line(2), "RNWY ... xxxx");
}

}  // namespace
