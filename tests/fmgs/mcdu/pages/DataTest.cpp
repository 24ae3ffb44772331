// DATA INDEX 1/2: its prompts and links.
#include "fmgs/mcdu/pages/Data.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

class DataTest : public ServicePageFixture {
protected:
    CDataPage data;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(data.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(DataTest, ShowsTheIndex)
{
    Enter(data, McduPageId::kDataIndex1);
    EXPECT_EQ(Title(), "    DATA INDEX   1/2   } ");
    EXPECT_EQ(Label(0), "POSITION                 ");
    EXPECT_EQ(Data(0), "<MONITOR                 ");
    EXPECT_EQ(DataColours(0), "WGGGGGGGWWWWWWWWWWWWWWWW.");
    EXPECT_EQ(Data(3), "<A/C STATUS              ");
    EXPECT_EQ(Label(4), "CLOSEST                  ");
    EXPECT_EQ(Data(4), "<AIRPORTS                ");
    EXPECT_EQ(Label(5), "EQUITIME           PRINT ");
    EXPECT_EQ(Data(5), "<POINT         FUNCTION> ");
}

TEST_F(DataTest, KeysLeadToTheirPages)
{
    struct Case {
        int key, next;
    } const cases[] = {
        {kL1, McduPageId::kPositionMonitor}, {kL2, McduPageId::kIrsMonitor}, {kL3, McduPageId::kGps},
        {kL5, McduPageId::kNearestAirport}, {kL6, McduPageId::kEquiTimePoint}, {kR6, McduPageId::kPrint},
        {kNextPage, McduPageId::kDataIndex2},
        // A/C STATUS has id 0, the id the base's links take for none.
        {kL4, McduPageId::kAcStatus}, {kR1, McduPageId::kDataIndex1}, {kR5, McduPageId::kDataIndex1},
        {kSlewUp, McduPageId::kDataIndex1}, {kPrevPage, McduPageId::kDataIndex1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(data, c.key, McduPageId::kDataIndex1), c.next) << c.key;
}

// 4L leads to A/C STATUS on its press only: held into the next frame it
// is no new press, and a disabled key leads nowhere.
TEST_F(DataTest, AcStatusLinkFollowsThePressAndTheLinkEnable)
{
    EXPECT_EQ(Press(data, kL4, McduPageId::kDataIndex1), McduPageId::kAcStatus);
    EXPECT_EQ(data.Update(kL4, "", McduPageId::kDataIndex1), McduPageId::kDataIndex1);
    data.SetKeyEnabled(kL4, false);
    EXPECT_EQ(Press(data, kL4, McduPageId::kDataIndex1), McduPageId::kDataIndex1);
}

}  // namespace
