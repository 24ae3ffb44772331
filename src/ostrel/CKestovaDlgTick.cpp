// Main dialog: the frame tick, keyboard scrolling, the paint path and the
// mouse path.
#include "ostrel/CKestovaDlg.h"

#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "shm/GenericSimLayout.h"

namespace {

// The full tick starts at this tick.
constexpr unsigned kFirstFullTick = 20;
// Scroll limits: the cockpit picture the displays and panels are placed on
// is 2730 x 2610, and the first officer's displays and panels reach its
// right-hand part.
constexpr int kScrollStep = 20;
constexpr int kMinScrollY = 1600;
constexpr int kScrollWidth = 2730;
constexpr int kScrollHeight = 2610;
// A left drag ends when the mouse leaves this area of the window.
constexpr int kDragMin = 10;
constexpr int kDragMaxX = 1100;
constexpr int kDragMaxY = 730;

enum ScrollDirection { kScrollLeft = 0, kScrollRight = 1, kScrollUp = 2, kScrollDown = 3, kScrollNone = 4 };

} // namespace

void CKestovaDlg::OnRealTimeTick()
{
    if (closing_)
        return;
    OnTick(tickStep_);
    InvalidatePicture();
}

void CKestovaDlg::OnTick(double)
{
    if (closing_)
        return;
    ++tickCounter_;
    if (genericSim_)
        WriteAt<int>(genericSim_, kGsTickCounter, static_cast<int>(tickCounter_));
    if (skipFirstTick_) {
        skipFirstTick_ = false;
        return;
    }
    if (tickCounter_ < kFirstFullTick)
        return;

    ReadKeyboard();
    UpdateViewRect();

    refreshRequest_.SetBool(genericSim_ && ReadAt<unsigned char>(genericSim_, kGsPanelRefresh) != 0);
    if (refreshRequest_.RisingEdge()) {
        ++refreshCount_;
        cockpit_.RefreshAll();
    }

    ++counter5_;
    ++counter10_;
    ++counter20_;
    ++counter1000_;
    if (counter20_ == 11 && (mouse_.state == 3 || mouse_.state == 4))
        mouse_.state = 0;
    if (counter20_ == 1)
        RefreshWindowRect();
    // Only the 0..20 counter has an effect; the others are kept counting.
    if (counter5_ > 5)
        counter5_ = 0;
    if (counter10_ > 10)
        counter10_ = 0;
    if (counter20_ > 20)
        counter20_ = 0;
    if (counter1000_ > 1000)
        counter1000_ = 0;
}

void CKestovaDlg::RefreshWindowRect()
{
    int width = 0;
    int height = 0;
    window_.ClientSize(width, height);
    windowRect_ = {0, 0, width, height};
}

void CKestovaDlg::ReadKeyboard()
{
    // Taps are held for one reading only.
    const unsigned tapped = tappedKeys_;
    tappedKeys_ = 0;
    if (window_.IsHiddenOrMinimised())
        return;
    if (!window_.IsActive())
        return;

    // A key counts when it is down now or went down since the last reading:
    // a tap shorter than a tick still scrolls one step or sets its state.
    const auto pressed = [&](WindowKey key) { return window_.IsKeyDown(key) || (tapped & KeyBit(key)) != 0; };
    int direction = kScrollNone;
    if (pressed(WindowKey::Up))
        direction = kScrollUp;
    if (pressed(WindowKey::Down))
        direction = kScrollDown;
    if (pressed(WindowKey::Left))
        direction = kScrollLeft;
    if (pressed(WindowKey::Right))
        direction = kScrollRight;
    ScrollByKey(direction);

    if (pressed(WindowKey::PageDown))
        mouse_.state = 4;
    if (pressed(WindowKey::PageUp))
        mouse_.state = 3;
    if (pressed(WindowKey::Home))
        mouse_.state = 2;
}

unsigned CKestovaDlg::KeyBit(WindowKey key)
{
    switch (key) {
    case WindowKey::Left:
    case WindowKey::Up:
    case WindowKey::Right:
    case WindowKey::Down:
    case WindowKey::PageUp:
    case WindowKey::PageDown:
    case WindowKey::Home:
        return 1u << static_cast<unsigned>(key);
    default:
        return 0;
    }
}

void CKestovaDlg::OnKeyDown(WindowKey key)
{
    tappedKeys_ |= KeyBit(key);
}

void CKestovaDlg::ScrollByKey(int direction)
{
    keyboardScroll_ = true;
    switch (direction) {
    case kScrollLeft:
        scrollX_ -= kScrollStep;
        break;
    case kScrollRight:
        scrollX_ += kScrollStep;
        break;
    case kScrollUp:
        scrollY_ -= kScrollStep;
        break;
    case kScrollDown:
        scrollY_ += kScrollStep;
        break;
    default:
        keyboardScroll_ = false;
        break;
    }
    ClampScroll();
    CViewPort::SetScroll(scrollX_, scrollY_, mouse_.x, mouse_.y);
}

void CKestovaDlg::ScrollBy(int dx, int dy)
{
    scrollX_ += dx;
    scrollY_ += dy;
    ClampScroll();
    CViewPort::SetScroll(scrollX_, scrollY_, mouse_.x, mouse_.y);
}

void CKestovaDlg::ClampScroll()
{
    const int windowWidth = windowRect_.right - windowRect_.left;
    const int windowHeight = windowRect_.bottom - windowRect_.top;
    const int maxY = windowHeight < kScrollHeight ? kScrollHeight - windowHeight : 0;
    const int maxX =
        windowWidth < kScrollWidth ? kScrollWidth - windowWidth + pictureOriginX_ + 2 * frameWidth_ : 0;

    // The upper limit is applied last and wins.
    if (scrollY_ < kMinScrollY)
        scrollY_ = kMinScrollY;
    if (scrollY_ > maxY)
        scrollY_ = maxY;
    if (scrollX_ < 0)
        scrollX_ = 0;
    if (scrollX_ > maxX)
        scrollX_ = maxX;
}

void CKestovaDlg::UpdateViewRect()
{
    viewWidth_ = windowRect_.right - windowRect_.left - pictureOriginX_;
    viewHeight_ = windowRect_.bottom - windowRect_.top - pictureOriginY_;
    viewRect_.left = LimitInt(0, scrollX_, 100000);
    viewRect_.right = LimitInt(0, scrollX_ + viewWidth_, 100000);
    viewRect_.top = LimitInt(0, scrollY_, 10000);
    viewRect_.bottom = LimitInt(0, scrollY_ + viewHeight_, 10000);
    viewPort_.SetRect(viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom);
    cockpit_.Tick(viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom, &mouse_);
}

void CKestovaDlg::InvalidatePicture()
{
    if (closing_)
        return;
    if (windowRect_.right > pictureOriginX_ && windowRect_.bottom > pictureOriginY_)
        window_.Invalidate();
}

void CKestovaDlg::ResetView()
{
    scrollX_ = 800;
    scrollY_ = 4000;
    pictureRect_.right = 1196;
    pictureRect_.bottom = 945;
    InvalidatePicture();
}

void CKestovaDlg::OnPaint()
{
    if (window_.IsHiddenOrMinimised())
        return;
    int width = 0;
    int height = 0;
    window_.ClientSize(width, height);
    CopyArea picture{0, 0, 0, 0, 0, 0};
    backgroundKept_ = false;
    if (notReady_ == 0)
        picture = HostHoldsPaint() ? HeldPaint() : PaintDisplays();
    if (!backgroundKept_)
        FillAroundPicture(width, height, picture);
    if (picture.width <= 0 || picture.height <= 0)
        windowHoldsCopy_ = false;
    window_.Present();
}

// The background only where the picture does not cover the window: filling
// the whole window first and then copying the picture over it would write
// most pixels twice every frame.
void CKestovaDlg::FillAroundPicture(int width, int height, const CopyArea& picture)
{
    if (picture.width <= 0 || picture.height <= 0) {
        window_.FillRect(0, 0, width, height, kDialogBackground);
        return;
    }
    const int right = picture.targetX + picture.width;
    const int bottom = picture.targetY + picture.height;
    const struct {
        int x, y, w, h;
    } bands[] = {
        {0, 0, width, picture.targetY},
        {0, bottom, width, height - bottom},
        {0, picture.targetY, picture.targetX, picture.height},
        {right, picture.targetY, width - right, picture.height},
    };
    for (const auto& band : bands)
        if (band.w > 0 && band.h > 0)
            window_.FillRect(band.x, band.y, band.w, band.h, kDialogBackground);
}

CopyArea CKestovaDlg::PaintDisplays()
{
    if (!genericSim_ || ReadAt<unsigned char>(genericSim_, kGsDoNotDraw) != 0)
        return CopyArea{0, 0, 0, 0, 0, 0};
    display_.SetDC(&memoryDc_, reinterpret_cast<GenericSimBlock*>(genericSim_));
    cockpit_.Draw(&memoryDc_);
    if (!keyboardScroll_ && displayManager_.GetHoldByte() == 0)
        displayManager_.Draw({viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom}, &memoryDc_);
    const CopyArea copied = BlitPicture(1.0, 1.0);
    display_.EndFrame();
    return copied;
}

bool CKestovaDlg::HostHoldsPaint() const
{
    return genericSim_ && ReadAt<unsigned char>(genericSim_, kGsDoNotDraw) != 0;
}

// While the host holds the paint nothing is drawn and nothing copied: the
// window keeps the last picture. Only a window that no longer holds it (one
// without a kept back buffer, resized, exposed, or the view moved) gets the
// memory picture copied again, as it was last drawn.
CopyArea CKestovaDlg::HeldPaint()
{
    int clientWidth = 0;
    int clientHeight = 0;
    window_.ClientSize(clientWidth, clientHeight);
    CopyArea copied{};
    if (WindowHoldsLastCopy(1.0, 1.0, clientWidth, clientHeight, copied)) {
        backgroundKept_ = true;
        return copied;
    }
    return BlitPicture(1.0, 1.0);
}

bool CKestovaDlg::WindowHoldsLastCopy(double xScale, double yScale, int clientWidth, int clientHeight,
                                      CopyArea& copied)
{
    const int width = static_cast<int>(pictureWidth_ * xScale);
    const int height = static_cast<int>(pictureHeight_ * yScale);
    // The window clips the copy to the picture and to itself, the same way.
    copied = {scrollX_, scrollY_, pictureOriginX_, pictureOriginY_, width, height};
    const bool any = ClipCopyArea(copied, picture_.Width(), picture_.Height(), clientWidth, clientHeight);
    const unsigned generation = window_.KeepsBackBuffer() ? window_.BackBufferGeneration() : 0;
    return any && windowHoldsCopy_ && window_.KeepsBackBuffer() && generation == lastGeneration_ &&
           clientWidth == lastClientWidth_ && clientHeight == lastClientHeight_ &&
           copied.sourceX == lastCopy_.sourceX && copied.sourceY == lastCopy_.sourceY &&
           copied.targetX == lastCopy_.targetX && copied.targetY == lastCopy_.targetY &&
           copied.width == lastCopy_.width && copied.height == lastCopy_.height;
}

CopyArea CKestovaDlg::BlitPicture(double xScale, double yScale)
{
    const int width = static_cast<int>(pictureWidth_ * xScale);
    const int height = static_cast<int>(pictureHeight_ * yScale);
    int clientWidth = 0;
    int clientHeight = 0;
    window_.ClientSize(clientWidth, clientHeight);
    CopyArea copied{};
    const bool onlyChanges = WindowHoldsLastCopy(xScale, yScale, clientWidth, clientHeight, copied);
    const bool any = copied.width > 0 && copied.height > 0;
    const unsigned generation = window_.KeepsBackBuffer() ? window_.BackBufferGeneration() : 0;
    if (onlyChanges) {
        changedRects_.clear();
        pictureChanges_.Collect({copied.sourceX, copied.sourceY, copied.sourceX + copied.width,
                                 copied.sourceY + copied.height},
                                changedRects_);
        for (const DcRect& r : changedRects_)
            window_.DrawImage(picture_, copied.targetX + (r.left - copied.sourceX),
                              copied.targetY + (r.top - copied.sourceY), r.left, r.top, r.Width(), r.Height());
    } else {
        window_.DrawImage(picture_, pictureOriginX_, pictureOriginY_, scrollX_, scrollY_, width, height);
    }
    backgroundKept_ = onlyChanges;
    // Changes outside the window are dropped too: a move of the view copies everything.
    pictureChanges_.Clear();
    windowHoldsCopy_ = any;
    lastCopy_ = copied;
    lastClientWidth_ = clientWidth;
    lastClientHeight_ = clientHeight;
    lastGeneration_ = generation;
    if (!any)
        return CopyArea{0, 0, 0, 0, 0, 0};
    return copied;
}

void CKestovaDlg::StoreMousePoint(int x, int y)
{
    mouse_.x = x - pictureOriginX_;
    mouse_.y = y - pictureOriginY_;
}

void CKestovaDlg::OnLButtonDown(unsigned flags, int x, int y)
{
    mouse_.state = 1;
    StoreMousePoint(x, y);
    lastMouseX_ = mouse_.x;
    lastMouseY_ = mouse_.y;
    OnMouseEvent(flags, x, y);
    if (notReady_ != 1 && tickCounter_ == 0 && !closing_ && !loopRunning_)
        StartRealTime();
}

void CKestovaDlg::OnLButtonUp(unsigned flags, int x, int y)
{
    mouse_.state = 0;
    OnMouseEvent(flags, x, y);
}

void CKestovaDlg::OnLButtonDblClk(unsigned, int x, int y)
{
    mouse_.state = 5;
    StoreMousePoint(x, y);
}

void CKestovaDlg::OnRButtonDown(unsigned flags, int x, int y)
{
    mouse_.state = 2;
    StoreMousePoint(x, y);
    OnMouseEvent(flags, x, y);
}

void CKestovaDlg::OnRButtonUp(unsigned flags, int x, int y)
{
    mouse_.state = 0;
    OnMouseEvent(flags, x, y);
}

void CKestovaDlg::OnMouseWheel(unsigned, int delta, int, int)
{
    if (delta < 0)
        mouse_.state = 3;
    else if (delta > 0)
        mouse_.state = 4;
}

void CKestovaDlg::OnMouseMove(unsigned flags, int x, int y)
{
    if (mouse_.state == 3 || mouse_.state == 4)
        return;
    const int relativeX = x - pictureOriginX_;
    const int relativeY = y - pictureOriginY_;
    if (mouse_.state == 1) {
        if (relativeX < kDragMin || relativeY < kDragMin || relativeX > kDragMaxX || relativeY > kDragMaxY)
            mouse_.state = 0;
        // The move that ends the drag still scrolls.
        ScrollBy(lastMouseX_ - relativeX, lastMouseY_ - relativeY);
    } else {
        mouse_.state = 0;
    }
    lastMouseX_ = relativeX;
    lastMouseY_ = relativeY;
    OnMouseEvent(flags, x, y);
}

void CKestovaDlg::OnMouseEvent(unsigned, int x, int y)
{
    StoreMousePoint(x, y);
    // Panels keep block pointers: after the release they see no more events.
    if (closing_)
        return;
    // The click point in picture pixels; its state is not read.
    const MouseRecord click = {0, scrollX_ + mouse_.x, scrollY_ + mouse_.y};
    cockpit_.OnMouse(click, nullptr);
}
