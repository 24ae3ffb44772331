// COMM MENU: its prompts, and only 6R acts.
#include "fmgs/mcdu/pages/Comm.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"

namespace {

using namespace McduKey;

// Checks the prompts of a menu on which a single key has an effect. The labels, data rows and
// bracket colours are compared first, then the keys are pressed under the page's own id and under
// a foreign one.
class CommTest : public ServicePageFixture {
protected:
    CCommPage comm;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(comm.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(CommTest, ShowsItsPrompts)
{
    Enter(comm, McduPageId::kComm);
    EXPECT_EQ(Title(), "        COMM MENU        ");
    EXPECT_EQ(Label(0), "COMM                COMM ");
    EXPECT_EQ(Data(0), "<INIT            STATUS> ");
    EXPECT_EQ(DataColours(0).substr(0, 6), "WGGGGW");
    EXPECT_EQ(Label(1), "                 COMPANY ");
    EXPECT_EQ(Data(1), "                   CALL> ");
    EXPECT_EQ(Label(2), "VHF 3                    ");
    EXPECT_EQ(Data(2), "<CONTROL                 ");
    EXPECT_EQ(Data(3), "            MAINTENANCE> ");
    EXPECT_EQ(Label(5), "RETURN TO                ");
    EXPECT_EQ(Data(5), "<ATSU DLK                ");
}

TEST_F(CommTest, OnlySixRightActsAndKeepsTheMenu)
{
    // Under the page's own id a dead key and 6R both return kComm, so this loop cannot tell them
    // apart. The foreign id below does: 6R returns kComm, while 6L returns the id it was given.
    for (int key = kL1; key <= kNextPage; ++key)
        EXPECT_EQ(Press(comm, key, McduPageId::kComm), McduPageId::kComm) << key;
    // Shown again from another page id, 6R still leads to COMM MENU.
    EXPECT_EQ(Press(comm, kR6, McduPageId::kNoFunction2), McduPageId::kComm);
    EXPECT_EQ(Press(comm, kL6, McduPageId::kNoFunction2), McduPageId::kNoFunction2);
}

}  // namespace
