// NO FUNCTION: its notice and the way back.
#include "fmgs/mcdu/pages/NoFunction.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks the text and colours of the notice, and that of the keys tried just one leaves the page.
// One page object serves two page ids: the id passed in says which is open, and the same id comes
// back when the page stays.
class NoFunctionTest : public ServicePageFixture {
protected:
    CNoFunctionPage page41;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(page41.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(NoFunctionTest, ShowsTheNoticeInItsColour)
{
    // The block is zeroed first, so what is read below was drawn by this one frame.
    BlankScreen();
    Enter(page41, McduPageId::kNoFunction);
    EXPECT_EQ(Title(), "       NO FUNCTION       ");
    EXPECT_EQ(TitleColours().substr(0, 24), std::string(24, 'p'));
    EXPECT_EQ(Label(1), " FUNCTION NOT AVAILABLE  ");
    EXPECT_EQ(Label(2), "    AT THIS VERSION      ");
    EXPECT_EQ(Data(5), "                 RETURN> ");
    EXPECT_EQ(DataColours(5).substr(17, 7), "PPPPPPP");
}

TEST_F(NoFunctionTest, OnlyReturnLeaves)
{
    for (int id : {McduPageId::kNoFunction, McduPageId::kNoFunction2}) {
        // The keys are consecutive numbers. Key 12 is the one beside RETURN> and gives page id 1.
        for (int key = kL1; key <= kNextPage; ++key)
            EXPECT_EQ(Press(page41, key, id), key == 12 ? 1 : id) << id << " key " << key;
    }
}

}  // namespace
