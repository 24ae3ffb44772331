#include "DualFmcFixture.h"

#include "shm/McduScreenBlock.h"

#include <string>

// Reaches the top object's own state for the checks below.
class DualFmcTest : public DualFmcFixture {
protected:
    RoutePageInterface& Active() { return fmc->fmcData; }
    RoutePageInterface& Secondary() { return fmc->secFmcData; }
    const unsigned char* KeyRecord(int side) const { return fmc->keyRecord[side]; }
    double VmoKt() const { return fmc->vmoKt; }
    int FrameCounter() const { return fmc->frameCounter; }
};

namespace {

TEST_F(DualFmcTest, ConstructionOverTheSampleDatabasesLeavesAnInitialisedEmptyModel)
{
    EXPECT_TRUE(fmc->IsInitialised()) << fmc->GetErrorText();
    EXPECT_EQ(fmc->GetWayPointCount(), 0);
    EXPECT_EQ(fmc->CopyWayPoint(0), nullptr);
    EXPECT_EQ(fmc->GetFromLatitude(), 0.0);
    EXPECT_EQ(fmc->GetMcdu1PageId(), 0);
    EXPECT_EQ(FrameCounter(), 0);

    // Both plan records hold the 1500 ft altitudes and nothing else of theirs.
    for (RoutePageInterface* record : {&Active(), &Secondary()}) {
        EXPECT_DOUBLE_EQ(record->goAroundThrustReductionAltitude, 457.2);
        EXPECT_DOUBLE_EQ(record->goAroundAccelerationAltitude, 457.2);
        EXPECT_DOUBLE_EQ(record->goAroundValue, 457.2);
        EXPECT_DOUBLE_EQ(record->thrustReductionAltitudeEntry, 457.2);
        EXPECT_DOUBLE_EQ(record->accelerationAltitudeEntry, 457.2);
        EXPECT_DOUBLE_EQ(record->engineOutAccelAltitudeEntry, 457.2);
    }

    // Fit 8: the A330 key records and speed limits.
    EXPECT_EQ(KeyRecord(0), block->raw + 75524);
    EXPECT_EQ(KeyRecord(1), block->raw + 75612);
    EXPECT_DOUBLE_EQ(VmoKt(), 330.0);

    const std::size_t slot = kGsInitMessageTable + 27 * kGsInitMessageSlotSize;
    EXPECT_STREQ(TextAt(block->raw, slot + kInitMessageSource), "CDualFmc::CDualFmc");
    EXPECT_STREQ(TextAt(block->raw, slot + kInitMessageText), "Instansaited Fmc Model QN-P-0001-02-7038");
}

TEST_F(DualFmcTest, ConstructionClearsSideZeroScreenButItsReservedHead)
{
    block = std::make_unique<GenericSimBlock>();
    std::memset(block->raw + kGsMcduScreens, 0x5a, 2 * kMcduScreenBlockSize);
    WriteDataBasePaths(OSTREL_NAVDATA "/fixes.dat", OSTREL_NAVDATA);
    fmc = std::make_unique<CDualFmc>(block.get(), 0);

    const unsigned char* screen = block->raw + kGsMcduScreens;
    for (std::size_t i = 0; i < kMcduScreenWords; ++i)
        EXPECT_EQ(screen[i], 0x5a) << i;
    for (std::size_t i = kMcduScreenWords; i < kMcduScreenBlockSize; ++i)
        ASSERT_EQ(screen[i], 0) << i;
    EXPECT_EQ(screen[kMcduScreenBlockSize], 0x5a) << "side 1 is left alone";
}

// The databases are the program's once read, so a missing block is the
// failure a test can give.
TEST_F(DualFmcTest, WithoutABlockConstructionReportsTheFailureAndRunsToTheEnd)
{
    fmc = std::make_unique<CDualFmc>(nullptr, 0);
    EXPECT_FALSE(fmc->IsInitialised());
    EXPECT_NE(std::string(fmc->GetErrorText()).find("Shared Memory pointer is NULL"), std::string::npos)
        << fmc->GetErrorText();
    EXPECT_DOUBLE_EQ(VmoKt(), 330.0) << "the fit is still selected";
    Frames(3);
    EXPECT_EQ(FrameCounter(), 0) << "no block, no frame";
}

}  // namespace
