// ATSU DATA LINK: its prompts and links.
#include "fmgs/mcdu/pages/Atsu.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks which prompts one CAtsuPage draws on entry and which page id each key press returns; a
// key without a link returns the page's own id.
class AtsuTest : public ServicePageFixture {
protected:
    CAtsuPage atsu;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(atsu.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(AtsuTest, ShowsItsPrompts)
{
    Enter(atsu, McduPageId::kAtsu);
    EXPECT_EQ(Title(), "     ATSU DATA LINK      ");
    EXPECT_EQ(Data(4), "          SAVE FLT PLAN> ");
    EXPECT_EQ(Data(5), "                   COMM> ");
}

TEST_F(AtsuTest, KeysLeadToTheirPages)
{
    // Only 5R and 6R have prompts. The other keys have to return kAtsu, which keeps the page where
    // it is.
    struct Case {
        int key, next;
    } const cases[] = {{kR5, McduPageId::kFltPlanSave}, {kR6, McduPageId::kComm}, {kL5, McduPageId::kAtsu},
                       {kL6, McduPageId::kAtsu}, {kL1, McduPageId::kAtsu}, {kR1, McduPageId::kAtsu},
                       {kNextPage, McduPageId::kAtsu}};
    for (const Case& c : cases)
        EXPECT_EQ(Press(atsu, c.key, McduPageId::kAtsu), c.next) << c.key;
    // A scratchpad text does not stop the link.
    EXPECT_EQ(Press(atsu, kR5, McduPageId::kAtsu, "ABC"), McduPageId::kFltPlanSave);
}

TEST_F(AtsuTest, AHeldKeyActsOnce)
{
    // Press counts as a new key. The Update calls then pass the same key with no release between
    // them, and a repeating link would return kFltPlanSave again.
    EXPECT_EQ(Press(atsu, kR5, McduPageId::kAtsu), McduPageId::kFltPlanSave);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(atsu.Update(kR5, "", McduPageId::kAtsu), McduPageId::kAtsu);
}

}  // namespace
