// The paint covers every window pixel exactly once: the picture where it
// lies, the dialog background everywhere else.
#include "DialogTestSupport.h"

#include "foundation/BlockAccess.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class CoverageWindow : public FakeDialogWindow {
public:
    void FillRect(int x, int y, int width, int height, uint32_t) override
    {
        FakeDialogWindow::FillRect(x, y, width, height, 0);
        Mark(x, y, width, height);
    }
    void DrawImage(const Image& image, int x, int y, int sourceX, int sourceY, int width, int height) override
    {
        FakeDialogWindow::DrawImage(image, x, y, sourceX, sourceY, width, height);
        CopyArea area{sourceX, sourceY, x, y, width, height};
        if (ClipCopyArea(area, image.Width(), image.Height(), width_, height_)) {
            Mark(area.targetX, area.targetY, area.width, area.height);
            pictureColumns_ = area.width;
        }
    }
    void Clear()
    {
        writes_.assign(static_cast<std::size_t>(width_) * height_, 0);
        pictureColumns_ = 0;
    }
    std::vector<int> writes_;
    int pictureColumns_ = 0;

private:
    void Mark(int x, int y, int width, int height)
    {
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                if (row >= 0 && row < height_ && column >= 0 && column < width_)
                    ++writes_[static_cast<std::size_t>(row) * width_ + column];
    }
};

TEST(DialogPaint, EveryWindowPixelIsWrittenOnce)
{
    DialogSandbox sandbox;
    sandbox.WritePicture("cockpit.bmp", 600, 2000); // scrolling starts at row 1600
    sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
    CoverageWindow window;
    FakeLoopPlatform platform;
    std::string error;
    window.Create("Ostrel", 320, 200, error);
    auto dialog = std::make_unique<CKestovaDlg>(window, platform);
    platform.dialog_ = dialog.get();
    std::string messages = CaptureMessages([&] { dialog->OnInitDialog(); });
    ASSERT_TRUE(dialog->IsReady()) << messages;

    // Picture larger than the window, smaller than it, and scrolled off.
    const struct {
        int width, height, dx, dy;
        int pictureColumns;
    } cases[] = {{320, 200, 0, 0, 292}, {1000, 900, 0, 0, 600}, {1000, 900, 250, 0, 350}, {320, 200, 300, 0, 50}}; // scrolling adds up: 550 of 600 columns off
    for (const auto& c : cases) {
        window.Resize(c.width, c.height);
        dialog->RefreshWindowRect();
        dialog->ScrollBy(c.dx, c.dy);
        window.Clear();
        dialog->OnPaint();
        EXPECT_EQ(window.pictureColumns_, c.pictureColumns) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < window.writes_.size(); ++i)
            ASSERT_EQ(window.writes_[i], 1) << c.width << "x" << c.height << " scroll " << dialog->GetScrollX()
                                            << " pixel " << i % c.width << "," << i / c.width;
    }
}

// A window whose back buffer keeps its pixels between paints, as the
// program's window does, until a resize or an expose: then everything it
// held is gone (filled with a colour no paint writes).
class BackBufferWindow : public FakeDialogWindow {
public:
    static constexpr uint32_t kLost = 0x123456;

    bool KeepsBackBuffer() const override { return true; }
    unsigned BackBufferGeneration() override { return generation_; }
    void DrawImage(const Image& image, int x, int y, int sourceX, int sourceY, int width, int height) override
    {
        FakeDialogWindow::DrawImage(image, x, y, sourceX, sourceY, width, height);
        CopyArea area{sourceX, sourceY, x, y, width, height};
        if (!ClipCopyArea(area, image.Width(), image.Height(), width_, height_))
            return;
        copied_ += static_cast<long>(area.width) * area.height;
        for (int row = 0; row < area.height; ++row)
            for (int column = 0; column < area.width; ++column)
                At(area.targetX + column, area.targetY + row) =
                    image.GetPixel(area.sourceX + column, area.sourceY + row);
    }
    void FillRect(int x, int y, int width, int height, uint32_t rgb) override
    {
        FakeDialogWindow::FillRect(x, y, width, height, rgb);
        for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row)
            for (int column = std::max(x, 0); column < std::min(x + width, width_); ++column)
                At(column, row) = rgb;
    }
    void Lose(int width, int height)
    {
        Resize(width, height);
        pixels_.assign(static_cast<std::size_t>(width) * height, kLost);
        ++generation_;
    }
    uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    std::vector<uint32_t> pixels_;
    long copied_ = 0;

private:
    unsigned generation_ = 0;
};

// Whatever happened between paints, the window shows what a whole copy of
// the picture shows; a change of a few pixels adds only their tiles to what
// a paint with no change copies (the displays' areas, drawn every paint).
TEST(DialogPaint, WindowShowsTheWholePictureAfterCopyingOnlyChanges)
{
    DialogSandbox sandbox;
    sandbox.WritePicture("cockpit.bmp", 900, 2400); // scrolling starts at row 1600
    sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
    BackBufferWindow window;
    FakeLoopPlatform platform;
    std::string error;
    window.Create("Ostrel", 500, 300, error);
    window.Lose(500, 300);
    auto dialog = std::make_unique<CKestovaDlg>(window, platform);
    platform.dialog_ = dialog.get();
    std::string messages = CaptureMessages([&] { dialog->OnInitDialog(); });
    ASSERT_TRUE(dialog->IsReady()) << messages;
    CKestovaDlg& dlg = *dialog;
    const auto paint = [&] {
        window.copied_ = 0;
        window.fills_ = 0;
        dlg.OnPaint();
    };
    // A few pixels of the picture drawn the way the displays draw them.
    int colour = 0;
    const auto drawAt = [&](int x, int y) {
        dlg.GetDrawingContext().FillRect({x, y, x + 3, y + 2}, 0x010203 * (++colour % 80));
    };
    const auto viewX = [&] { return dlg.GetScrollX(); };
    const auto viewY = [&] { return dlg.GetScrollY(); };
    const struct {
        const char* name;
        std::function<void()> between;
        long mostAdded; // picture pixels over a paint with no change; -1: any
        bool steady = false; // a paint with no change, after one at the same view
    } steps[] = {
        {"first paint", [] {}, -1},
        {"nothing changed", [] {}, -1, true},
        {"nothing changed again", [] {}, 0},
        {"a change in view", [&] { drawAt(viewX() + 40, viewY() + 30); }, 64 * 16},
        {"changes across tiles", [&] { drawAt(viewX() + 62, viewY() + 15); drawAt(viewX() + 300, viewY() + 200); },
         4 * 64 * 16 + 64 * 16},
        {"a change out of view", [&] { drawAt(viewX() + 10, viewY() - 40); }, 0},
        {"scrolled", [&] { dlg.ScrollBy(30, -45); }, -1},
        {"change after the scroll", [&] { drawAt(viewX() + 5, viewY() + 5); }, 64 * 16},
        {"scrolled back over the change made out of view", [&] { dlg.ScrollBy(-30, 45); }, -1},
        {"exposed", [&] { window.Lose(500, 300); }, -1},
        {"resized", [&] { window.Lose(700, 260); dlg.RefreshWindowRect(); drawAt(viewX() + 600, viewY() + 100); }, -1},
        {"nothing changed at the new size", [] {}, -1, true},
        {"a change at the right edge", [&] { drawAt(viewX() + 660, viewY() + 250); }, 2 * 64 * 16},
        {"the host holds the paint",
         [&] { WriteAt<unsigned char>(dlg.GetGenericSim(), kGsDoNotDraw, 1); drawAt(viewX() + 70, viewY() + 70); },
         -1},
        {"the host lets the paint go", [&] { WriteAt<unsigned char>(dlg.GetGenericSim(), kGsDoNotDraw, 0); }, -1},
    };
    long steady = 0;
    long previous = 0;
    std::vector<uint32_t> shown;
    for (const auto& step : steps) {
        step.between();
        paint();
        if (step.steady) {
            // Less than the whole copy the paint before made.
            steady = window.copied_;
            EXPECT_LT(steady, previous) << step.name;
        }
        previous = window.copied_;
        if (step.mostAdded >= 0) {
            EXPECT_LE(window.copied_, steady + step.mostAdded) << step.name;
        }
        // The background round an unmoved picture is still there.
        if (step.mostAdded == 0) {
            EXPECT_EQ(window.fills_, 0) << step.name;
        }
        // While the host holds the paint the window keeps the last picture:
        // nothing copied, nothing filled, not even the change made meanwhile.
        const bool held = ReadAt<unsigned char>(dlg.GetGenericSim(), kGsDoNotDraw) != 0;
        if (held) {
            EXPECT_EQ(window.copied_, 0) << step.name;
            EXPECT_EQ(window.fills_, 0) << step.name;
            EXPECT_TRUE(window.pixels_ == shown) << step.name;
            continue;
        }
        // The window as a whole copy over the background paints it.
        int width = 0, height = 0;
        window.ClientSize(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int px = x - dlg.GetPictureOriginX() + viewX(), py = y - dlg.GetPictureOriginY() + viewY();
                const bool onPicture = x >= dlg.GetPictureOriginX() && y >= dlg.GetPictureOriginY() &&
                                       px < dlg.GetPicture().Width() && py < dlg.GetPicture().Height();
                const uint32_t expected =
                    onPicture ? dlg.GetPicture().GetPixel(px, py) : CKestovaDlg::kDialogBackground;
                ASSERT_EQ(window.At(x, y), expected) << step.name << ": window pixel " << x << "," << y;
            }
        }
        shown = window.pixels_;
    }
}

} // namespace
