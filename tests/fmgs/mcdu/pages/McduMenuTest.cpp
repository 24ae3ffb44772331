// MCDU MENU: its prompts and where each key leads.
#include "fmgs/mcdu/pages/McduMenu.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Drives the menu page with key presses and checks the text it draws and the page id it returns. A
// returned id equal to the menu's own means that the page stays open, while a different one names
// where the key leads. Each test builds its own fixture and so starts with a new page object.
class McduMenuTest : public ServicePageFixture {
protected:
    CMcduMenuPage menu;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(menu.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(McduMenuTest, ShowsItsPrompts)
{
    Enter(menu, McduPageId::kMcduMenu);
    EXPECT_EQ(Title(), "        MCDU MENU        ");
    EXPECT_EQ(Data(0), "<FMC           NAV B/UP> ");
    // One letter stands for one column: W for the prompt mark, G for the three letters of FMC,
    // then W up to the last column, which reads as a dot.
    EXPECT_EQ(DataColours(0), "WGGGWWWWWWWWWWWWWWWWWWWW.");
    EXPECT_EQ(Data(2), "<CMS                     ");
    EXPECT_EQ(Data(5), "<ATSU            RETURN> ");
}

TEST_F(McduMenuTest, KeysLeadToTheirPages)
{
    struct Case {
        int key, next;
    } const cases[] = {
        {kL1, McduPageId::kAcStatus}, {kR1, McduPageId::kNotYetDone}, {kL3, McduPageId::kCmsMenu},
        {kL6, McduPageId::kAtsu}, {kR6, McduPageId::kBack},
        // 2R names the layout test page but leads nowhere, like every other key.
        {kR2, McduPageId::kMcduMenu}, {kL2, McduPageId::kMcduMenu}, {kL4, McduPageId::kMcduMenu},
        {kL5, McduPageId::kMcduMenu}, {kR3, McduPageId::kMcduMenu}, {kR4, McduPageId::kMcduMenu},
        {kR5, McduPageId::kMcduMenu}, {kPrevPage, McduPageId::kMcduMenu}, {kNextPage, McduPageId::kMcduMenu},
    };
    // The key is added to the failure message, because a wrong page id alone would not tell which
    // row of the table failed.
    for (const Case& c : cases)
        EXPECT_EQ(Press(menu, c.key, McduPageId::kMcduMenu), c.next) << c.key;
}

TEST_F(McduMenuTest, AHeldKeyActsOnce)
{
    EXPECT_EQ(Press(menu, kL3, McduPageId::kMcduMenu), McduPageId::kCmsMenu);
    // Update is called directly, with no key-free frame since the press above, so 3L still counts
    // as held and the menu keeps its own id.
    EXPECT_EQ(menu.Update(kL3, "", McduPageId::kMcduMenu), McduPageId::kMcduMenu);
    EXPECT_EQ(Press(menu, kL3, McduPageId::kMcduMenu), McduPageId::kCmsMenu);
}

}  // namespace
