// CMS MENUE: its lines and links.
#include "fmgs/mcdu/pages/CmsPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks a static menu of four prompts and the page id that a key press returns. The page is
// entered under its own id, its rows are compared as whole strings, and then a table of keys is
// pressed one after the other.
class CmsPageTest : public ServicePageFixture {
protected:
    CCmsPage cms;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(cms.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(CmsPageTest, ShowsTheMenu)
{
    Enter(cms, McduPageId::kCmsMenu);
    EXPECT_EQ(Title(), "        CMS MENUE        ");
    EXPECT_EQ(Data(0), "<FLT STATE               ");
    EXPECT_EQ(Data(1), "<FMGS STATE              ");
    EXPECT_EQ(Data(2), "<WAYPOINTS IN FLT PLAN   ");
    EXPECT_EQ(Data(3), "<MASS VALUES             ");
    EXPECT_EQ(Data(4), "                         ");
}

TEST_F(CmsPageTest, KeysLeadToTheDataPages)
{
    // Keys without a prompt, such as 5L or slew down, must return the id passed in, which keeps
    // the menu on the screen. The four left keys return the ids of their pages.
    struct Case {
        int key, next;
    } const cases[] = {{kL1, McduPageId::kCmsFlt}, {kL2, McduPageId::kCmsFmgs}, {kL3, McduPageId::kCmsWaypoint},
                       {kL4, McduPageId::kCmsMass}, {kL5, McduPageId::kCmsMenu}, {kL6, McduPageId::kCmsMenu},
                       {kR1, McduPageId::kCmsMenu}, {kR6, McduPageId::kCmsMenu}, {kSlewDown, McduPageId::kCmsMenu}};
    for (const Case& c : cases)
        EXPECT_EQ(Press(cms, c.key, McduPageId::kCmsMenu), c.next) << c.key;
}

}  // namespace
