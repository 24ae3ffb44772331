// DATA INDEX 2/2: the stored-data index and its links.
#include "fmgs/mcdu/pages/Data2Page.h"

#include "ServicePageFixture.h"

namespace {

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
    EXPECT_EQ(DataColours(3), "WGGGGGGGGGGGGGGGGGGGGGGW.");
    EXPECT_EQ(Data(0), "<WAYPOINTS    WAYPOINTS> ");
    EXPECT_EQ(Data(4), "                         ");
}

TEST_F(Data2PageTest, KeysLeadToTheirPages)
{
    struct Case {
        int key, next;
    } const cases[] = {
        {1, 15}, {2, 38}, {3, 39}, {4, 40}, {7, 41}, {8, 41}, {9, 41}, {10, 41}, {15, 14},
        {5, 29}, {6, 29}, {11, 29}, {12, 29}, {16, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(data, c.key, McduPageId::kDataIndex2), c.next) << c.key;
}

}  // namespace
