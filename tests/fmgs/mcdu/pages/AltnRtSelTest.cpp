// ALTN RTE SEL: the routes of the pair destination / OTHER ALTN; 6R hands
// the shown one to the ALTERNATE page for one frame.
#include "fmgs/mcdu/pages/AltnRtSel.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "shm/GenericSimLayout.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kAltnRteSel;
namespace fs = std::filesystem;

// Gives each test its own folder of route files: two for LFML to LFMN, which the page should find,
// and one for LFBO to LFML, which it should leave out.
struct AltnRtSelTest : McduPageFixture {
    CAltnRteSelPage selection;
    fs::path folder;

    void SetUp() override
    {
        McduPageFixture::SetUp();
        ASSERT_TRUE(selection.Initialise(shm.get(), Links(0)));
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() / ("altnrte" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text = folder.string();
        // The extra byte copies the terminating null along with the path.
        std::memcpy(shm->raw + kGsCompanyRoutesPath, text.c_str(), text.size() + 1);
        fmc->fromToEntry.valid = 1;
        std::strcpy(fmc->fromToEntry.text, "LFBO/LFML");
        std::memcpy(fmc->alternateIdent, "LFML", 4);
        // Record 6 holds the OTHER ALTN ident; emptying it is how the last test leaves the pair
        // incomplete.
        std::memcpy(fmc->alternateRecords[6].ident, "LFMN", 4);
        for (const char* name : {"ALT1", "ALT2"})
            std::ofstream(folder / (std::string("LFML_LFMN_") + name + ".Flp"))
                << "<Start Of Flight Plan>\nFlightPlanFormat=1\nSummary=LFML|" << name << "|LFMN|\n";
        std::ofstream(folder / "LFBO_LFML_MAIN.Flp") << "<Start Of Flight Plan>\nSummary=LFBO|LFML|\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    // With another page as the previous one, Update sees the page as just opened. Frame names the
    // page itself instead, which makes it an ordinary later frame.
    int Enter()
    {
        CMcduBasePage::SetPreviousPage(McduPageId::kAlternate);
        return selection.Update(kNoKey, "", kId);
    }
    int Frame(int key = kNoKey)
    {
        CMcduBasePage::SetPreviousPage(kId);
        return selection.Update(key, "", kId);
    }
};

TEST_F(AltnRtSelTest, ListsTheRoutesOfDestinationAndAlternate)
{
    Enter();
    EXPECT_EQ(selection.GetRouteCount(), 2);
    EXPECT_EQ(Title().substr(0, 16), "   LFML / LFMN  ");
    // The title is in the large font.
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(0, 24), std::string(24, 'W'));
    // The order in which a folder lists its files is not fixed, so the name shown first is read
    // from the screen and not assumed.
    const std::string first = Data(0).substr(0, 4);
    EXPECT_EQ(Data(1).substr(6, 6), "  " + first);
    // The key changes the selection; the frame without a key after it releases the key and lets
    // the new route be read.
    Frame(kNextPage);
    Frame();
    EXPECT_NE(Data(0).substr(0, 4), first);
    EXPECT_EQ(Data(1).substr(6, 6), "  " + Data(0).substr(0, 4));
}

TEST_F(AltnRtSelTest, ChoiceIsSignalledForOneFrameAndReturns)
{
    Enter();
    Frame(kNextPage);
    Frame();
    const std::string shown = Data(0).substr(0, 4);
    EXPECT_EQ(Frame(kR6), McduPageId::kAlternate);
    EXPECT_EQ(fmc->altnRouteChosen, 1);
    EXPECT_EQ(std::string(fmc->altnRouteEntry.text), shown);
    // The next frame takes the signal back, so the ALTERNATE page has one frame in which to read
    // it.
    Frame();
    EXPECT_EQ(fmc->altnRouteChosen, 0);
    EXPECT_EQ(Frame(kL6), McduPageId::kAlternate);
}

TEST_F(AltnRtSelTest, WithoutOtherAltnNothingIsFoundAndInsertStays)
{
    std::memset(fmc->alternateRecords[6].ident, 0, sizeof fmc->alternateRecords[6].ident);
    Enter();
    EXPECT_EQ(Data(0).substr(0, 4), "NONE");
    // With no route shown, 6R neither leaves the page nor raises the signal.
    EXPECT_EQ(Frame(kR6), kId);
    EXPECT_EQ(fmc->altnRouteChosen, 0);
}

}  // namespace
