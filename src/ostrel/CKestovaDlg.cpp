// Main dialog: construction, start-up, system commands and shut-down.
#include "ostrel/CKestovaDlg.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "ostrel/CIniRead.h"
#include "ostrel/CRealTimeLoop.h"
#include "ostrel/CTrnShm.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "ostrel/QnBanerIf.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "pfd/AltitudeStrips.h"
#include "platform/BmpFile.h"
#include "platform/FontCache.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kInitialiseCaption = "CKestovaDlg::InitialiseDialog";
constexpr const char* kInitialisedOk = " *** Initialisation Ok ***";
// Read as a bit mask by CIniRead::ReadIniFile: 5 is binary 101, so the items of bits 0 and 2 are
// required and a missing item of another bit does not fail the read.
constexpr unsigned kRequiredSettings = 5; // main picture and cockpit-bitmap folder
constexpr double kStartUpLoopRate = 20.0;

// Bitmap resources of the program: the ND units' off-screen canvas (blank;
// the units make it when no picture is registered for it) and the altitude
// tapes' two digit strips.
constexpr int kNdCanvasResource = 131;
constexpr int kAltitudeDigitsResource = 129;
constexpr int kAltitudeDigitsSmallResource = 130;

constexpr const char* kMakerName = "QUILLON";
constexpr const char* kProductTitle = "Ostrel A330 instrument panel";
constexpr const char* kAuthorName = "The Ostrel developers";

// A path as the program looks for it: a relative one from the working folder.
std::string WherePath(const std::string& path)
{
    // Passing an error_code picks the current_path overload that reports failure instead of
    // throwing. If the working folder cannot be read, the path comes back as given. An empty or
    // absolute path never needs the folder and is only normalised, so "/a/b/../c" becomes "/a/c".
    std::error_code error;
    if (path.empty() || std::filesystem::path(path).is_absolute())
        return std::filesystem::path(path).lexically_normal().string();
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? path : (folder / path).lexically_normal().string();
}

// The message boxes keep the texts a host and its crew know; standard error
// says which file was looked for where.
void SayOnStandardError(const std::string& line)
{
    std::fprintf(stderr, "ostrel: %s\n", line.c_str());
    std::fflush(stderr);
}

// An empty path is reported as such, because WherePath would give back an empty text that tells
// the reader nothing. An unset runway slot gives "cannot read the runway file (no path in the
// settings)".
void SayDatabaseMissing(const char* what, const std::string& path)
{
    SayOnStandardError(std::string("cannot read the ") + what + " "
                       + (path.empty() ? std::string("(no path in the settings)") : "\"" + WherePath(path) + "\""));
}

// A settings slot as text; the host may have left it unterminated.
std::string SlotText(const unsigned char* block, std::size_t offset)
{
    // The scan stops at one character less than the slot size, so a slot without a terminator
    // never makes it read into the next one. The result is a copy and does not change if the host
    // rewrites the block later.
    const char* text = TextAt(block, offset);
    return std::string(text, strnlen(text, kGsSettingsSlotSize - 1));
}

} // namespace

CKestovaDlg::CKestovaDlg(DialogWindow& window, LoopPlatform& loopPlatform)
    : window_(window), loopPlatform_(loopPlatform)
{
    SafeStrCopy(errorText_, kInitialisedOk, sizeof errorText_);
}

CKestovaDlg::FontRelease::FontRelease()
{
    // Touched before the dialog is complete, the font cache is made first
    // and so outlives a dialog that lives until the program exits.
    (void)FontCacheSize();
}

CKestovaDlg::FontRelease::~FontRelease()
{
    ReleaseFontResources();
}

CKestovaDlg::~CKestovaDlg()
{
    // The blocks go after everything that may still use them.
    banner_.reset();
    loop_.reset();
    // The raw pointers only view the blocks that the two objects own, so they are cleared before
    // the owners go. After a normal close ShutDown has already emptied these members, and
    // resetting an empty smart pointer does nothing.
    genericSim_ = nullptr;
    trnShm_ = nullptr;
    trnShmObject_.reset();
    genericSimObject_.reset();
}

// Returns -1 when the window cannot be opened, otherwise the result given to EndDialog. The
// outcome of OnInitDialog is not tested here: a start-up that must end the program calls EndDialog
// itself, and the loop below is then never entered.
int CKestovaDlg::DoModal()
{
    std::string error;
    if (!window_.Create("Ostrel", kInitialClientWidth, kInitialClientHeight, error)) {
        std::string text = "Unable to open the program window: " + error +
                           "\nWithout a display, run the program under xvfb-run.";
        ShowMessageBox(text.c_str(), "CKestovaDlg::DoModal", MessageBoxIcon::Stop);
        return -1;
    }
    OnInitDialog();
    while (!ended_) {
        // One event is handled per pass and the wait comes only when none is pending, so a burst
        // of events is worked off without pauses. Since ended_ is tested before each poll, events
        // queued behind the closing one are not handled.
        WindowEvent event;
        if (window_.PollEvent(event))
            HandleEvent(event);
        else
            window_.WaitForEvent(0.25);
    }
    window_.Destroy();
    return modalResult_;
}

bool CKestovaDlg::OnInitDialog()
{
    // The window has no system menu of its own to extend, and the window
    // manager shows its own icon.
    version_ = kVersion;
    // The return value is true even when start-up fails; the failure is kept in notReady_.
    notReady_ = InitialiseDialog() ? 0 : 1;
    return true;
}

// Puts the run state back to its starting values so that InitialiseDialog can be run again. Only
// the raw block pointers are cleared; their owners are replaced in AttachSharedMemory. Clearing
// released_ lets the next ShutDown release things again, and the loop rate set here holds only
// until InitialiseDialog sets kStartUpLoopRate.
void CKestovaDlg::SetDefaults()
{
    tickCounter_ = 0;
    skipFirstTick_ = true;
    counter5_ = counter10_ = counter20_ = counter1000_ = 0;
    released_ = false;
    loopRate_ = 30.0;
    tickStep_ = 1.0 / 60.0;
    genericSim_ = nullptr;
    trnShm_ = nullptr;
    closing_ = false;
    SafeStrCopy(errorText_, kInitialisedOk, sizeof errorText_);
}

// Creates both block owners and takes the raw pointers the rest of the dialog works with. A
// pointer is taken only after IsOk, so it stays null on failure, with the reason in errorText_. If
// the second block fails, the first stays attached until ShutDown or the destructor.
bool CKestovaDlg::AttachSharedMemory()
{
    genericSimObject_ = std::make_unique<QN_P_0001_02_Shm>();
    if (!genericSimObject_->IsOk()) {
        SafeFormat(errorText_, sizeof errorText_, "%s", genericSimObject_->GetErrorText());
        return false;
    }
    genericSim_ = static_cast<unsigned char*>(genericSimObject_->GetData());

    trnShmObject_ = std::make_unique<CTrnShm>();
    if (!trnShmObject_->IsOk()) {
        SafeFormat(errorText_, sizeof errorText_, "%s", trnShmObject_->GetErrorText());
        return false;
    }
    trnShm_ = static_cast<unsigned char*>(trnShmObject_->GetData());
    return true;
}

// Needs a live banner_, so it can be called only after InitialiseDialog has created it and before
// it is reset. The message and failed state are set first because the last line deletes the
// banner.
void CKestovaDlg::FailStartUp(const char* bannerMessage)
{
    banner_->SetMessage(bannerMessage);
    banner_->SetFailed();
    banner_.reset();
}

// Runs the start-up steps in the order they depend on each other: blocks, banner, settings,
// picture, display manager, cockpit, loop, view, navigation data. The progress steps add up to 70
// (5, 5 and six times 10) before SetDone. notReady_ stays 1 throughout and is cleared by
// OnInitDialog only when this returns true.
bool CKestovaDlg::InitialiseDialog()
{
    notReady_ = 1;
    SetDefaults();
    // A second start-up in the same dialog starts from no loop.
    if (!loopRunning_)
        loop_.reset();

    if (!AttachSharedMemory()) {
        // Reported in a message box because the banner is built on the GenericSim block, which may
        // not exist at this point.
        ShowMessageBox(errorText_, kInitialiseCaption, MessageBoxIcon::None);
        return false;
    }

    banner_ = std::make_unique<QnBanerIf>(genericSim_);
    banner_->StartBanner();
    banner_->SetTitle(kVersion);
    banner_->SetProgress(5);

    windowTitle_ = std::string(kVersion) + " [" + GenericSimVersionText() + " ]";
    window_.SetTitle(windowTitle_);

    display_.UseArialForFont200();
    banner_->AddProgress(5);

    frameWidth_ = kFrameWidth;
    borderHeight_ = kBorderHeight;
    // InitialiseView takes the view size from these two origins, so they must be set before it
    // runs.
    pictureOriginX_ = kGroupBoxRight + 2;
    pictureOriginY_ = borderHeight_ + 2;

    {
        // The reader lives only in this scope, so the paths are copied into the dialog's own
        // buffers. The picture path comes from the reader, the bitmap folder from the block the
        // reader has just filled. A failed read does not stop start-up here; the picture load
        // below decides that.
        CIniRead settings(genericSim_, kSettingsFile);
        if (settings.ReadIniFile(kRequiredSettings)) {
            SafeStrCopy(mainPicture_, settings.GetMainPicturePath(), sizeof mainPicture_);
            SafeStrCopy(bitmapFolder_, SlotText(genericSim_, kGsCockpitBitmapPath).c_str(), sizeof bitmapFolder_);
        } else {
            const std::string where = WherePath(kSettingsFile);
            // With an error_code, exists returns false instead of throwing, so a file that cannot
            // be examined is reported as not there.
            std::error_code error;
            SayOnStandardError(std::filesystem::exists(where, error)
                                   ? "the settings file \"" + where + "\" was not taken: " + settings.GetMessage()
                                   : "no settings file \"" + where
                                         + "\": the program reads Ostrel.ini from its working folder; start it "
                                           "in its data folder (an install: cd <prefix>/data && ../bin/ostrel)");
        }
    }
    banner_->AddProgress(10);

    if (!UpdateDisplay()) {
        notReady_ = 1;
        FailStartUp("Unable tp load main picture");
        // Without its picture the cockpit is an empty window: end instead.
        SayOnStandardError(mainPicture_[0] ? "cannot load the cockpit picture \"" + WherePath(mainPicture_)
                                                 + "\"" + (pictureError_.empty() ? "" : ": " + pictureError_)
                                           : std::string("no cockpit picture: the settings named none"));
        SayOnStandardError("the cockpit cannot be shown without its picture; ending");
        // Makes DoModal return -1 without handling an event. The other failures in this method
        // return false without ending the dialog, so its window stays open with notReady_ at 1.
        EndDialog(-1);
        return false;
    }

    loopRate_ = kStartUpLoopRate;
    banner_->AddProgress(10);

    // Comes after UpdateDisplay, which gives display_ the device context of the loaded picture.
    if (!displayManager_.Initialise(trnShm_, reinterpret_cast<GenericSimBlock*>(genericSim_), &display_)) {
        SafeFormat(errorText_, sizeof errorText_, "%s", displayManager_.GetErrorText());
        FailStartUp(errorText_);
        return false;
    }
    displayManager_.SelectNdBitmaps(kNdCanvasResource, kNdCanvasResource);
    // The altitude tapes load their digit strips: draw them first.
    RegisterAltitudeStrips();
    displayManager_.SetPfdDigitBitmaps(kAltitudeDigitsResource, kAltitudeDigitsSmallResource);
    banner_->AddProgress(10);

    {
        // Every panel and control shares one block pointer.
        CBasePanel panels;
        panels.SetSharedMemory(reinterpret_cast<GenericSimBlock*>(genericSim_));
    }
    cockpit_.SetSharedMemory(reinterpret_cast<GenericSimBlock*>(genericSim_));
    cockpit_.ClearReady();
    if (!cockpit_.Initialise(bitmapFolder_)) {
        FailStartUp(cockpit_.GetErrorText());
        return false;
    }
    cockpit_.SetLightsOnlyAll(false);
    banner_->AddProgress(10);

    // Only builds the loop, at a whole-number rate of 20; StartRealTime starts and runs it. The
    // loop is given this dialog, so it must be gone before the dialog is.
    loop_ = std::make_unique<CRealTimeLoop>(this, static_cast<int>(loopRate_), loopPlatform_);
    banner_->AddProgress(10);

    InitialiseView();
    banner_->AddProgress(10);

    // Missing navigation data is only a warning: the dialog still counts as ready and the method
    // returns true.
    if (InitialiseNavDataBases()) {
        banner_->SetDone();
    } else {
        banner_->SetMessage("Unable to load Nav Data");
        banner_->SetWarning();
    }

    CloseConfigReport();
    keyboardScroll_ = false;
    banner_.reset();
    return true;
}

// Loads the picture, then lets the memory device context draw into it and hands that context to
// display_. The change record must have the picture's size, so it is resized whenever the two
// differ, before tracking is switched on.
bool CKestovaDlg::UpdateDisplay()
{
    if (!LoadPicture(mainPicture_)) {
        ShowMessageBox(errorText_, "THE_CLASS_DEF::UpdateDisplay", MessageBoxIcon::None);
        return false;
    }
    memoryDc_.Attach(&picture_);
    if (pictureChanges_.Width() != picture_.Width() || pictureChanges_.Height() != picture_.Height())
        pictureChanges_.Resize(picture_.Width(), picture_.Height());
    memoryDc_.TrackChanges(&pictureChanges_);
    windowHoldsCopy_ = false;
    display_.SetDCOnly(&memoryDc_);
    return true;
}

// The file is read on the first call only; later calls reuse that outcome, and their path matters
// only for the error text. A load that succeeds but yields an empty picture counts as a failure.
// The size is also passed to CViewPort, which holds it for the class, not for one object.
bool CKestovaDlg::LoadPicture(const char* path)
{
    if (!pictureTried_) {
        pictureTried_ = true;
        pictureLoaded_ = LoadBmpFile(path, picture_, pictureError_);
    }
    if (pictureLoaded_ && !picture_.Empty()) {
        pictureWidth_ = picture_.Width();
        pictureHeight_ = picture_.Height();
        CViewPort::SetPictureSize(pictureWidth_, pictureHeight_);
        return true;
    }
    SafeFormat(errorText_, sizeof errorText_, "THE_CLASS_DEF::LoadPicture\n%s\n%s", path, pictureError_.c_str());
    return false;
}

// Needs the open window and the picture origins. The view is the client area less the origin: a
// client 1000 wide with an origin of 100 gives a viewWidth_ of 900. pictureRect_ keeps the full
// client size, moved by the origin.
void CKestovaDlg::InitialiseView()
{
    int width = 0;
    int height = 0;
    window_.ClientSize(width, height);
    pictureRect_ = {pictureOriginX_, pictureOriginY_, width + pictureOriginX_, height + pictureOriginY_};
    scrollY_ = 1600;
    scrollX_ = 0;
    viewWidth_ = width - pictureOriginX_;
    viewHeight_ = height - pictureOriginY_;
    // Read now rather than at the 20th tick, so that the first ticks'
    // paint requests cover the picture.
    RefreshWindowRect();
}

// Reads runways, airports, fixes and navaids in that order from the paths in the settings slots
// and stops at the first failure, so the databases after it stay unread. Each failure is told
// twice: the path on standard error, the reader's own text in a message box.
bool CKestovaDlg::InitialiseNavDataBases()
{
    if (!runways_.ReadDataBase(SlotText(genericSim_, kGsRunwayFile).c_str())) {
        SayDatabaseMissing("runway file", SlotText(genericSim_, kGsRunwayFile));
        ShowMessageBox(runways_.GetErrorText(), "InitialiseRunwayDataBase", MessageBoxIcon::Exclamation);
        return false;
    }
    if (!airports_.ReadDataBase(SlotText(genericSim_, kGsAirportFile).c_str())) {
        SayDatabaseMissing("airport file", SlotText(genericSim_, kGsAirportFile));
        ShowMessageBox(airports_.GetErrorText(), "InitialiseAirportDataBase", MessageBoxIcon::Exclamation);
        return false;
    }
    if (!fixes_.ReadFixDataBase(SlotText(genericSim_, kGsFixFile).c_str())) {
        SayDatabaseMissing("fix file", SlotText(genericSim_, kGsFixFile));
        ShowMessageBox(fixes_.GetErrorText(), "InitialiseFixDataBase", MessageBoxIcon::Exclamation);
        return false;
    }
    if (!navAids_.ReadDataBase(SlotText(genericSim_, kGsNavDataPath).c_str())) {
        SayDatabaseMissing("navaid files pssvor.dat and pssndb.dat in", SlotText(genericSim_, kGsNavDataPath));
        ShowMessageBox(navAids_.GetErrorText(), "InitialiseNavDataBase", MessageBoxIcon::Exclamation);
        return false;
    }
    return true;
}

void CKestovaDlg::OnSysCommand(unsigned id, long)
{
    // The low four bits are masked off before comparing, because Windows-style system commands
    // reserve them for internal use: 0x1234 is compared as 0x1230.
    if ((id & 0xFFF0) == kIdmAboutBox) {
        char about[1024];
        SafeFormat(about, sizeof about, "%s\n%s\n%s\n\nOriginally programmed  by :\n%s\n", version_.c_str(),
                   kMakerName, kProductTitle, kAuthorName);
        ShowMessageBox(about, "About Ostrel", MessageBoxIcon::Information);
        return;
    }
    if ((id & 0xFFF0) == kScClose) {
        ShutDown();
        // Set after ShutDown, which skips the release when it finds this flag set. A second close
        // therefore only stops the loop, if there is one, and ends the dialog again.
        released_ = true;
        EndDialog(1);
    }
}

// Stops the loop on every call but releases the loop, blocks and picture only while released_ is
// false. The raw pointers are cleared ahead of their owners so that the dialog never keeps an
// address into a block that is gone.
void CKestovaDlg::ShutDown()
{
    closing_ = true;
    if (loop_)
        loop_->Stop();
    if (released_)
        return;
    // A loop that is inside Run is deleted by StartRealTime once Run returns.
    if (!loopRunning_)
        loop_.reset();
    genericSim_ = nullptr;
    genericSimObject_.reset();
    trnShm_ = nullptr;
    trnShmObject_.reset();
    picture_.Reset();
}

// Only records the result. DoModal sees ended_ at its next pass and destroys the window after its
// loop, so the window still exists for the rest of the calling handler.
void CKestovaDlg::EndDialog(int result)
{
    modalResult_ = result;
    ended_ = true;
}

void CKestovaDlg::StartRealTime()
{
    if (!loop_) {
        ShowMessageBox("RT Loop Object is NULL", "CKestovaDlg::StartRealTime", MessageBoxIcon::Stop);
        return;
    }
    // Raised before Start so that a ShutDown called from inside the loop leaves loop_ alone;
    // deleting it there would destroy the object whose Run is still on the call stack.
    loopRunning_ = true;
    loop_->Start();
    loop_->Run();
    loopRunning_ = false;
    // The loop serves one run. Another call finds loop_ empty and shows the message box until
    // InitialiseDialog has built a new one.
    loop_.reset();
}

// Passes each window event to its handler. The first argument of the mouse handlers is always 0
// here, so they learn nothing about held keys or buttons from it.
void CKestovaDlg::HandleEvent(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEventType::Paint:
        OnPaint();
        break;
    case WindowEventType::Close:
        // Closing the window takes the same path as the system close command, so both release the
        // blocks and end the dialog with 1.
        OnSysCommand(kScClose, 0);
        break;
    case WindowEventType::LeftDown:
        OnLButtonDown(0, event.x, event.y);
        break;
    case WindowEventType::LeftUp:
        OnLButtonUp(0, event.x, event.y);
        break;
    case WindowEventType::LeftDoubleClick:
        OnLButtonDblClk(0, event.x, event.y);
        break;
    case WindowEventType::RightDown:
        OnRButtonDown(0, event.x, event.y);
        break;
    case WindowEventType::RightUp:
        OnRButtonUp(0, event.x, event.y);
        break;
    case WindowEventType::Wheel:
        OnMouseWheel(0, event.wheelDelta, event.x, event.y);
        break;
    case WindowEventType::MouseMove:
        OnMouseMove(0, event.x, event.y);
        break;
    case WindowEventType::KeyDown:
        OnKeyDown(event.key);
        break;
    case WindowEventType::RightDoubleClick: // default handling only
    case WindowEventType::KeyUp:            // keys are read by their state at each tick
        break;
    }
}
