// IN DEVELOPMENT: its notice and the way back.
#include "fmgs/mcdu/pages/NotYetDone.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks the notice that the page draws and that just one of the keys tried leads away from it.
// The same object is run under both of its page ids, and a key without a function must hand back
// the id it was called with.
class NotYetDoneTest : public ServicePageFixture {
protected:
    CNotYetDonePage page11;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(page11.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(NotYetDoneTest, ShowsTheNoticeInItsColours)
{
    BlankScreen();
    Enter(page11, McduPageId::kNotYetDone);
    EXPECT_EQ(Title(), "     IN DEVELOPMENT      ");
    EXPECT_EQ(TitleColours().substr(0, 24), std::string(24, 'a'));
    // The lines are compared letter by letter with their padding, so a change to the page's
    // wording has to be made here as well.
    EXPECT_EQ(Label(1), "  SORRY PAGE IS UNDER    ");
    EXPECT_EQ(Label(2), "      DEVLEOPMENT        ");
    EXPECT_EQ(Label(4), "WHATCH THIS SPACE THOUGH ");
    EXPECT_EQ(LabelColours(4).substr(0, 24), std::string(24, 'y'));
    EXPECT_EQ(Data(5), "                 RETURN> ");
}

TEST_F(NotYetDoneTest, OnlyReturnLeaves)
{
    for (int id : {McduPageId::kNotYetDone, McduPageId::kNotYetDone2}) {
        // Walks through the consecutive key numbers. Key 12, beside RETURN>, must give page id 1
        // under either id.
        for (int key = kL1; key <= kNextPage; ++key)
            EXPECT_EQ(Press(page11, key, id), key == 12 ? 1 : id) << id << " key " << key;
    }
}

}  // namespace
