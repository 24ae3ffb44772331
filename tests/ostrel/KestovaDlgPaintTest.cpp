// The paint covers every window pixel exactly once: the picture where it
// lies, the dialog background everywhere else.
#include "DialogTestSupport.h"

#include "ostrel/CKestovaDlg.h"

#include <gtest/gtest.h>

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

} // namespace
