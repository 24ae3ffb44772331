// ROUTE SELECTION: the routes of the city pair, paged with title, name and
// summary together; INSERT hands the shown route to INIT A.
#include "fmgs/mcdu/pages/RouteSelection.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/mcdu/fpln/PlanLinksFixture.h"
#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "fmgs/mcdu/pages/InitPage.h"
#include "shm/GenericSimLayout.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kRouteSelection;
namespace fs = std::filesystem;

// The page decides whether it is being entered or is staying open from the previous page number,
// which the helpers set before they call Update. Route files must exist before Enter, since that
// is when the tests expect the list to be there.
struct RouteSelectionTest : McduPageFixture {
    CRouteSelectionPage selection;
    fs::path folder;
    char reasons[1024] = {};

    void SetUp() override
    {
        McduPageFixture::SetUp();
        // The block keeps just a pointer, so the buffer is a member of the fixture and lives as
        // long as the page can write to it.
        fmc->debugTextBuffer = reasons;
        ASSERT_TRUE(selection.Initialise(shm.get(), Links(0)));
        folder = fs::temp_directory_path() / ("rtesel" + std::to_string(getpid()));
        // The folder name holds only the process id and is the same for each test of one run, so
        // leftovers are removed before the folder is made again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text = folder.string();
        std::memcpy(shm->raw + kGsCompanyRoutesPath, text.c_str(), text.size() + 1);
        SetCityPair("LFBO/LFMN");
    }
    void TearDown() override { fs::remove_all(folder); }

    void SetCityPair(const char* pair)
    {
        // The whole entry is zeroed first, so no flag or character of an earlier pair survives the
        // new text.
        std::memset(&fmc->fromToEntry, 0, sizeof fmc->fromToEntry);
        std::strcpy(fmc->fromToEntry.text, pair);
        fmc->fromToEntry.valid = 1;
    }
    void WriteRoute(const std::string& title, const std::string& summary)
    {
        std::ofstream(folder / (title + ".Flp")) << "<Start Of Flight Plan>\nFlightPlanFormat=1\nSummary=" << summary
                                                  << "\n";
    }
    int Enter()
    {
        // INIT A as the previous page makes this frame an entry into the page.
        CMcduBasePage::SetPreviousPage(McduPageId::kInitA);
        return selection.Update(kNoKey, "", kId);
    }
    int Press(int key)
    {
        // With this page as its own previous page the frame counts as staying here. The second
        // update carries no key, which releases the first and redraws the screen; the result
        // returned is that of the key frame, so a kBack is not lost.
        CMcduBasePage::SetPreviousPage(kId);
        const int next = selection.Update(key, "", kId);
        selection.Update(kNoKey, "", kId);
        return next;
    }
    // The name field is twelve columns wide, and shorter names come back padded with blanks.
    std::string Name() const { return Data(0).substr(0, 12); }
};

TEST_F(RouteSelectionTest, PagingKeepsTitleNameAndSummaryTogether)
{
    WriteRoute("LFBO_LFMN_RTA", "LFBO|AAA|LFMN|");
    WriteRoute("LFBO_LFMN_RTB", "LFBO|BBB|LFMN|");
    WriteRoute("LFBO_LFMN_RTC", "LFBO|CCC|LFMN|");
    // This route belongs to another pair and must be left out, which is why the count below is 3
    // and not 4.
    WriteRoute("LFBD_LFML_OTHER", "LFBD|XXX|LFML|");
    Enter();
    ASSERT_EQ(selection.GetRouteCount(), 3);
    struct Step {
        int key;
        const char* position;
    };
    // The first step presses nothing and checks the page as entered. The others include a press
    // beyond each end, which must leave the position at 1/3 or 3/3.
    const Step steps[] = {{kNoKey, "1/3"}, {kPrevPage, "1/3"}, {kNextPage, "2/3"}, {kNextPage, "3/3"},
                          {kNextPage, "3/3"}, {kPrevPage, "2/3"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        if (step.key != 0)
            Press(step.key);
        EXPECT_NE(Title().find(step.position), std::string::npos) << Title();
        // The summary's second item names the route shown.
        const std::string name = Name();
        // The third letter of the shown name gives the expected item, for example RTB gives BBB.
        // Name and summary are thus compared with each other, and the check holds whatever order
        // the files are listed in.
        const char letter = name[2];
        EXPECT_EQ(name.substr(0, 2), "RT");
        EXPECT_EQ(Data(1), "  LFBO   " + std::string(3, letter) + "  LFMN       ");
    }
    EXPECT_EQ(Data(5), "<RETURN          INSERT* ");
}

TEST_F(RouteSelectionTest, InsertHandsTheShownRouteToInitA)
{
    WriteRoute("LFBO_LFMN_RTA", "LFBO|AAA|LFMN|");
    WriteRoute("LFBO_LFMN_RTB", "LFBO|BBB|LFMN|");
    Enter();
    Press(kNextPage);
    // The name is read before the press, because the press is followed by another frame that may
    // redraw the row.
    const std::string shown = Name();
    EXPECT_EQ(Press(kR6), McduPageId::kBack);
    EXPECT_EQ(fmc->companyRouteEntry.valid, 1);
    // The entry holds the bare name while the screen pads it, so the text is filled up to twelve
    // characters before the comparison.
    EXPECT_EQ(std::string(fmc->companyRouteEntry.text) + std::string(12 - strlen(fmc->companyRouteEntry.text), ' '),
              shown);
}

TEST_F(RouteSelectionTest, NoRouteShowsNoneAndInsertStays)
{
    WriteRoute("LFBD_LFML_OTHER", "LFBD|XXX|LFML|");
    Enter();
    EXPECT_EQ(Data(0).substr(0, 4), "NONE");
    EXPECT_EQ(Title(), "      LFBO/LFMN          ");
    // Without a route there is nothing to insert: the page stays open and the company route entry
    // remains unset. The return key still leaves the page.
    EXPECT_EQ(Press(kR6), kId);
    EXPECT_EQ(fmc->companyRouteEntry.valid, 0);
    EXPECT_EQ(Press(kL6), McduPageId::kBack);
}

TEST_F(RouteSelectionTest, MissingFolderShowsNone)
{
    // The path in shared memory now points to a folder that does not exist. This must end like an
    // empty search, without an exception leaving the page.
    fs::remove_all(folder);
    Enter();
    EXPECT_EQ(Data(0).substr(0, 4), "NONE");
    EXPECT_EQ(Press(kR6), kId);
}

TEST_F(RouteSelectionTest, OnlyTheFirstFiveRoutesArePaged)
{
    for (const char* name : {"R1", "R2", "R3", "R4", "R5", "R6", "R7"})
        WriteRoute(std::string("LFBO_LFMN_") + name, "LFBO|LFMN|");
    Enter();
    EXPECT_EQ(selection.GetRouteCount(), 5);
    for (int i = 0; i < 8; ++i)
        Press(kNextPage);
    // The index counts from zero, so 4 goes with 5/5 in the title. Eight presses try to pass the
    // end of the list.
    EXPECT_EQ(selection.GetRouteIndex(), 4);
    EXPECT_NE(Title().find("5/5"), std::string::npos);
    EXPECT_NE(Name().find_first_not_of(' '), std::string::npos);
}

TEST_F(RouteSelectionTest, LongSummaryItemsAreCutToTheirColumn)
{
    WriteRoute("LFBO_LFMN_RTA", "LFBO|VERYLONGNAME|N4340E004|LFMN|ABCDEFGHIJ|");
    Enter();
    // Each item is cut to six characters: VERYLONGNAME becomes VERYLO and N4340E004 becomes
    // N4340E. Full columns have no gap between them, so the two run together on the row.
    EXPECT_EQ(Data(1).substr(0, 24), "  LFBOVERYLON4340E  LFMN");
}

}  // namespace

namespace {

// With the real plan: the route inserted here is the one INIT A loads.

class RouteSelectionInitTest : public PlanLinksFixture {
protected:
    // Both pages are initialised on the same block, which is how the name written by one reaches
    // the other. INIT A alone is also given the route manager, as it is the one that loads the
    // plan.
    CInitPage init;
    CRouteSelectionPage selection;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartRecords());
        ASSERT_NO_FATAL_FAILURE(ReadSampleDatabases(*route));
        LinkManagers();
        ASSERT_TRUE(init.Initialise(shm.get(), Links()));
        ASSERT_TRUE(selection.Initialise(shm.get(), Links()));
        init.SetRouteManager(route.get());
        page->fmsInputs.phaseOfFlight = 1;
        // An array, not a pointer, so that sizeof counts the whole path with its terminator in the
        // copy below.
        const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
        std::memcpy(shm->raw + kGsCompanyRoutesPath, folder, sizeof folder);
    }
};

TEST_F(RouteSelectionInitTest, InsertedRouteIsLoadedByInitA)
{
    std::strcpy(page->fromToEntry.text, "LFBD/LFML");
    page->fromToEntry.valid = 1;
    CMcduBasePage::SetPreviousPage(McduPageId::kInitA);
    selection.Update(kNoKey, "", kId);
    ASSERT_EQ(selection.GetRouteCount(), 1);
    // The shipped file's summary, whole lines: its line end draws nothing.
    EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 1), "  LFBD   TOU   GAIN4340E ");
    EXPECT_EQ(mcdu_dump::LabelLine(shm.get(), 0, 2), "  LFML                   ");
    // Without this the key frame would count as another entry into the page instead of a press on
    // it.
    CMcduBasePage::SetPreviousPage(kId);
    EXPECT_EQ(selection.Update(kR6, "", kId), McduPageId::kBack);
    EXPECT_STREQ(page->companyRouteEntry.text, "RTE1");

    CMcduBasePage::SetPreviousPage(McduPageId::kInitA);
    // INIT A gets eight frames to work through the entry it was handed. State 6 and at least four
    // waypoints in the route are the proof that it loaded the plan, and the city pair must come
    // through unchanged.
    for (int i = 0; i < 8; ++i)
        init.Update(kNoKey, "", McduPageId::kInitA);
    EXPECT_EQ(page->coRouteState, 6);
    EXPECT_GE(route->GetWayPointCount(), 4);
    EXPECT_STREQ(page->fromToEntry.text, "LFBD/LFML");
}

}  // namespace
