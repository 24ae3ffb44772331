// IRS MONITOR and the IRS data page: choosing an IRS, NEXT IRS, the values
// of a navigating IRS, dashes while aligning, and the freeze.
#include "fmgs/mcdu/pages/IrsMonPage.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "fmgs/mcdu/pages/IrsPage.h"

#include "SensorPageFixture.h"

#include <string>

namespace {

using namespace McduKey;

// Runs the two IRS pages frame by frame against one shared-memory block and checks their text
// lines and the page id that each key press returns. The pages are tied together by fmc->irsIndex:
// a key on the monitor sets it, and the data page reads it and steps it with 6R. Where a key
// changes the display, the tests draw one more frame before they read the lines.
constexpr int kMon = McduPageId::kIrsMonitor;
constexpr int kIrs = McduPageId::kIrsData;

struct IrsPageTest : SensorPageFixture {
    CIrsMonPage monitor;
    CIrsPage irs;

    void SetUp() override
    {
        SensorPageFixture::SetUp();
        ASSERT_TRUE(monitor.Initialise(shm.get(), Links(0)));
        ASSERT_TRUE(irs.Initialise(shm.get(), Links(0)));
        SetFms(45.0, 5.0, 10 * 3600);
    }
};

TEST_F(IrsPageTest, MonitorKeysChooseTheIrsAndOpenItsPage)
{
    Enter(monitor, kMon);
    EXPECT_EQ(Title(), "       IRS MONITOR       ");
    EXPECT_EQ(Data(0).substr(0, 7), "< IRS 1");
    EXPECT_EQ(Data(2).substr(0, 7), "< IRS 3");
    // Keys count from 1 and the index from 0, so key 3 must store 2. Going downwards, each later
    // press has to change the index left by the one before.
    for (int key : {3, 2, 1}) {
        EXPECT_EQ(Press(monitor, kMon, key), kIrs) << key;
        EXPECT_EQ(fmc->irsIndex, key - 1);
    }
    EXPECT_EQ(Press(monitor, kMon, kL4), kMon);
}

TEST_F(IrsPageTest, NextIrsStepsRoundAndTheTitleFollows)
{
    Enter(irs, kIrs);
    EXPECT_EQ(Title(), "          IRS L          ");
    // The titles follow the index order 0 L, 1 R, 2 C, so the third press has to wrap from 2 back
    // to 0.
    const char* titles[] = {"          IRS R          ", "          IRS C          ", "          IRS L          "};
    for (const char* title : titles) {
        Press(irs, kIrs, kR6);
        Frame(irs, kIrs);
        EXPECT_EQ(Title(), title);
    }
    EXPECT_EQ(fmc->irsIndex, 0);
    fmc->irsIndex = 7;  // out of range in the shared record: shown as IRS 1
    Frame(irs, kIrs);
    EXPECT_EQ(Title(), "          IRS L          ");
}

TEST_F(IrsPageTest, ValuesOfANavigatingIrsAndDashesWhileAligning)
{
    SetIrs(1, 45.1, 5.2, -90.0f, -90.5f, 250.0f);
    fmc->irsIndex = 1;
    Enter(irs, kIrs);
    // 0.1 degree is 6.0 minutes, so a latitude of 45.1 reads 4506.0.
    EXPECT_EQ(Data(0).substr(0, 6), "4506.0");
    EXPECT_EQ(Data(1).substr(0, 3), "269");  // -90.5 is 269.5, truncated
    EXPECT_EQ(Data(1).substr(21, 3), "485");  // 250 m/s in knots, truncated
    EXPECT_EQ(Data(2).substr(0, 3), "270");
    EXPECT_EQ(Data(2).substr(21, 3), "270");  // MHDG shows the true heading
    // Matches the 45.0 that SetUp gave to SetFms, not the 45.1 of the IRS itself.
    EXPECT_EQ(Data(4).substr(0, 6), "4500.0");
    EXPECT_EQ(Data(5).substr(0, 7), "{FREEZE");

    // The record is read, changed in one field and written back, so the dashes come from the
    // aligning flag alone while the position and speed stay as they were.
    FmsIrsFullRecord aligning = Read(1);
    aligning.aligning = 1;
    Write(1, aligning);
    Frame(irs, kIrs);
    EXPECT_EQ(Data(0).substr(0, 7), "------ ");
    EXPECT_EQ(Data(1), "---                  --- ");
    EXPECT_EQ(Data(2), "---                  --- ");
    EXPECT_EQ(Data(4).substr(0, 7), "------ ");
    EXPECT_EQ(Data(5).substr(0, 7), "{FREEZE");
}

TEST_F(IrsPageTest, FreezeHasNoUnfreezeButEndsOnReentry)
{
    SetIrs(0, 45.1, 5.2, 10.0f, 10.0f, 100.0f);
    Enter(irs, kIrs);
    Press(irs, kIrs, kL6);
    Frame(irs, kIrs);
    EXPECT_TRUE(irs.IsFrozen());
    // The time is the 10 * 3600 seconds given to SetFms, frozen as 1000.
    EXPECT_EQ(Title(), "      IRS L  AT 1000     ");
    EXPECT_EQ(Data(5), "               NEXT IRS> ");  // no freeze prompt
    SetIrs(0, 46.0, 5.2, 20.0f, 20.0f, 100.0f);
    Press(irs, kIrs, kL6);  // a second press changes nothing
    Frame(irs, kIrs);
    EXPECT_TRUE(irs.IsFrozen());
    // The record now holds a heading of 20, so 010 can come only from the frozen copy. Entering
    // the page again lifts the freeze and brings up 020.
    EXPECT_EQ(Data(2).substr(0, 3), "010");
    Enter(irs, kIrs);
    EXPECT_FALSE(irs.IsFrozen());
    EXPECT_EQ(Data(2).substr(0, 3), "020");
}

}  // namespace
