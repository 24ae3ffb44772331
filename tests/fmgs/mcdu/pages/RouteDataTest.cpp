// ROUTE data: company routes looked up by name and by city pair in a
// scratch company-route folder.
#include "fmgs/mcdu/pages/RouteData.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"
#include "shm/GenericSimLayout.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace McduKey;

// Each test gets its own folder with three route files, two for EGLL/LFPG and one for LFBO/LFMN.
// The page learns of the folder through the path in shared memory, so SetUp writes the path and
// the files before it enters the page.
class RouteDataTest : public ServicePageFixture {
protected:
    CRouteDataPage routes;
    std::filesystem::path folder;

    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(routes.Initialise(shm.get(), Links(0)));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id together keep tests that run at the same time out of
        // each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("ostrel_routedata_") + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string text = folder.string();
        // The copy below takes size() + 1 bytes to include the terminator, so the text itself must
        // be strictly shorter than the slot.
        ASSERT_LT(text.size(), kGsSettingsSlotSize);
        std::memcpy(shm->raw + kGsCompanyRoutesPath, text.c_str(), text.size() + 1);
        Route("EGLL_LFPG_RTE1", "EGLL|UMLAT|T418|WELIN|LFPG|");
        Route("EGLL_LFPG_RTE2", "EGLL|DVR|UL9|KONAN|LFPG|");
        Route("LFBO_LFMN_NICE1", "LFBO|FJR|UN852|LFMN|");
        Enter(routes, Id());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A route file in the company-route folder itself, as the bundled ones.
    void Route(const std::string& title, const std::string& summary)
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the page looks for it. Items of the summary are each ended by a bar, the last one
        // included.
        std::ofstream(folder / (title + ".Flp")) << "<Start Of Flight Plan>\nSummary=" << summary << "\n";
    }
    int Id() const { return McduPageId::kRouteData; }
    void Show() { Frame(routes, Id()); }
    // A message can arrive by either of two ways. A posted one wins, and the type-one text is used
    // when nothing was posted, so the tests need not know which way the page takes.
    std::string Message() const { return Posted().empty() ? TypeOneText() : Posted(); }
    void ClearMessages()
    {
        std::memset(&fmc->mcduMessage[0], 0, sizeof fmc->mcduMessage[0]);
        std::memset(&fmc->typeOneMessage[0], 0, sizeof fmc->typeOneMessage[0]);
    }
};

TEST_F(RouteDataTest, EmptyPageShowsBoxes)
{
    EXPECT_EQ(Title(), "      ROUTE              ");
    EXPECT_EQ(Label(0), " CO RTE        FROM/TO   ");
    EXPECT_EQ(Data(0), "@@@@@@@@@@@    @@@@/@@@@ ");
}

TEST_F(RouteDataTest, NameFoundShowsItsSummaryAndCityPair)
{
    // The name is the last part of the file title: RTE2 finds EGLL_LFPG_RTE2, and the FROM/TO
    // entry is filled in from that route without being typed.
    Press(routes, kL1, Id(), "RTE2");
    Show();
    EXPECT_EQ(Data(0), "RTE2           EGLL/LFPG ");
    EXPECT_EQ(DataColours(0).substr(0, 4), "GGGG");
    // Whole lines: nothing of the file's line end is drawn after the last item.
    EXPECT_EQ(Data(1), "  EGLL   DVR   UL9 KONAN ");
    EXPECT_EQ(Label(2), "  LFPG                   ");
    EXPECT_EQ(fmc->routeDataCityPairEntry.valid, 1);
}

TEST_F(RouteDataTest, TheNameEntryTakesAtMostTwelveCharacters)
{
    // Thirteen characters are refused as a format error and leave the entry unset. The twelve
    // tried next are accepted, although the empty field shows only eleven boxes, and end at column
    // 11, clear of the city pair at column 15.
    Press(routes, kL1, Id(), "ABCDEFGHIJKLM");
    EXPECT_EQ(fmc->typeOneMessage[0].formatError, 1);
    EXPECT_EQ(fmc->routeDataNameEntry.valid, 0);
    Show();
    EXPECT_EQ(Data(0), "@@@@@@@@@@@    @@@@/@@@@ ");
    Press(routes, kL1, Id(), "ABCDEFGHIJKL");
    Show();
    EXPECT_STREQ(fmc->routeDataNameEntry.text, "ABCDEFGHIJKL");
    EXPECT_EQ(Data(0).substr(0, 15), "ABCDEFGHIJKL   ");
}

TEST_F(RouteDataTest, PagingToARouteThatCannotBeReadShowsNoOtherRoutesSummary)
{
    Press(routes, kR1, Id(), "EGLL/LFPG");
    Press(routes, kL1, Id(), "RTE1");
    Show();
    ASSERT_EQ(Data(1), "  EGLL UMLAT  T418 WELIN ");
    // The file goes away after the search has listed it. The page keeps its list, so the title
    // still counts 2/2 and the name RTE2 still shows, but reading the route fails and the summary
    // of RTE1 must not stay under the wrong name.
    std::filesystem::remove(folder / "EGLL_LFPG_RTE2.Flp");
    ClearMessages();
    Press(routes, kNextPage, Id());
    Show();
    EXPECT_EQ(Title(), "      ROUTE    2/2       ");
    EXPECT_EQ(Data(0).substr(0, 4), "RTE2");
    EXPECT_EQ(Message(), "RTE2 NOT FOUND");
    EXPECT_EQ(Data(1), std::string(25, ' '));
    EXPECT_EQ(Label(2), std::string(25, ' '));
    // Back on the first route its summary shows again.
    Press(routes, kPrevPage, Id());
    // Returning to a route that can be read must recover fully from the failure in between.
    Show();
    EXPECT_EQ(Data(1), "  EGLL UMLAT  T418 WELIN ");
}

TEST_F(RouteDataTest, NameNotFound)
{
    Press(routes, kL1, Id(), "NOPE");
    EXPECT_EQ(Message(), "NOPE NOT FOUND");
}

// A name not found takes its summary away and leaves FROM/TO as it was.
TEST_F(RouteDataTest, ANameNotFoundLeavesFromTo)
{
    struct Case {
        const char* before;  // a name found first, or none
        const char* row0;
    } const cases[] = {
        {"", "NOPE           @@@@/@@@@ "},
        {"RTE2", "NOPE           EGLL/LFPG "},
        {"NICE1", "NOPE           LFBO/LFMN "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Entering with 29 clears both entries, as EnteringThePageClearsBothEntries checks, so a
        // pair filled in by the previous case cannot leak into this one. The second Enter then
        // opens the page in the usual way.
        Enter(routes, Id(), 29);
        Enter(routes, Id());
        if (c.before[0] != 0)
            Press(routes, kL1, Id(), c.before);
        ClearMessages();
        Press(routes, kL1, Id(), "NOPE");
        Show();
        EXPECT_EQ(Message(), "NOPE NOT FOUND");
        EXPECT_EQ(Data(0), c.row0);
        EXPECT_EQ(Data(1), std::string(25, ' '));
    }
}

TEST_F(RouteDataTest, CityPairListsItsRoutesAndPagesThroughThem)
{
    Press(routes, kR1, Id(), "EGLL/LFPG");
    Show();
    EXPECT_EQ(Title(), "      ROUTE    1/2       ");
    EXPECT_EQ(Data(0), "RTE1           EGLL/LFPG ");
    // A name that comes from the list is drawn in 'c'. It turns to 'G' once the name key has
    // looked the route up.
    EXPECT_EQ(DataColours(0).substr(0, 4), "cccc");
    struct Case {
        int key;
        const char* title;
        const char* name;
    } const cases[] = {{kNextPage, "      ROUTE    2/2       ", "RTE2"},
                       {kNextPage, "      ROUTE    2/2       ", "RTE2"},
                       {kPrevPage, "      ROUTE    1/2       ", "RTE1"},
                       {kPrevPage, "      ROUTE    1/2       ", "RTE1"}};
    for (const Case& c : cases) {
        Press(routes, c.key, Id());
        Show();
        EXPECT_EQ(Title(), c.title) << c.key;
        EXPECT_EQ(Data(0).substr(0, 4), c.name) << c.key;
    }
}

TEST_F(RouteDataTest, WithAListNameKeyLooksUpTheListedRouteAndPagingFollows)
{
    Press(routes, kR1, Id(), "EGLL/LFPG");
    Press(routes, kNextPage, Id());
    // While a list is present the typed text is ignored. The key takes the route at the current
    // list position, here RTE2, and writes that name into the entry.
    Press(routes, kL1, Id(), "ANYTHING");
    Show();
    EXPECT_EQ(std::string(fmc->routeDataNameEntry.text), "RTE2");
    EXPECT_EQ(Data(0).substr(0, 4), "RTE2");
    EXPECT_EQ(DataColours(0).substr(0, 4), "GGGG");
    EXPECT_EQ(Data(1).substr(0, 24), "  EGLL   DVR   UL9 KONAN");
    // Paging back shows the first route's name, title and summary together.
    Press(routes, kPrevPage, Id());
    Show();
    EXPECT_EQ(Title(), "      ROUTE    1/2       ");
    EXPECT_EQ(Data(0).substr(0, 4), "RTE1");
    EXPECT_EQ(Data(1).substr(0, 24), "  EGLL UMLAT  T418 WELIN");
}

TEST_F(RouteDataTest, MissingPairPostsNotInDataBaseOncePerSearch)
{
    // The same pair is searched twice, so the message must come back for a new search even when
    // the entry has not changed.
    for (int search = 0; search < 2; ++search) {
        ClearMessages();
        Press(routes, kR1, Id(), "KJFK/KBOS");
        Show();
        EXPECT_EQ(Message(), "NOT IN DATA BASE") << search;
        ClearMessages();
        // A further frame without a key must stay silent; a search repeated in each frame would
        // post the message again after the crew cleared it.
        Show();
        EXPECT_EQ(Message(), "") << search;
    }
    // The pair that was not found stays on display, and the name field is blank instead of showing
    // boxes.
    EXPECT_EQ(Data(0), "               KJFK/KBOS ");
}

TEST_F(RouteDataTest, OnlyTheFirstFiveRoutesOfAPairAreListed)
{
    // With the two routes from SetUp this makes seven files for the pair. Eight presses are more
    // than the four needed to reach the fifth route, so the test also shows that paging cannot go
    // past the limit. RTE5 in last place means the first five are taken in name order.
    for (int n = 3; n <= 7; ++n)
        Route("EGLL_LFPG_RTE" + std::to_string(n), "EGLL|X|LFPG|");
    Press(routes, kR1, Id(), "EGLL/LFPG");
    for (int i = 0; i < 8; ++i)
        Press(routes, kNextPage, Id());
    Show();
    EXPECT_EQ(routes.GetRouteCount(), CRouteDataPage::kMaxRoutes);
    EXPECT_EQ(Title(), "      ROUTE    5/5       ");
    EXPECT_EQ(Data(0).substr(0, 4), "RTE5");
}

TEST_F(RouteDataTest, EnteringThePageClearsBothEntries)
{
    Press(routes, kR1, Id(), "EGLL/LFPG");
    Press(routes, kL1, Id(), "RTE1");
    Enter(routes, Id(), 29);
    EXPECT_EQ(fmc->routeDataNameEntry.valid, 0);
    EXPECT_EQ(fmc->routeDataCityPairEntry.valid, 0);
    // The route list has to go with the entries, otherwise the title would still show a position
    // such as 1/2 over empty fields.
    EXPECT_EQ(routes.GetRouteCount(), 0);
    Show();
    EXPECT_EQ(Data(0), "@@@@@@@@@@@    @@@@/@@@@ ");
    EXPECT_EQ(Title(), "      ROUTE              ");
}

}  // namespace
