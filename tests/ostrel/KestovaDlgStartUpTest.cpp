// The main dialog's start-up, its failure paths, the loop start and the
// shut-down order, driven headless with a simulated loop clock.
#include "DialogTestSupport.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "ostrel/CKestovaDlg.h"
#include "ostrel/CTrnShm.h"
#include "shm/GenericSimLayout.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "shm/SharedBlocks.h"
#include "platform/NamedBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <string>
#include <functional>
#include <cstdio>
#include <memory>

namespace {

// Drives the main dialog from launch to release, with files in a sandbox folder and events from a
// simulated platform. A test first prepares the settings, the picture and sometimes a block held
// by another party, then launches, and reads the outcome from the captured messages, the dialog
// and the shared blocks. A click enters the frame loop and returns only when the loop has ended,
// so loop events must be queued before it. The blocks are found by name, so what the host or a
// foreign holder keeps open decides whether the dialog creates or attaches.
constexpr const char* kGsName = "GenericSimSharedMemory";
constexpr const char* kTsName = "TrnShmSpace";

// Launching is left to each test, because files and foreign blocks must be in place before the
// dialog starts.
class StartUp : public StartedDialog {
protected:
    // Good means good enough to become ready: no runway file is named here, so a launch with these
    // settings still raises the navigation data warning.
    void WriteGoodSettings()
    {
        sandbox.WritePicture("cockpit.bmp", 64, 48);
        sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
    }

    // Holds a block of the given name with a foreign version text, as a
    // host of another layout would.
    void HoldForeignBlock(NamedBlock& block, const char* name, std::size_t size, const char* version)
    {
        // The steps depend on each other: the block must exist before it is opened and be mapped
        // before Data() can be written. Each returns 0 on success. The helper returns void because
        // the ASSERT macros need that.
        ASSERT_EQ(NamedBlock::Create(name, size), 0);
        ASSERT_EQ(block.Open(name), 0);
        ASSERT_EQ(block.Map(size), 0);
        // Zeroing the whole block first gives the tests a known state: an empty banner title
        // afterwards proves that the dialog wrote no banner.
        std::memset(block.Data(), 0, size);
        // The version text sits at offset 0, the same place where the first test reads the version
        // of the real blocks.
        std::strcpy(static_cast<char*>(block.Data()), version);
        block.EndAttach();
    }

    // On a ready dialog this call runs the whole loop and comes back after the close; on one that
    // is not ready or is already closed it returns without a tick.
    void Click() { dialog->OnLButtonDown(0, 300, 300); }
};

TEST_F(StartUp, ProgramAloneCreatesBothBlocksAndBecomesReady)
{
    WriteGoodSettings();
    Launch();
    // An ASSERT rather than an EXPECT, since the checks below read through the block pointers,
    // which a failed start can leave null.
    ASSERT_TRUE(dialog->IsReady()) << messages;
    unsigned char* gs = dialog->GetGenericSim();
    unsigned char* ts = dialog->GetTrnShm();
    ASSERT_NE(gs, nullptr);
    ASSERT_NE(ts, nullptr);
    EXPECT_STREQ(TextAt(gs, 0), GenericSimVersionText());
    EXPECT_STREQ(TextAt(ts, 0), TrnShmVersionText());
    // A count of 1 means that the dialog is the only user of the block; with a host attached first
    // the same field reads 2.
    EXPECT_EQ(ReadAt<int>(gs, kGsUseCounter), 1);
    EXPECT_EQ(ReadAt<int>(ts, kTsUseCounter), 1);

    const std::string title = std::string("QN-P-0022 v1.0 [") + GenericSimVersionText() + " ]";
    // The title is checked twice: the dialog's own text, and the text that really reached the
    // window.
    EXPECT_EQ(dialog->GetWindowTitle(), title);
    EXPECT_EQ(window.title_, title);
    // The navigation warning does not replace the success text, as it is not counted as a start-up
    // failure.
    EXPECT_STREQ(dialog->GetErrorText(), " *** Initialisation Ok ***");
    EXPECT_STREQ(dialog->GetMainPicturePath(), sandbox.Path("cockpit.bmp").c_str());
    EXPECT_STREQ(dialog->GetCockpitBitmapFolder(), sandbox.Folder().c_str());
    EXPECT_EQ(dialog->GetPicture().Width(), 64);
    EXPECT_EQ(dialog->GetPicture().Height(), 48);
    EXPECT_NE(dialog->GetLoop(), nullptr);
    EXPECT_EQ(dialog->GetTickCounter(), 0u);

    // These settings name no navigation data: a warning, and the program runs.
    EXPECT_NE(messages.find("[InitialiseRunwayDataBase]"), std::string::npos) << messages;
    EXPECT_STREQ(TextAt(gs, kGsBannerTitle), "QN-P-0022 v1.0");
    EXPECT_STREQ(TextAt(gs, kGsBannerMessage), "Unable to load Nav Data");
    // The banner stays at the step that raised the warning: progress 70, warning set, neither done
    // nor failed. A picture failure stops earlier, at 20, with the failed flag.
    EXPECT_EQ(ReadAt<int>(gs, kGsBannerProgress), 70);
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsBannerWarning), 1);
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsBannerDone), 0);
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsBannerFailed), 0);
}

TEST_F(StartUp, HostFirstTheDialogAttachesWithoutZeroing)
{
    QN_P_0001_02_Shm host;
    ASSERT_TRUE(host.IsOk());
    // If the dialog cleared a block it merely attaches to, this 1234 would read 0 after the
    // launch.
    WriteAt<int>(host.GetData(), 30000, 1234); // a host field the program leaves alone
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady()) << messages;
    EXPECT_EQ(ReadAt<int>(host.GetData(), kGsUseCounter), 2);
    EXPECT_EQ(ReadAt<int>(host.GetData(), 30000), 1234);

    // Closing takes the count from 2 back to 1. The host still holds its block, so the name
    // survives, while the trainer block loses its last user and disappears.
    CaptureMessages([&] { dialog->OnSysCommand(CKestovaDlg::kScClose, 0); });
    EXPECT_EQ(ReadAt<int>(host.GetData(), kGsUseCounter), 1);
    EXPECT_TRUE(NamedBlock::Exists(kGsName));
    EXPECT_FALSE(NamedBlock::Exists(kTsName)); // the program was its only user
}

TEST_F(StartUp, GenericSimVersionMismatchLeavesTheProgramNotReady)
{
    NamedBlock foreign;
    // The size is the right one, so the version text alone has to cause the rejection.
    HoldForeignBlock(foreign, kGsName, kGenericSimBlockSize, " QN_P_0001_02_genericSim $Revision: 5.5.1");
    WriteGoodSettings();
    Launch();
    EXPECT_FALSE(dialog->IsReady());
    EXPECT_EQ(dialog->GetGenericSim(), nullptr);
    EXPECT_NE(messages.find("[CKestovaDlg::InitialiseDialog]"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Shared Memory Version Mismatch\nPlease rebuild software"), std::string::npos);
    // No banner, no trainer block, and the foreign block is left as it was.
    EXPECT_EQ(TextAt(foreign.Data(), kGsBannerTitle)[0], '\0');
    // The trainer block is not even created, so the generic block's version must be checked before
    // the trainer block is set up.
    EXPECT_FALSE(NamedBlock::Exists(kTsName));
    EXPECT_EQ(dialog->GetLoop(), nullptr);

    // Clicks do not start the loop; paint shows the background only.
    Click();
    EXPECT_EQ(dialog->GetTickCounter(), 0u);
    EXPECT_EQ(platform.dispatched_, 0);
    dialog->OnPaint();
    EXPECT_TRUE(window.copies_.empty());
    EXPECT_EQ(window.fills_, 1);
}

TEST_F(StartUp, TrainerVersionMismatchAlsoLeavesTheProgramNotReady)
{
    NamedBlock foreign;
    HoldForeignBlock(foreign, kTsName, kTrnShmBlockSize, " TrnInterfaceShm $Revision: 1.1.0 extended");
    WriteGoodSettings();
    Launch();
    EXPECT_FALSE(dialog->IsReady());
    EXPECT_EQ(dialog->GetTrnShm(), nullptr);
    // The class name after the prefix tells which of the two blocks was refused, as the mismatch
    // text itself is the same for both.
    EXPECT_NE(messages.find("[CKestovaDlg::InitialiseDialog] CTrnShm::CTrnShm"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Shared Memory Version Mismatch"), std::string::npos);
}

TEST_F(StartUp, MissingPictureFailsWithTheLoadPictureMessage)
{
    // The settings reader rejects a picture file that does not exist, so the
    // dialog is left without a path.
    sandbox.WriteSettings(sandbox.Path("nowhere.bmp"));
    Launch();
    EXPECT_FALSE(dialog->IsReady());
    EXPECT_NE(messages.find("[THE_CLASS_DEF::UpdateDisplay] THE_CLASS_DEF::LoadPicture\n"), std::string::npos)
        << messages;
    unsigned char* gs = dialog->GetGenericSim();
    // The generic block is attached before the picture is loaded, which is what lets a picture
    // failure be reported on the banner.
    ASSERT_NE(gs, nullptr);
    EXPECT_STREQ(TextAt(gs, kGsBannerMessage), "Unable tp load main picture");
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsBannerFailed), 1);
    EXPECT_EQ(ReadAt<int>(gs, kGsBannerProgress), 20);
    EXPECT_EQ(dialog->GetLoop(), nullptr);
}

TEST_F(StartUp, PictureThatIsNoBitmapNamesItsPath)
{
    // The file exists, so the settings reader accepts the path and the failure comes only from
    // loading it. That is why the message can name the path here.
    sandbox.WriteFile("cockpit.bmp", "not a bitmap at all");
    sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
    Launch();
    EXPECT_FALSE(dialog->IsReady());
    const std::string expected = "THE_CLASS_DEF::LoadPicture\n" + sandbox.Path("cockpit.bmp") + "\n";
    EXPECT_NE(messages.find(expected), std::string::npos) << messages;
    // rfind with position 0 can match only at the very start, so this is a prefix test: the stored
    // error text begins with the message, without the box's caption.
    EXPECT_EQ(std::string(dialog->GetErrorText()).rfind(expected, 0), 0u);
}

TEST_F(StartUp, MissingSettingsFileEndsAtThePicture)
{
    // Nothing was written to the sandbox. The missing settings do not stop the start-up by
    // themselves; it goes on and fails when it needs the picture.
    Launch();
    EXPECT_FALSE(dialog->IsReady());
    EXPECT_NE(messages.find("THE_CLASS_DEF::LoadPicture"), std::string::npos) << messages;
}

// Each failure keeps its message box's text and says on standard error
// which file was looked for where; without its picture the program ends
// rather than leave an empty window open.
TEST_F(StartUp, StartUpFailuresNameTheFileAndWhereItWasLookedFor)
{
    const std::string settings = sandbox.Path("Ostrel.ini");
    // Each case prepares its files, lists fragments that must all appear in the messages, and says
    // whether the program ends. The lambdas capture by reference, which works because they run
    // inside this test.
    const struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> said;
        bool ends;
    } cases[] = {
        {"no settings file", [] {},
         {"ostrel: no settings file \"" + settings + "\"", "reads Ostrel.ini from its working folder",
          "start it in its data folder", "ostrel: no cockpit picture", "without its picture; ending"},
         true},
        {"a picture that is no bitmap",
         [&] {
             sandbox.WriteFile("cockpit.bmp", "not a bitmap at all");
             sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
         },
         {"ostrel: cannot load the cockpit picture \"" + sandbox.Path("cockpit.bmp") + "\"",
          "without its picture; ending"},
         true},
        {"a missing runway file",
         [&] {
             sandbox.WritePicture("cockpit.bmp", 64, 48);
             // The settings give a bare file name, yet the expected message shows it with the
             // sandbox folder in front, so the user can see where it was looked for.
             sandbox.WriteSettings(sandbox.Path("cockpit.bmp"), "Runways = no_runways.dat\n");
         },
         {"[InitialiseRunwayDataBase]", "ostrel: cannot read the runway file \"" + sandbox.Path("no_runways.dat") + "\""},
         false},
    };
    for (const Case& c : cases) {
        // The previous case's dialog goes before its files change and the next one starts. On the
        // first pass there is none, and reset does nothing.
        dialog.reset();
        // Every case starts without settings, so none inherits the previous one's. The picture
        // file is not removed; the runway case overwrites the bad one. On the first pass there is
        // nothing to delete, and the result is ignored.
        std::remove(settings.c_str());
        c.prepare();
        Launch();
        EXPECT_FALSE(dialog->IsReady() && c.ends) << c.name;
        for (const std::string& text : c.said)
            EXPECT_NE(messages.find(text), std::string::npos) << c.name << ": " << text << "\n" << messages;
        EXPECT_EQ(dialog->HasEnded(), c.ends) << c.name << "\n" << messages;
        if (!c.ends) {
            // The picture failures say "without its picture; ending", so this word must be absent
            // when the program keeps running.
            EXPECT_EQ(messages.find("ending"), std::string::npos) << c.name << messages;
        }
    }
}

TEST_F(StartUp, MissingNavigationFileWarnsAndTheProgramRuns)
{
    sandbox.WritePicture("cockpit.bmp", 64, 48);
    sandbox.WriteFile("runways.dat", "");
    // The settings name a file that does not exist; the empty runways.dat beside it does not stand
    // in for it.
    sandbox.WriteSettings(sandbox.Path("cockpit.bmp"), "Runways = " + sandbox.Path("no_runways.dat") + "\n");
    Launch();
    EXPECT_TRUE(dialog->IsReady());
    EXPECT_NE(messages.find("[InitialiseRunwayDataBase]"), std::string::npos) << messages;
    // The first failure ends the loading: no further database is tried.
    EXPECT_EQ(messages.find("[InitialiseAirportDataBase]"), std::string::npos) << messages;
    EXPECT_EQ(ReadAt<unsigned char>(dialog->GetGenericSim(), kGsBannerWarning), 1);
}

TEST_F(StartUp, CloseBeforeTheFirstClickReleasesEverythingAtOnce)
{
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    // No loop is running yet, so the close handler can release the blocks and delete the loop
    // itself, all before it returns.
    dialog->OnSysCommand(CKestovaDlg::kScClose, 0);
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_TRUE(dialog->IsReleased());
    EXPECT_TRUE(dialog->HasEnded());
    EXPECT_EQ(dialog->GetLoop(), nullptr);
    EXPECT_EQ(dialog->GetGenericSim(), nullptr);
    EXPECT_EQ(dialog->GetTrnShm(), nullptr);
    EXPECT_FALSE(NamedBlock::Exists(kGsName));
    EXPECT_FALSE(NamedBlock::Exists(kTsName));

    // A late click neither starts a loop nor complains.
    const std::string late = CaptureMessages([&] { Click(); });
    EXPECT_TRUE(late.empty()) << late;
    EXPECT_EQ(platform.dispatched_, 0);
}

TEST_F(StartUp, CloseInsideTheLoopDeletesTheLoopAfterRun)
{
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    bool loopKeptDuringRelease = false;
    bool blocksReleasedAtClose = false;
    // The callback runs once the close at tick 25 has been handled but while Run is still on the
    // stack. Both flags start false, so a callback that never ran would fail the test too.
    platform.At(25, MakeEvent(WindowEventType::Close), [&] {
        // The loop object must outlive its own Run: the blocks go at once, but the loop is deleted
        // only after Run has returned to the click handler.
        loopKeptDuringRelease = dialog->GetLoop() != nullptr && dialog->IsLoopRunning();
        blocksReleasedAtClose = dialog->GetGenericSim() == nullptr && dialog->GetTrnShm() == nullptr;
    });
    Click();
    EXPECT_TRUE(loopKeptDuringRelease);
    EXPECT_TRUE(blocksReleasedAtClose);
    EXPECT_EQ(dialog->GetLoop(), nullptr);
    EXPECT_FALSE(dialog->IsLoopRunning());
    EXPECT_EQ(dialog->GetTickCounter(), 25u); // no tick after the close
    EXPECT_TRUE(dialog->HasEnded());
    EXPECT_FALSE(NamedBlock::Exists(kGsName));

    // Whatever still arrives touches no block (they are unmapped by now).
    const std::size_t copies = window.copies_.size();
    const int invalidations = window.invalidations_;
    dialog->OnRealTimeTick();
    dialog->OnPaint();
    dialog->OnMouseMove(0, 400, 400);
    dialog->OnLButtonDown(0, 400, 400);
    dialog->OnMouseWheel(0, 120, 0, 0);
    dialog->OnLButtonUp(0, 400, 400);
    EXPECT_EQ(window.copies_.size(), copies);
    EXPECT_EQ(window.invalidations_, invalidations);
    EXPECT_EQ(dialog->GetTickCounter(), 25u);
}

TEST_F(StartUp, HostSeesNoWriteAfterTheRelease)
{
    QN_P_0001_02_Shm host;
    ASSERT_TRUE(host.IsOk());
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    platform.At(30, MakeEvent(WindowEventType::Close));
    Click();
    EXPECT_EQ(ReadAt<int>(host.GetData(), kGsTickCounter), 30);
    EXPECT_EQ(ReadAt<int>(host.GetData(), kGsUseCounter), 1);
    // The last tick left 30 here, and a further one would write a new count, so a surviving -1
    // proves that the late tick did not touch the host's block.
    WriteAt<int>(host.GetData(), kGsTickCounter, -1);
    dialog->OnRealTimeTick();
    EXPECT_EQ(ReadAt<int>(host.GetData(), kGsTickCounter), -1);
}

TEST_F(StartUp, CloseQueuedBeforeTheFirstTickDoesNotPullTheLoopFromUnderRun)
{
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    // The close is handled by the loop's pump before any frame has run.
    platform.At(0, MakeEvent(WindowEventType::Close));
    Click();
    EXPECT_EQ(dialog->GetTickCounter(), 0u);
    EXPECT_EQ(dialog->GetLoop(), nullptr);
    EXPECT_TRUE(dialog->HasEnded());
}

TEST_F(StartUp, ClicksWhileTheLoopRunsStartNoSecondLoop)
{
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    // One click arrives before the first frame and one at tick 22, after the full tick work has
    // begun at the twentieth, so both phases are covered.
    platform.At(0, MakeEvent(WindowEventType::LeftDown, 300, 300));
    platform.At(22, MakeEvent(WindowEventType::LeftDown, 300, 300));
    platform.At(23, MakeEvent(WindowEventType::LeftUp, 300, 300));
    platform.At(24, MakeEvent(WindowEventType::Close));
    Click();
    // A second loop started from inside the first would nest and raise the depth to 2. All four
    // queued events are still dispatched, and the close stops the count at 24.
    EXPECT_EQ(platform.maxDepth_, 1);
    EXPECT_EQ(platform.dispatched_, 4);
    EXPECT_EQ(dialog->GetTickCounter(), 24u);
}

TEST_F(StartUp, LoopTicksPaintRequestsReachTheWindow)
{
    WriteGoodSettings();
    Launch();
    ASSERT_TRUE(dialog->IsReady());
    // Both events fall on tick 40 and the order matters: after the close the blocks are gone and a
    // paint would copy nothing.
    platform.At(40, MakeEvent(WindowEventType::Paint));
    platform.At(40, MakeEvent(WindowEventType::Close));
    Click();
    // Each tick asks for one repaint, so 40 ticks give 40 requests, while the single paint event
    // gives a single copy.
    EXPECT_EQ(window.invalidations_, 40);
    ASSERT_EQ(window.copies_.size(), 1u);
    // 40 frames at 20 Hz on the simulated clock: about two seconds.
    EXPECT_NEAR(static_cast<double>(platform.now_) / 1e9, 2.0, 0.1);
}

TEST_F(StartUp, StartRealTimeWithoutALoopSaysSo)
{
    Launch(); // fails: no settings
    const std::string text = CaptureMessages([&] { dialog->StartRealTime(); });
    EXPECT_NE(text.find("[CKestovaDlg::StartRealTime] RT Loop Object is NULL"), std::string::npos) << text;
}

TEST_F(StartUp, AboutBoxShowsTheVersionFirst)
{
    WriteGoodSettings();
    Launch();
    const std::string text = CaptureMessages([&] { dialog->OnSysCommand(CKestovaDlg::kIdmAboutBox, 0); });
    EXPECT_NE(text.find("[About Ostrel] QN-P-0022 v1.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\nOriginally programmed  by :\n"), std::string::npos) << text;
    // The about command comes through the same handler as the close command and must not set off
    // the shut-down.
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(StartUp, ModalLoopRunsUntilTheWindowCloses)
{
    WriteGoodSettings();
    // Built by hand instead of launched, because DoModal does the start-up itself and returns only
    // after the close. The platform needs its dialog pointer before that call.
    dialog = std::make_unique<CKestovaDlg>(window, platform);
    platform.dialog_ = dialog.get();
    // These go to the window's own queue, not the platform's, and no click is among them, so the
    // frame loop never starts. The close comes last because it is what ends DoModal.
    window.events_.push_back(MakeEvent(WindowEventType::Paint));
    window.events_.push_back(MakeEvent(WindowEventType::MouseMove, 100, 100));
    window.events_.push_back(MakeEvent(WindowEventType::Close));
    int result = 0;
    messages = CaptureMessages([&] { result = dialog->DoModal(); });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(window.open_);
    EXPECT_EQ(window.width_, 1068);
    EXPECT_EQ(window.height_, 585);
    EXPECT_EQ(window.copies_.size(), 1u);
    EXPECT_FALSE(NamedBlock::Exists(kGsName));
}

} // namespace
