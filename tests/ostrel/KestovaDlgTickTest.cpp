// The main dialog's tick, keyboard scrolling, scroll limits, view rectangle,
// paint and mouse path, driven headless.
#include "DialogTestSupport.h"

#include "foundation/BlockAccess.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kOriginX = 28; // group box right edge (26) + 2
constexpr int kOriginY = 3;  // border (1) + 2

class ReadyDialog : public StartedDialog {
protected:
    void SetUp() override
    {
        sandbox.WritePicture("cockpit.bmp", 40, 30);
        ASSERT_NO_FATAL_FAILURE(StartReady(sandbox.Path("cockpit.bmp")));
    }
};

TEST_F(ReadyDialog, GeometryIsInClientCoordinates)
{
    EXPECT_EQ(dialog->GetPictureOriginX(), kOriginX);
    EXPECT_EQ(dialog->GetPictureOriginY(), kOriginY);
    EXPECT_EQ(CKestovaDlg::kInitialClientWidth, 1068);
    EXPECT_EQ(CKestovaDlg::kInitialClientHeight, 585);
    EXPECT_EQ(dialog->GetScrollX(), 0);
    EXPECT_EQ(dialog->GetScrollY(), 1600);
    EXPECT_EQ(dialog->GetViewWidth(), 1068 - kOriginX);
    EXPECT_EQ(dialog->GetViewHeight(), 585 - kOriginY);
    EXPECT_DOUBLE_EQ(dialog->GetLoopRate(), 20.0);
}

TEST_F(ReadyDialog, EveryTickWritesTheCounterButTheFullWorkStartsAtTheTwentieth)
{
    window.Press(WindowKey::Down);
    WriteAt<unsigned char>(gs, kGsPanelRefresh, 1);
    for (unsigned tick = 1; tick <= 19; ++tick) {
        dialog->OnRealTimeTick();
        EXPECT_EQ(ReadAt<int>(gs, kGsTickCounter), static_cast<int>(tick));
    }
    EXPECT_EQ(dialog->GetScrollY(), 1600);
    EXPECT_EQ(dialog->GetRefreshCount(), 0);
    EXPECT_EQ(dialog->GetTickCount20(), 0);
    // Every tick asks for a paint of the picture.
    EXPECT_EQ(window.invalidations_, 19);

    dialog->OnRealTimeTick();
    EXPECT_EQ(ReadAt<int>(gs, kGsTickCounter), 20);
    EXPECT_EQ(dialog->GetScrollY(), 1620);
    EXPECT_EQ(dialog->GetRefreshCount(), 1);
    EXPECT_EQ(dialog->GetTickCount20(), 1);
}

TEST_F(ReadyDialog, PanelRefreshOnlyOnTheRisingEdgeFromZero)
{
    Ticks(19);
    struct Step {
        unsigned char byte;
        int refreshes;
    };
    const Step steps[] = {{0, 0}, {1, 1}, {1, 1}, {2, 1}, {0, 1}, {0, 1}, {5, 2}, {5, 2}};
    for (const Step& step : steps) {
        WriteAt<unsigned char>(gs, kGsPanelRefresh, step.byte);
        dialog->OnRealTimeTick();
        EXPECT_EQ(dialog->GetRefreshCount(), step.refreshes) << "byte " << int(step.byte);
    }
}

TEST_F(ReadyDialog, CounterWrapsEveryTwentyOneTicksAndRereadsTheWindowThen)
{
    Ticks(19);
    window.Resize(800, 500);
    dialog->OnRealTimeTick(); // tick 20: the 0..20 counter becomes 1
    EXPECT_EQ(dialog->GetTickCount20(), 1);
    EXPECT_EQ(dialog->GetWindowRect().right, 800);

    window.Resize(900, 600);
    Ticks(19); // counter 20
    EXPECT_EQ(dialog->GetTickCount20(), 20);
    EXPECT_EQ(dialog->GetWindowRect().right, 800);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetTickCount20(), 0);
    EXPECT_EQ(dialog->GetWindowRect().right, 800);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetTickCount20(), 1);
    EXPECT_EQ(dialog->GetWindowRect().right, 900);
    EXPECT_EQ(dialog->GetWindowRect().bottom, 600);
}

TEST_F(ReadyDialog, WheelStateLastsUntilTheCounterNextBecomesEleven)
{
    Ticks(19);
    Ticks(5); // the 0..20 counter is 5
    dialog->OnMouseWheel(0, 120, 100, 100);
    EXPECT_EQ(dialog->GetMouse().state, 4);
    Ticks(5); // counter 10
    EXPECT_EQ(dialog->GetMouse().state, 4);
    dialog->OnRealTimeTick(); // counter 11
    EXPECT_EQ(dialog->GetMouse().state, 0);

    // Just after the reset the state stays for the whole cycle: 21 ticks.
    dialog->OnMouseWheel(0, -120, 100, 100);
    EXPECT_EQ(dialog->GetMouse().state, 3);
    Ticks(20);
    EXPECT_EQ(dialog->GetMouse().state, 3);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetMouse().state, 0);

    // Other states are left alone at the reset.
    dialog->OnRButtonDown(0, 100, 100);
    Ticks(21);
    EXPECT_EQ(dialog->GetMouse().state, 2);
}

TEST_F(ReadyDialog, PageAndHomeKeysSetTheMouseStateLaterKeysWinning)
{
    Ticks(19);
    window.Press(WindowKey::PageDown);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetMouse().state, 4);
    window.Press(WindowKey::PageUp);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetMouse().state, 3);
    window.Press(WindowKey::Home);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetMouse().state, 2);
}

TEST_F(ReadyDialog, ArrowKeysScrollLaterKeysWinningAndOnlyWhenActiveAndShown)
{
    Ticks(19);
    SizeWindow(1068, 585);
    window.Press(WindowKey::Up);
    window.Press(WindowKey::Down);
    window.Press(WindowKey::Right); // right wins over up and down
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 20);
    EXPECT_EQ(dialog->GetScrollY(), 1600);
    EXPECT_TRUE(dialog->IsKeyboardScrolling());

    window.Press(WindowKey::Left); // left is read before right
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);

    window.active_ = false;
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);
    window.active_ = true;
    window.minimised_ = true;
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);
    window.minimised_ = false;

    window.keys_.clear();
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);
    EXPECT_FALSE(dialog->IsKeyboardScrolling());
}

// The window reports a key's state as of the last event pumping: a tap
// whose down and up both come between two ticks is seen only by its events.
TEST_F(ReadyDialog, AnArrowTapShorterThanATickScrollsOneStep)
{
    Ticks(19);
    SizeWindow(1068, 585);
    auto key = [&](WindowEventType type, WindowKey which, bool repeat = false) {
        WindowEvent event = MakeEvent(type);
        event.key = which;
        event.repeat = repeat;
        dialog->HandleEvent(event);
    };
    const struct {
        WindowKey key;
        int x, y;
    } taps[] = {
        {WindowKey::Right, 20, 1600}, {WindowKey::Down, 20, 1620}, {WindowKey::Left, 0, 1620},
        {WindowKey::Up, 0, 1600},
    };
    for (const auto& tap : taps) {
        key(WindowEventType::KeyDown, tap.key);
        key(WindowEventType::KeyUp, tap.key);
        dialog->OnRealTimeTick();
        EXPECT_EQ(dialog->GetScrollX(), tap.x) << static_cast<int>(tap.key);
        EXPECT_EQ(dialog->GetScrollY(), tap.y) << static_cast<int>(tap.key);
        EXPECT_TRUE(dialog->IsKeyboardScrolling());
        // One step only.
        dialog->OnRealTimeTick();
        EXPECT_EQ(dialog->GetScrollX(), tap.x);
        EXPECT_EQ(dialog->GetScrollY(), tap.y);
        EXPECT_FALSE(dialog->IsKeyboardScrolling());
    }
    // A held key with its down event and repeats: one step a tick.
    window.Press(WindowKey::Right);
    key(WindowEventType::KeyDown, WindowKey::Right);
    key(WindowEventType::KeyDown, WindowKey::Right, true);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 20);
    key(WindowEventType::KeyDown, WindowKey::Right, true);
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);
    window.Release(WindowKey::Right);
    // A tap while the window is minimised is dropped, not kept for later.
    window.minimised_ = true;
    key(WindowEventType::KeyDown, WindowKey::Left);
    dialog->OnRealTimeTick();
    window.minimised_ = false;
    dialog->OnRealTimeTick();
    EXPECT_EQ(dialog->GetScrollX(), 40);
}

// Like an arrow, a page or home tap between two ticks still counts once.
TEST_F(ReadyDialog, APageOrHomeTapShorterThanATickSetsTheMouseState)
{
    Ticks(19);
    auto key = [&](WindowEventType type, WindowKey which) {
        WindowEvent event = MakeEvent(type);
        event.key = which;
        dialog->HandleEvent(event);
    };
    const struct {
        WindowKey key;
        int state;
    } taps[] = {{WindowKey::PageDown, 4}, {WindowKey::Home, 2}, {WindowKey::PageUp, 3}};
    for (const auto& tap : taps) {
        key(WindowEventType::KeyDown, tap.key);
        key(WindowEventType::KeyUp, tap.key);
        dialog->OnRealTimeTick();
        EXPECT_EQ(dialog->GetMouse().state, tap.state) << static_cast<int>(tap.key);
    }
}

struct ScrollCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    int dx;
    int dy;
    int scrollX;
    int scrollY;
};

void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollLimits : public ReadyDialog, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollLimits, ClampToThePictureWithTheUpperLimitLast)
{
    const ScrollCase& c = GetParam();
    SizeWindow(c.windowWidth, c.windowHeight);
    dialog->ScrollBy(c.dx, c.dy);
    EXPECT_EQ(dialog->GetScrollX(), c.scrollX);
    EXPECT_EQ(dialog->GetScrollY(), c.scrollY);

    dialog->UpdateViewRect();
    const DialogRect& view = dialog->GetViewRect();
    EXPECT_EQ(dialog->GetViewWidth(), c.windowWidth - kOriginX);
    EXPECT_EQ(dialog->GetViewHeight(), c.windowHeight - kOriginY);
    EXPECT_EQ(view.left, std::clamp(c.scrollX, 0, 100000));
    EXPECT_EQ(view.right, std::clamp(c.scrollX + c.windowWidth - kOriginX, 0, 100000));
    EXPECT_EQ(view.top, std::clamp(c.scrollY, 0, 10000));
    EXPECT_EQ(view.bottom, std::clamp(c.scrollY + c.windowHeight - kOriginY, 0, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollLimits,
    ::testing::Values(
        // Start at (0, 1600): up and left stay there.
        ScrollCase{"UpAndLeftStay", 1068, 585, -20, -20, 0, 1600},
        // Right limit 2730 - width + origin x; bottom limit 2610 - height.
        ScrollCase{"FarRightAndDown", 1068, 585, 5000, 5000, 2730 - 1068 + kOriginX, 2610 - 585},
        ScrollCase{"WithinLimits", 1068, 585, 300, 200, 300, 1800},
        // A window 1010 high keeps 1600; one pixel taller scrolls above it.
        ScrollCase{"Height1010", 1068, 1010, 0, -500, 0, 1600},
        ScrollCase{"Height1011", 1068, 1011, 0, -500, 0, 1599},
        // As wide and as high as the picture: both limits 0.
        ScrollCase{"HugeWindow", 2730, 2610, 400, 400, 0, 0},
        ScrollCase{"TinyWindow", 100, 100, 100000, 100000, 2730 - 100 + kOriginX, 2510}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

// In the window the program opens with, every display can be scrolled
// wholly into view, and every panel across (the glareshield row starts a
// few pixels above the scroll's upper limit at row 1600).
TEST_F(ReadyDialog, EveryDisplayAndPanelCanBeScrolledIntoView)
{
    SizeWindow(CKestovaDlg::kInitialClientWidth, CKestovaDlg::kInitialClientHeight);
    struct Area {
        std::string name;
        int left, top, right, bottom;
        bool whole;
    };
    std::vector<Area> areas;
    for (int row = 0; row < CDisplayManager::kPositionCount; ++row) {
        const DisplayPosition& p = dialog->GetDisplayManager().GetPosition(row);
        if (p.right > p.left) {
            areas.push_back({"display row " + std::to_string(row), p.left, p.top, p.right, p.bottom, true});
        }
    }
    const CFrontCockpitManager& cockpit = dialog->GetCockpit();
    for (int id = 1; id < cockpit.GetPanelCount(); ++id) {
        const PanelEntry& e = cockpit.GetEntry(id);
        areas.push_back({"panel " + std::to_string(id), e.x, e.y, e.x + e.width, e.y + e.height, false});
    }
    ASSERT_EQ(areas.size(), 20u);
    for (const Area& a : areas) {
        // Bring the area's bottom-right corner to the view's bottom-right.
        dialog->ScrollBy(a.right - dialog->GetViewWidth() - dialog->GetScrollX(),
                         a.bottom - dialog->GetViewHeight() - dialog->GetScrollY());
        dialog->UpdateViewRect();
        const DialogRect& view = dialog->GetViewRect();
        const bool across = view.left <= a.left && a.right <= view.right;
        const bool down = view.top <= a.top && a.bottom <= view.bottom;
        EXPECT_TRUE(across && (down || !a.whole))
            << a.name << " {" << a.left << "," << a.top << "," << a.right << "," << a.bottom << "} view {" << view.left
            << "," << view.top << "," << view.right << "," << view.bottom << "}";
    }
}

TEST_F(ReadyDialog, ScrollByKeyStepsTwentyInEachDirection)
{
    SizeWindow(1068, 585);
    struct Step {
        int direction;
        int scrollX;
        int scrollY;
        bool scrolling;
    };
    const Step steps[] = {{1, 20, 1600, true},  {3, 20, 1620, true},  {3, 20, 1640, true},
                          {2, 20, 1620, true},  {0, 0, 1620, true},   {0, 0, 1620, true},
                          {4, 0, 1620, false}, {9, 0, 1620, false}};
    for (const Step& step : steps) {
        dialog->ScrollByKey(step.direction);
        EXPECT_EQ(dialog->GetScrollX(), step.scrollX) << step.direction;
        EXPECT_EQ(dialog->GetScrollY(), step.scrollY) << step.direction;
        EXPECT_EQ(dialog->IsKeyboardScrolling(), step.scrolling) << step.direction;
    }
}

TEST_F(ReadyDialog, MouseStatesFollowTheButtonsWheelAndMoves)
{
    dialog->OnRButtonDown(0, 100 + kOriginX, 50 + kOriginY);
    EXPECT_EQ(dialog->GetMouse().state, 2);
    EXPECT_EQ(dialog->GetMouse().x, 100);
    EXPECT_EQ(dialog->GetMouse().y, 50);
    dialog->OnRButtonUp(0, 110, 60);
    EXPECT_EQ(dialog->GetMouse().state, 0);

    dialog->OnLButtonDblClk(0, 200 + kOriginX, 80 + kOriginY);
    EXPECT_EQ(dialog->GetMouse().state, 5);
    EXPECT_EQ(dialog->GetMouse().x, 200);
    EXPECT_EQ(dialog->GetMouse().y, 80);
    dialog->OnMouseMove(0, 210, 90); // a move outside a drag clears any state
    EXPECT_EQ(dialog->GetMouse().state, 0);

    // The wheel stores no point, and moves leave its state alone.
    dialog->OnMouseWheel(0, -120, 500, 500);
    EXPECT_EQ(dialog->GetMouse().state, 3);
    EXPECT_EQ(dialog->GetMouse().x, 210 - kOriginX);
    dialog->OnMouseMove(0, 300, 300);
    EXPECT_EQ(dialog->GetMouse().state, 3);
    EXPECT_EQ(dialog->GetMouse().x, 210 - kOriginX);
    dialog->OnMouseWheel(0, 240, 500, 500);
    EXPECT_EQ(dialog->GetMouse().state, 4);
}

TEST_F(ReadyDialog, LeftDragScrollsAndTheMoveThatEndsItStillScrolls)
{
    SizeWindow(1068, 585);
    dialog->ScrollBy(500, 200); // (500, 1800)
    // Keep the loop from starting: this test is about the mouse only.
    dialog->OnRealTimeTick();

    dialog->OnLButtonDown(0, 600 + kOriginX, 300 + kOriginY);
    EXPECT_EQ(dialog->GetMouse().state, 1);
    dialog->OnMouseMove(0, 550 + kOriginX, 320 + kOriginY); // dragged 50 left, 20 down
    EXPECT_EQ(dialog->GetMouse().state, 1);
    EXPECT_EQ(dialog->GetScrollX(), 550);
    EXPECT_EQ(dialog->GetScrollY(), 1780);

    dialog->OnMouseMove(0, 1101 + kOriginX, 320 + kOriginY); // past x 1100: ends the drag
    EXPECT_EQ(dialog->GetMouse().state, 0);
    EXPECT_EQ(dialog->GetScrollX(), 0); // 550 - 551, clamped
    EXPECT_EQ(dialog->GetMouse().x, 1101);

    dialog->OnMouseMove(0, 900 + kOriginX, 320 + kOriginY); // no drag: no scroll
    EXPECT_EQ(dialog->GetScrollX(), 0);
}

TEST_F(ReadyDialog, DragEndsAtEachEdgeOfTheDragArea)
{
    struct Edge {
        int x;
        int y;
        int state;
    };
    const Edge edges[] = {{10, 10, 1}, {9, 100, 0}, {100, 9, 0}, {1100, 730, 1}, {1101, 100, 0}, {100, 731, 0}};
    dialog->OnRealTimeTick(); // the loop does not start
    for (const Edge& edge : edges) {
        dialog->OnLButtonDown(0, 500 + kOriginX, 300 + kOriginY);
        dialog->OnMouseMove(0, edge.x + kOriginX, edge.y + kOriginY);
        EXPECT_EQ(dialog->GetMouse().state, edge.state) << edge.x << "," << edge.y;
    }
}

TEST_F(ReadyDialog, PaintCopiesTheVisiblePictureUnlessTheHostSaysNotToDraw)
{
    dialog->ScrollBy(7, 0);
    dialog->OnPaint();
    ASSERT_EQ(window.copies_.size(), 1u);
    const FakeDialogWindow::Copy copy = window.copies_[0];
    EXPECT_EQ(copy.clientX, kOriginX);
    EXPECT_EQ(copy.clientY, kOriginY);
    EXPECT_EQ(copy.sourceX, dialog->GetScrollX());
    EXPECT_EQ(copy.sourceY, dialog->GetScrollY());
    EXPECT_EQ(copy.width, 40);
    EXPECT_EQ(copy.height, 30);
    EXPECT_EQ(window.presents_, 1);

    // Held by the host, a window that keeps no back buffer gets the last
    // picture again, the same area (nothing redrawn), never the bare background.
    WriteAt<unsigned char>(gs, kGsDoNotDraw, 1);
    dialog->OnPaint();
    ASSERT_EQ(window.copies_.size(), 2u);
    EXPECT_EQ(window.copies_[1].clientX, copy.clientX);
    EXPECT_EQ(window.copies_[1].sourceX, copy.sourceX);
    EXPECT_EQ(window.copies_[1].sourceY, copy.sourceY);
    EXPECT_EQ(window.copies_[1].width, copy.width);
    EXPECT_EQ(window.copies_[1].height, copy.height);
    EXPECT_EQ(window.presents_, 2);

    WriteAt<unsigned char>(gs, kGsDoNotDraw, 0);
    window.minimised_ = true;
    dialog->OnPaint();
    EXPECT_EQ(window.copies_.size(), 2u);
    window.minimised_ = false;
    dialog->OnPaint();
    EXPECT_EQ(window.copies_.size(), 3u);
}

} // namespace

namespace {

TEST_F(ReadyDialog, PaintHandsTheDrawingContextThePictureAndTheBlock)
{
    CBaseDisplay& context = dialog->GetDrawingContext();
    ASSERT_NE(context.GetDC(), nullptr); // handed over when the picture loaded
    dialog->OnPaint();
    EXPECT_NE(context.GetDC(), nullptr);
    EXPECT_EQ(context.GetDC()->GetImage(), &dialog->GetPicture());
    // Text is measured on the memory picture from start-up on.
    context.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    EXPECT_GT(context.TextWidth(kFontLarge, "FL350"), 0);
}

} // namespace
