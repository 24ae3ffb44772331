/*
 * Drives the two-part ACARS page through Update, one call per frame, and reads back the screen it
 * leaves in shared memory. The first part lists uplink requests and the second lists reports, with
 * the page keys moving between them. Key presses are edge-triggered, so a test has to pass a frame
 * without a key before a press counts. Apart from the row six links, the keys tried keep the
 * page's own id as the result.
 */
#include "fmgs/mcdu/pages/AcarsPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kAcars;

struct AcarsPageTest : McduPageFixture {
    CAcarsPage acars;

    void SetUp() override
    {
        McduPageFixture::SetUp();
        ASSERT_TRUE(acars.Initialise(shm.get(), Links(0)));
    }
    int Frame(int key = kNoKey) { return acars.Update(key, "", kId); }
    // Wipes the whole screen block, so that a following check sees only what the next frame draws.
    void Blank() { std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize); }
};

TEST_F(AcarsPageTest, FirstPageListsTheUplinkRequests)
{
    Frame();
    EXPECT_EQ(Title(), "    ACARS FUNCTION 1/2 } ");
    EXPECT_EQ(Label(0), "                UPLINK   ");
    EXPECT_EQ(Data(0), "        F-PLN RPT REQ    ");
    // From column 8: nine cells for "F-PLN RPT", one for the space and three for "REQ".
    EXPECT_EQ(DataColours(0).substr(8, 13), "gggggggggWMMM");
    EXPECT_EQ(Data(1), "        TO DATA   REQ    ");
    EXPECT_EQ(Data(2), "        WIND DATA REQ    ");
    EXPECT_EQ(Label(5), "                  PRINT  ");
    EXPECT_EQ(Data(5), "<RETURN        FUNCTION> ");
}

TEST_F(AcarsPageTest, SecondPageListsTheReports)
{
    Frame();
    Frame(kNextPage);
    Blank();
    Frame();
    EXPECT_EQ(Title(), "    ACARS FUNCTION 2/2 { ");
    EXPECT_EQ(Label(0), "                REPORT   ");
    EXPECT_EQ(Data(0), "        F-PLN RPT SEND*  ");
    EXPECT_EQ(Data(1), "     POSITION RPT SEND*  ");
    EXPECT_EQ(Data(2), "                         ");
}

TEST_F(AcarsPageTest, PageKeysMoveOnlyTowardsTheOtherPage)
{
    // The rows run in order on one page object, so firstBefore is the state the previous row left
    // behind.
    const struct {
        int key;
        bool firstBefore;
        bool firstAfter;
    } cases[] = {{kPrevPage, true, true}, {kNextPage, true, false}, {kNextPage, false, false},
                 {kPrevPage, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(acars.IsFirstSubPage(), c.firstBefore);
        // This frame without a key releases the previous one; otherwise the second kNextPage in a
        // row would look like the same key still held.
        Frame();
        EXPECT_EQ(Frame(c.key), kId);
        EXPECT_EQ(acars.IsFirstSubPage(), c.firstAfter);
    }
}

TEST_F(AcarsPageTest, OnlyTheRowSixLinksLeaveThePageAfterARelease)
{
    const struct {
        int key;
        int next;
    } cases[] = {{kL6, McduPageId::kDataIndex1}, {kR6, McduPageId::kPrint}, {kR1, kId}, {kR2, kId}, {kR3, kId},
                 {kL1, kId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new page per row, because the check below needs the key to be down on the page's very
        // first frame.
        CAcarsPage page;
        ASSERT_TRUE(page.Initialise(shm.get(), Links(0)));
        // A key already down when the page appears does not count.
        EXPECT_EQ(page.Update(c.key, "", kId), kId);
        EXPECT_EQ(page.Update(kNoKey, "", kId), kId);
        EXPECT_EQ(page.Update(c.key, "", kId), c.next);
    }
}

}  // namespace
