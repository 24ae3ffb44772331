// DATA INDEX 2/2: the stored-data index and its links.
#include "fmgs/mcdu/pages/Data2Page.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks the second index page, its prompts on both sides and the page id each key returns. The
// page is drawn once for the text and colours, then a table of keys is pressed under the page's
// own id.
class Data2PageTest : public ServicePageFixture {
protected:
    CData2Page data;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(data.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(Data2PageTest, ShowsTheIndex)
{
    Enter(data, McduPageId::kDataIndex2);
    EXPECT_EQ(Title(), "     DATA INDEX 2/2    { ");
    EXPECT_EQ(Label(3), "                  STORED ");
    EXPECT_EQ(Data(3), "<ROUTES          ROUTES> ");
    // The colour string covers 25 columns: W for the brackets, G for the text and the blanks
    // between them, and a dot for the last column.
    EXPECT_EQ(DataColours(3), "WGGGGGGGGGGGGGGGGGGGGGGW.");
    EXPECT_EQ(Data(0), "<WAYPOINTS    WAYPOINTS> ");
    EXPECT_EQ(Data(4), "                         ");
}

TEST_F(Data2PageTest, KeysLeadToTheirPages)
{
    // The right-hand prompts are drawn, yet 1R to 4R return kNoFunction. Keys without a link
    // return the page's own id.
    struct Case {
        int key, next;
    } const cases[] = {
        {kL1, McduPageId::kWayPointData}, {kL2, McduPageId::kNavAidData}, {kL3, McduPageId::kRunwayData},
        {kL4, McduPageId::kRouteData}, {kR1, McduPageId::kNoFunction}, {kR2, McduPageId::kNoFunction},
        {kR3, McduPageId::kNoFunction}, {kR4, McduPageId::kNoFunction}, {kPrevPage, McduPageId::kDataIndex1},
        {kL5, McduPageId::kDataIndex2}, {kL6, McduPageId::kDataIndex2}, {kR5, McduPageId::kDataIndex2},
        {kR6, McduPageId::kDataIndex2}, {kNextPage, McduPageId::kDataIndex2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(data, c.key, McduPageId::kDataIndex2), c.next) << c.key;
}

}  // namespace
