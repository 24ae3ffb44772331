// A/C STATUS: aircraft and engine type, validity periods by the simulation
// date, the database swap and the way to STATUS.
#include "fmgs/mcdu/pages/TopPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "CmsPageFixture.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <ctime>

namespace {

using namespace McduKey;

// Noon UTC of a day of 2026: the same local day in every time zone of -11..+11 h.
std::int32_t Noon(int month, int day)
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0.
    t.tm_year = 2026 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // timegm reads the fields as UTC, whatever the time zone of the machine. Dates in 2026 still
    // fit 32 bits, which run out in 2038.
    return static_cast<std::int32_t>(timegm(&t));
}

// Each test builds its own CTopPage, and the fixture keeps just the fit code to put back
// afterwards.
class TopPageTest : public CmsPageFixture {
protected:
    void SetUp() override
    {
        CmsPageFixture::SetUp();
        fitBefore = CMcduBasePage::GetFitCode();
    }
    // The fit chooses the shared entry limits too: leave them as found.
    void TearDown() override { CMcduBasePage::SelectLimitSet(fitBefore); }
    int fitBefore = 0;
};

TEST_F(TopPageTest, ValidityPeriodsFollowTheSimulationDate)
{
    // The pairs of neighbouring days pin the change-over: 2 March still shows the first period and
    // 3 March the second, 3 June and 4 June part the next two, and 14 and 15 August the two after.
    // The last row checks that the second database wraps round to January.
    struct Case {
        int month, day;
        const char* active;
        const char* second;
    } const cases[] = {
        {1, 15, "01JAN-03MAR", "{04MAR-08JUN"}, {3, 2, "01JAN-03MAR", "{04MAR-08JUN"},
        {3, 3, "04MAR-08JUN", "{09JUN-15AUG"},  {6, 3, "04MAR-08JUN", "{09JUN-15AUG"},
        {6, 4, "09JUN-15AUG", "{16AUG-01NOV"},  {8, 14, "09JUN-15AUG", "{16AUG-01NOV"},
        {8, 15, "16AUG-01NOV", "{02NOV-31DEC"}, {11, 20, "16AUG-01NOV", "{02NOV-31DEC"},
        {12, 15, "02NOV-31DEC", "{01JAN-03MAR"},
    };
    for (const Case& c : cases) {
        WriteAt<std::int32_t>(shm->raw, kGsSimulationDate, Noon(c.month, c.day));
        // A fresh page for every date, so a period picked for the previous row cannot carry over.
        CTopPage status;
        Attach(status);
        Enter(status, McduPageId::kAcStatus);
        EXPECT_EQ(DataAt(1, 1, 11), c.active) << c.month << "/" << c.day;
        EXPECT_EQ(DataAt(2, 0, 12), c.second) << c.month << "/" << c.day;
        // The cycle text is kept within its field.
        const std::string cycle(page->navDatabaseCycle, strnlen(page->navDatabaseCycle, sizeof page->navDatabaseCycle));
        // strnlen gives the whole field size when no terminator is found, so a text that fills the
        // field fails here.
        EXPECT_LT(cycle.size(), sizeof page->navDatabaseCycle);
        // The cycle text is the beginning of the active period, however much of it fits.
        EXPECT_EQ(std::string(c.active).substr(0, cycle.size()), cycle);
    }
}

TEST_F(TopPageTest, TitleAndEngineByFitAndOption)
{
    struct Case {
        int fit;
        const char* title;
    } const fits[] = {{4, "XXX-XXX"},  {5, "A340-200"},  {8, "A330-200"},  {9, "A330-300"},
                      {10, "A320-100"}, {11, "A321-200"}, {12, "A319-200"}, {13, "A320-100"}};
    CTopPage status;
    Attach(status);
    for (const Case& c : fits) {
        // The fit is static and shared by the pages, which is why TearDown puts it back.
        CMcduBasePage::SelectLimitSet(c.fit);
        Frame(status, McduPageId::kAcStatus);
        const std::string title = Title();
        // Compared from the first character that is not a blank, because the position varies with
        // the length of the title.
        EXPECT_EQ(title.substr(title.find_first_not_of(' '), std::string(c.title).size()), c.title) << c.fit;
    }
    struct Engine {
        int option;
        // Options 1, 3 and 7 share one text. The blanks after the shorter names check that they
        // wipe out the longer name drawn before them.
        const char* text;
    } const engines[] = {{0, "TRENT-721"}, {1, "CF6-80E1"}, {2, "PW4164"}, {3, "CF6-80E1"},
                         {4, "V2500    "}, {5, "CFM-56B  "}, {6, "PW6100   "}, {7, "CF6-80E1"}};
    for (const Engine& e : engines) {
        WriteAt<std::int32_t>(shm->raw, kGsEngineOption, e.option);
        Frame(status, McduPageId::kAcStatus);
        EXPECT_EQ(DataAt(0, 0, std::string(e.text).size()), e.text) << e.option;
    }
}

TEST_F(TopPageTest, ThreeLeftSwapsTheDatabases)
{
    WriteAt<std::int32_t>(shm->raw, kGsSimulationDate, Noon(4, 10));
    CTopPage status;
    Attach(status);
    Enter(status, McduPageId::kAcStatus);
    // Drops any request already pending, so that the one found below comes from the key.
    route->ConsumeDataBaseSwapRequest();
    // Held over three frames, the key swaps once.
    Press(status, kL3, "", McduPageId::kAcStatus);
    status.Update(kL3, "", McduPageId::kAcStatus);
    status.Update(kL3, "", McduPageId::kAcStatus);
    EXPECT_TRUE(route->ConsumeDataBaseSwapRequest());
    Frame(status, McduPageId::kAcStatus);
    EXPECT_EQ(DataAt(1, 1, 11), "09JUN-15AUG");
    EXPECT_EQ(DataAt(2, 0, 12), "{04MAR-08JUN");
    // Reading the request also clears it, so a second read finds nothing until the next press.
    EXPECT_FALSE(route->ConsumeDataBaseSwapRequest());
    Press(status, kL3, "", McduPageId::kAcStatus);
    Frame(status, McduPageId::kAcStatus);
    // A second press swaps back to the order the date gave.
    EXPECT_EQ(DataAt(1, 1, 11), "04MAR-08JUN");
    EXPECT_EQ(DataAt(2, 0, 12), "{09JUN-15AUG");
    EXPECT_TRUE(route->ConsumeDataBaseSwapRequest());
}

TEST_F(TopPageTest, StatusPromptBeforeFlightOnlyButSixRightAlwaysOpensStatus)
{
    CTopPage status;
    Attach(status);
    struct Case {
        int phase;
        const char* row5;
    } const cases[] = {{1, " -0.5      STATUS/XLOAD> "}, {3, " -0.5                    "}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        // Otherwise the prompt drawn in phase 1 would still stand on the screen in phase 3.
        BlankScreen();
        Frame(status, McduPageId::kAcStatus);
        EXPECT_EQ(Data(5), c.row5) << c.phase;
        // The key opens STATUS in both phases, even where its prompt is not drawn.
        EXPECT_EQ(Press(status, kR6, "", McduPageId::kAcStatus), McduPageId::kStatus) << c.phase;
        EXPECT_EQ(Press(status, kR5, "", McduPageId::kAcStatus), McduPageId::kAcStatus) << c.phase;
    }
    // Last drawn in phase 3, so the labels remain although the STATUS/XLOAD prompt is gone.
    EXPECT_EQ(Label(5), "PERF FACTOR     SOFTWARE ");
    EXPECT_EQ(Label(3), "                 STORED  ");
}

}  // namespace
