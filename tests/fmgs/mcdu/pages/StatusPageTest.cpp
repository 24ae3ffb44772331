// STATUS P/N XLOAD: the seven part-number sub-pages.
#include "fmgs/mcdu/pages/StatusPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "CmsPageFixture.h"

namespace {

using namespace McduKey;

// Drives one CStatusPage through its seven part-number sub-pages and compares the screen lines it
// draws. Each test opens the page with Enter, steps it with Key and reads the result through
// Title, Label and Data. The sub-page lives in the page object and counts from 0, while the title
// counts from 1, so sub-page 0 is titled 1/7.
class StatusPageTest : public CmsPageFixture {
protected:
    CStatusPage partNumbers;
    void SetUp() override
    {
        CmsPageFixture::SetUp();
        Attach(partNumbers);
    }
    int Id() const { return McduPageId::kStatus; }
};

TEST_F(StatusPageTest, SubPagesStepWithinOneToSeven)
{
    Enter(partNumbers, Id());
    EXPECT_EQ(Title(), "        P/N XLOAD  1/7   ");
    EXPECT_EQ(Label(0), "FMS 1 UPDATE             ");
    EXPECT_EQ(Data(5), "              NEXT PAGE> ");
    EXPECT_EQ(Data(4), "<A/C STATUS              ");
    // 6L on the first sub-page must stay at 0 and not step below it.
    Key(partNumbers, kL6, Id());
    EXPECT_EQ(partNumbers.GetSubPage(), 0);
    struct Case {
        int key, subPage;
        const char* row5;
    } const cases[] = {
        {kR6, 1, "<PREV PAGE    NEXT PAGE> "}, {kR6, 2, "<PREV PAGE    NEXT PAGE> "},
        {kR6, 3, "<PREV PAGE    NEXT PAGE> "}, {kR6, 4, "<PREV PAGE    NEXT PAGE> "},
        {kR6, 5, "<PREV PAGE    NEXT PAGE> "}, {kR6, 6, "<PREV PAGE               "},
        {kR6, 6, "<PREV PAGE               "}, {kL6, 5, "<PREV PAGE    NEXT PAGE> "},
    };
    // The rows build on each other: six presses of 6R reach sub-page 6, the seventh stays there,
    // and 6L then goes back to 5.
    for (const Case& c : cases) {
        BlankScreen();
        Key(partNumbers, c.key, Id());
        EXPECT_EQ(partNumbers.GetSubPage(), c.subPage) << c.key;
        Frame(partNumbers, Id());
        EXPECT_EQ(Data(5), c.row5) << c.subPage;
    }
}

TEST_F(StatusPageTest, ElementsAndPartNumbers)
{
    struct Case {
        int subPage;
        const char* element;
        const char* number;
    } const cases[] = {{1, "FMS SOFTWARE", "QN_005_01"},      {3, "FM AIRLINE CONFIG", "QN_005_03"},
                       {4, "FM OPTIONS CONFIG", "QN_005_04"}, {5, "PERF DATA BASE", "QN_005_05"},
                       {6, "FLT TEST DB", "QN_005_06"}};
    Enter(partNumbers, Id());
    for (const Case& c : cases) {
        // From sub-page 1 to 3 this presses twice and passes the navigation database slot, which
        // has its own test.
        while (partNumbers.GetSubPage() < c.subPage)
            Key(partNumbers, kR6, Id());
        BlankScreen();
        Frame(partNumbers, Id());
        EXPECT_EQ(Label(0).substr(0, 8), " ELEMENT");
        EXPECT_EQ(Data(0).substr(0, std::string(c.element).size()), c.element);
        EXPECT_EQ(Label(1).substr(0, 10), " FMS 1 P/N");
        EXPECT_EQ(Data(1).substr(0, 9), c.number);
        EXPECT_EQ(Data(2).substr(0, 9), c.number);
    }
}

TEST_F(StatusPageTest, NavDataBaseSlotShowsTheRouteManagersIdent)
{
    ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
    // Read at run time, so the check follows whatever database is loaded.
    const std::string ident = std::string(route->GetNavDataBaseIdent()).substr(0, 9);
    Enter(partNumbers, Id());
    Key(partNumbers, kR6, Id());
    Key(partNumbers, kR6, Id());
    Frame(partNumbers, Id());
    EXPECT_EQ(Data(0).substr(0, 13), "NAV DATA BASE");
    EXPECT_EQ(Data(1).substr(0, ident.size()), ident);
}

TEST_F(StatusPageTest, FiveLeftReturnsToAcStatusAndResetKeepsNoSubPage)
{
    Enter(partNumbers, Id());
    Key(partNumbers, kR6, Id());
    EXPECT_EQ(Key(partNumbers, kL5, Id()), McduPageId::kAcStatus);
    // Leaving by 5L keeps the sub-page. It takes Reset to return to the first.
    EXPECT_EQ(partNumbers.GetSubPage(), 1);
    partNumbers.Reset();
    EXPECT_EQ(partNumbers.GetSubPage(), 0);
}

}  // namespace
