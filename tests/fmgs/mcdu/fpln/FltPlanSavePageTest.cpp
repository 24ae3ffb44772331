/*
 * Drives the flight plan save page frame by frame and checks its display, its shared records and
 * the files it writes to a real temporary folder. A name typed at 1L is kept in the shared
 * interface record, and 2L requests the save. The page then takes the host folder from a key
 * record in shared memory and writes a .Flp file into its Routes subfolder. A successful save
 * clears name and request, while a failed one keeps both for another press. The page must be
 * linked, the plan built and the folder set before any key is pressed.
 */
#include "fmgs/mcdu/fpln/FltPlanSavePage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include "shm/McduKeyRecord.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kFltPlanSave;
namespace fs = std::filesystem;

struct FltPlanSavePageTest : PlanPageFixture {
    CFltPlanSavePage savePage;
    fs::path folder;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        ASSERT_TRUE(savePage.Initialise(shm.get(), Links(0)));
        savePage.SetPlanManagers(plan.get());
        Build({{"LFPG", 49.0, 2.5, FIRST_WAYPOINT},
               {"ALPHA", 49.5, 3.5},
               {"BRAVO", 50.0, 4.5},
               {"EDDF", 50.0, 8.5, END_WAYPOINT}});
        // The process id keeps test processes that run side by side apart; whatever an earlier run
        // left under the same name is removed first.
        folder = fs::temp_directory_path() / ("fpsave" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Routes");
        SetFolder(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

    // Clearing the field first ends a shorter text with a zero. A text as long as the field fills
    // it completely and leaves no terminator.
    void SetFolder(const std::string& text, std::size_t record = kGsMcduKeysFits7To9)
    {
        unsigned char* field = shm->raw + record + kMcduKeySaveFolder;
        std::memset(field, 0, kMcduKeySaveFolderSize);
        std::memcpy(field, text.data(), std::min(text.size(), kMcduKeySaveFolderSize));
    }
    int Press(int key, const char* text = "")
    {
        const int next = savePage.Update(key, text, kId);
        savePage.Update(kNoKey, "", kId);
        return next;
    }
    fs::path PlanFile(const char* name) const { return folder / "Routes" / (std::string(name) + ".Flp"); }
};

TEST_F(FltPlanSavePageTest, SavedPlanReadsBackAndTheFieldEmpties)
{
    savePage.Update(kNoKey, "", kId);
    EXPECT_EQ(Data(0).substr(0, 12), "@@@@@@@@@@@@");
    EXPECT_EQ(Press(kL1, "LFPGEDDF_1"), kId);
    EXPECT_EQ(Data(0).substr(0, 10), "LFPGEDDF_1");
    EXPECT_EQ(Data(1).substr(0, 17), "<SAVE FLIGHT PLAN");

    Press(kL2);
    ASSERT_TRUE(fs::exists(PlanFile("LFPGEDDF_1")));
    CFltPlanAccess reader;
    ASSERT_TRUE(reader.ReadFlightPlan(PlanFile("LFPGEDDF_1").string().c_str(), nullptr));
    // Four waypoints were built but two entries come back, and entry 1 is BRAVO: LFPG and EDDF
    // take no entry of their own.
    EXPECT_EQ(reader.GetPlanCount(), 2);
    FlightPlanEntry entry{};
    ASSERT_TRUE(reader.GetPlanEntry(1, &entry));
    EXPECT_STREQ(entry.name, "BRAVO");
    EXPECT_EQ(fmc->flightPlanSaveRequest.valid, 0);
    EXPECT_EQ(fmc->flightPlanNameEntry.valid, 0);

    // The notice stays ten frames in all, and the name boxes are back.
    int shown = 0;
    // Twelve frames outlast the notice, so the count also proves that it goes away.
    for (int frame = 0; frame < 12; ++frame) {
        savePage.Update(kNoKey, "", kId);
        shown += Data(4).find("FLIGHT PLAN SAVED") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(shown, 9);  // the first of the ten was the frame that saved
    EXPECT_EQ(Data(0).substr(0, 12), "@@@@@@@@@@@@");
}

TEST_F(FltPlanSavePageTest, UnsafeNamesAreRefused)
{
    // The names cover path separators, dots, a space, and 13 characters where the field shows 12
    // boxes.
    for (const char* name : {"../X", "A/B", "ABCDEFGHIJKLM", "A B", "a..b"}) {
        SCOPED_TRACE(name);
        std::memset(&fmc->typeOneMessage[0], 0, sizeof fmc->typeOneMessage[0]);
        savePage.Update(kNoKey, "", kId);
        Press(kL1, name);
        EXPECT_EQ(Message(), "FORMAT ERROR");
        EXPECT_EQ(fmc->flightPlanNameEntry.valid, 0);
        // The refused name was not stored, so the save key must not raise a request either.
        Press(kL2);
        EXPECT_EQ(fmc->flightPlanSaveRequest.valid, 0);
    }
    EXPECT_TRUE(fs::is_empty(folder / "Routes"));
}

TEST_F(FltPlanSavePageTest, SaveWithoutNameDoesNothing)
{
    savePage.Update(kNoKey, "", kId);
    Press(kL2);
    EXPECT_EQ(fmc->flightPlanSaveRequest.valid, 0);
    EXPECT_EQ(Data(1).find("SAVE"), std::string::npos);
}

TEST_F(FltPlanSavePageTest, FailedSaveShowsTheReasonAndRetriesOnlyOnAKeyPress)
{
    fs::remove_all(folder / "Routes");
    savePage.Update(kNoKey, "", kId);
    Press(kL1, "PLAN1");
    Press(kL2);
    EXPECT_FALSE(fs::exists(PlanFile("PLAN1")));
    // After a failure the request stays valid and the reason is shown, but frames without a key
    // must not act on it.
    EXPECT_EQ(fmc->flightPlanSaveRequest.valid, 1);
    EXPECT_NE(Data(2).find_first_not_of(' '), std::string::npos);

    // The folder appears; frames without key do not try again.
    fs::create_directories(folder / "Routes");
    for (int frame = 0; frame < 3; ++frame)
        savePage.Update(kNoKey, "", kId);
    EXPECT_FALSE(fs::exists(PlanFile("PLAN1")));
    Press(kL2);
    EXPECT_TRUE(fs::exists(PlanFile("PLAN1")));
}

TEST_F(FltPlanSavePageTest, HostFolderMustBeTerminatedAndNotEmpty)
{
    // The second text fills the field to its last byte without a terminating zero, and must be
    // refused rather than read beyond the field.
    for (const std::string& text : {std::string(), std::string(kMcduKeySaveFolderSize, 'A')}) {
        SetFolder(text);
        savePage.Update(kNoKey, "", kId);
        Press(kL1, "PLAN2");
        Press(kL2);
        EXPECT_EQ(fmc->flightPlanSaveRequest.valid, 1);
        EXPECT_NE(Data(2).find_first_not_of(' '), std::string::npos);
        // Withdrawn by hand, so the 1 seen in the next round comes from that round's own key
        // press.
        fmc->flightPlanSaveRequest.valid = 0;
    }
}

// On the A320 fits the folder comes from the side's own key record there.
TEST_F(FltPlanSavePageTest, FolderComesFromTheKeyRecordOfTheFit)
{
    // The fit is shared by all pages and outlives this test, so it is restored at the end. The
    // checks in the loop are non-fatal, which lets a failing run still reach that line.
    const int fitBefore = CMcduBasePage::GetFitCode();
    for (const int fit : {8, 11}) {
        SCOPED_TRACE(fit);
        CMcduBasePage::SelectLimitSet(fit);
        const fs::path other = folder / "other";
        // The other folder gets a Routes subfolder too, so reading the wrong record would produce
        // a file there and be noticed.
        fs::create_directories(other / "Routes");
        const bool a320 = fit == 11;
        // Fit 8 must read the first record and fit 11 the second; the record not meant for the fit
        // always points to the other folder.
        SetFolder(a320 ? other.string() : folder.string(), kGsMcduKeysFits7To9);
        SetFolder(a320 ? folder.string() : other.string(), kGsMcduKeysFits10To13);
        savePage.Update(kNoKey, "", kId);
        const std::string name = "FIT" + std::to_string(fit);
        Press(kL1, name.c_str());
        Press(kL2);
        EXPECT_TRUE(fs::exists(PlanFile(name.c_str())));
        EXPECT_FALSE(fs::exists(other / "Routes" / (name + ".Flp")));
    }
    CMcduBasePage::SelectLimitSet(fitBefore);
}

}  // namespace
