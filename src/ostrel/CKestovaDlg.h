// The program's one main dialog: start-up and shut-down, the frame tick,
// keyboard scrolling, the paint path and the mouse path.
//
// Geometry is in client coordinates throughout, so nothing depends on where
// the window sits on the screen. The dialog template's sizes are dialog units
// of its 8-point "MS Sans Serif" font, whose base units are 6 x 13 pixels at
// 96 dpi: x pixels = units x 6 / 4, y pixels = units x 13 / 8, rounded.
#pragma once

#include "display/CBaseDisplay.h"
#include "units/CDisplayManager.h"
#include "platform/CairoDeviceContext.h"

#include "foundation/QN_Remember.h"
#include "navdb/CAirportManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "navdb/CRunwayManager.h"
#include "ostrel/DialogWindow.h"
#include "ostrel/MouseRecord.h"
#include "panels/FrontCockpitManager.h"
#include "panels/ViewPort.h"
#include "platform/CopyArea.h"
#include "platform/DirtyTiles.h"
#include "platform/Image.h"

#include <memory>
#include <string>
#include <vector>

class CRealTimeLoop;
class CTrnShm;
class LoopPlatform;
class QN_P_0001_02_Shm;
class QnBanerIf;

// Dialog units of the dialog template to pixels.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;
constexpr int DialogUnitsToPixelsX(int units)
{
    return (units * kDialogBaseUnitX + 2) / 4;
}
constexpr int DialogUnitsToPixelsY(int units)
{
    return (units * kDialogBaseUnitY + 4) / 8;
}

struct DialogRect {
    int left;
    int top;
    int right;
    int bottom;
};

class CKestovaDlg {
public:
    static constexpr const char* kVersion = "QN-P-0022 v1.0";
    static constexpr const char* kSettingsFile = "Ostrel.ini";

    // System-menu commands.
    static constexpr unsigned kIdmAboutBox = 0x0010;
    static constexpr unsigned kScClose = 0xF060;

    static constexpr int kInitialClientWidth = DialogUnitsToPixelsX(712);  // 1068
    static constexpr int kInitialClientHeight = DialogUnitsToPixelsY(360); // 585
    // Right edge of the group box (control 1000, 17 units wide at x 0).
    static constexpr int kGroupBoxRight = DialogUnitsToPixelsX(17);        // 26
    // Thin border height; the window frame lies outside the client area.
    static constexpr int kBorderHeight = 1;
    static constexpr int kFrameWidth = 0;

    // Background of a dialog.
    static constexpr uint32_t kDialogBackground = 0xF0F0F0;

    // Both must outlive the dialog.
    CKestovaDlg(DialogWindow& window, LoopPlatform& loopPlatform);
    ~CKestovaDlg();
    CKestovaDlg(const CKestovaDlg&) = delete;
    CKestovaDlg& operator=(const CKestovaDlg&) = delete;

    // Opens the window, initialises and handles its events until it closes.
    // 1 when it closed normally, -1 when no window could be opened.
    int DoModal();
    bool OnInitDialog();
    bool InitialiseDialog();
    void OnSysCommand(unsigned id, long parameter);
    void OnPaint();
    void StartRealTime();

    // One event of the window, from the modal loop or the frame loop's pump.
    void HandleEvent(const WindowEvent& event);

    void OnRealTimeTick();
    void OnTick(double timeStep);
    void ReadKeyboard();
    // Remembers an arrow that went down for the next keyboard reading.
    void OnKeyDown(WindowKey key);
    void ScrollByKey(int direction);
    void ScrollBy(int dx, int dy);
    void ClampScroll();
    void UpdateViewRect();
    void InvalidatePicture();
    // Both return the window area the picture was copied to (empty when none).
    CopyArea PaintDisplays();
    CopyArea BlitPicture(double xScale, double yScale);
    // The host's do-not-draw byte is set.
    bool HostHoldsPaint() const;
    CopyArea HeldPaint();
    // The copy a paint would make now (clipped), and whether the window
    // still holds exactly that from the last one.
    bool WindowHoldsLastCopy(double xScale, double yScale, int clientWidth, int clientHeight, CopyArea& copied);
    void ResetView();
    // Reads the window rectangle again (client coordinates).
    void RefreshWindowRect();

    void OnLButtonDown(unsigned flags, int x, int y);
    void OnLButtonUp(unsigned flags, int x, int y);
    void OnLButtonDblClk(unsigned flags, int x, int y);
    void OnRButtonDown(unsigned flags, int x, int y);
    void OnRButtonUp(unsigned flags, int x, int y);
    void OnMouseWheel(unsigned flags, int delta, int x, int y);
    void OnMouseMove(unsigned flags, int x, int y);
    void OnMouseEvent(unsigned flags, int x, int y);

    // What the dialog holds, for its owner and for tests.
    bool IsReady() const { return notReady_ == 0; }
    bool IsClosing() const { return closing_; }
    bool IsReleased() const { return released_; }
    bool HasEnded() const { return ended_; }
    const char* GetErrorText() const { return errorText_; }
    const char* GetMainPicturePath() const { return mainPicture_; }
    const char* GetCockpitBitmapFolder() const { return bitmapFolder_; }
    const std::string& GetWindowTitle() const { return windowTitle_; }
    unsigned char* GetGenericSim() const { return genericSim_; }
    unsigned char* GetTrnShm() const { return trnShm_; }
    const CRealTimeLoop* GetLoop() const { return loop_.get(); }
    bool IsLoopRunning() const { return loopRunning_; }
    unsigned GetTickCounter() const { return tickCounter_; }
    int GetTickCount20() const { return counter20_; }
    int GetRefreshCount() const { return refreshCount_; }
    const MouseRecord& GetMouse() const { return mouse_; }
    int GetScrollX() const { return scrollX_; }
    int GetScrollY() const { return scrollY_; }
    int GetPictureOriginX() const { return pictureOriginX_; }
    int GetPictureOriginY() const { return pictureOriginY_; }
    int GetViewWidth() const { return viewWidth_; }
    int GetViewHeight() const { return viewHeight_; }
    const DialogRect& GetViewRect() const { return viewRect_; }
    const DialogRect& GetWindowRect() const { return windowRect_; }
    bool IsKeyboardScrolling() const { return keyboardScroll_; }
    double GetLoopRate() const { return loopRate_; }
    const Image& GetPicture() const { return picture_; }
    CBaseDisplay& GetDrawingContext() { return display_; }
    CFrontCockpitManager& GetCockpit() { return cockpit_; }
    const CViewPort& GetViewPort() const { return viewPort_; }
    CDisplayManager& GetDisplayManager() { return displayManager_; }

private:
    void SetDefaults();
    bool AttachSharedMemory();
    bool UpdateDisplay();
    bool LoadPicture(const char* path);
    bool InitialiseNavDataBases();
    void InitialiseView();
    void ShutDown();
    void EndDialog(int result);
    void FailStartUp(const char* bannerMessage);
    void FillAroundPicture(int width, int height, const CopyArea& picture);
    void StoreMousePoint(int x, int y);
    static unsigned KeyBit(WindowKey key);

    // Lets go of what Cairo and fontconfig keep for the run once everything
    // else of the dialog is gone: declared first, destroyed last.
    struct FontRelease {
        FontRelease();
        ~FontRelease();
    } fontRelease_;
    DialogWindow& window_;
    LoopPlatform& loopPlatform_;

    CDisplayManager displayManager_;
    std::unique_ptr<QN_P_0001_02_Shm> genericSimObject_;
    unsigned char* genericSim_ = nullptr;
    CBaseDisplay display_;
    // The memory device context over the cockpit picture.
    CairoDeviceContext memoryDc_;
    std::unique_ptr<CRealTimeLoop> loop_;
    CFrontCockpitManager cockpit_;
    CViewPort viewPort_;

    std::string version_ = kVersion;
    int notReady_ = 1;

    int scrollX_ = 0;
    int scrollY_ = 0;
    DialogRect pictureRect_ = {};
    int pictureOriginX_ = 0;
    int pictureOriginY_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    DialogRect windowRect_ = {};
    DialogRect viewRect_ = {};
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int frameWidth_ = 0;
    int borderHeight_ = 0;

    unsigned tickCounter_ = 0;
    bool skipFirstTick_ = true;
    int counter5_ = 0;
    int counter10_ = 0;
    int counter20_ = 0;
    int counter1000_ = 0;
    bool keyboardScroll_ = false;
    // Arrow, page and home keys that went down since the last keyboard
    // reading, one bit each.
    unsigned tappedKeys_ = 0;
    bool closing_ = false;
    bool released_ = false;

    char errorText_[1024] = {};
    char mainPicture_[1024] = {};
    char bitmapFolder_[1024] = {};

    // The memory picture; loaded once, later loads reuse it.
    Image picture_;
    // The parts of the picture written since the last copy to the window.
    // A window that keeps its back buffer gets only those while it still
    // holds the last copy: same area, same back-buffer generation.
    DirtyTiles pictureChanges_;
    std::vector<DcRect> changedRects_;
    bool windowHoldsCopy_ = false;
    // The last copy was of changes only: the window still holds the
    // background the paint before filled round the same place.
    bool backgroundKept_ = false;
    CopyArea lastCopy_ = {0, 0, 0, 0, 0, 0};
    int lastClientWidth_ = 0;
    int lastClientHeight_ = 0;
    unsigned lastGeneration_ = 0;
    bool pictureTried_ = false;
    bool pictureLoaded_ = false;
    std::string pictureError_;

    std::string windowTitle_;
    QN_Remember refreshRequest_;
    MouseRecord mouse_ = {0, 0, 0};
    int lastMouseX_ = 0;
    int lastMouseY_ = 0;

    std::unique_ptr<CTrnShm> trnShmObject_;
    unsigned char* trnShm_ = nullptr;

    CRunwayManager runways_;
    CAirportManager airports_;
    CFixManager fixes_;
    CNavAidManager navAids_;

    std::unique_ptr<QnBanerIf> banner_;

    double loopRate_ = 30.0;
    double tickStep_ = 1.0 / 60.0;

    // The loop's Run is on the stack: only StartRealTime may delete it.
    bool loopRunning_ = false;
    bool ended_ = false;
    int modalResult_ = 0;
    // Rising edges of the host's refresh request seen so far.
    int refreshCount_ = 0;
};
