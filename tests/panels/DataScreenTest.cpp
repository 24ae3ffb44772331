// The data screen's arrow buttons driven by scripted mouse records against a
// heap GenericSim block; the checks read the three bytes the panel writes.
#include "panels/DataScreen.h"

#include "PanelDriver.h"
#include "PanelTestSupport.h"
#include "panels/FrontCockpitManager.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Where the front cockpit puts the panel.
constexpr int kOriginX = 806;
constexpr int kOriginY = 2190;

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 28;

constexpr Spot kUp{200, 330};
constexpr Spot kDown{40, 330};
constexpr Spot kLeft{100, 330};
constexpr Spot kRight{150, 330};

// The sixteen button images, each of a colour of its own.
class DataScreenBitmaps {
public:
    explicit DataScreenBitmaps(const std::string& folder) : folder_(folder)
    {
        for (const char* button : {"McduUp", "McduDown", "McduLeft", "McduRight"})
            for (const char* image : {"OnIn", "OffIn", "OnOut", "OffOut"}) {
                const std::string name = std::string("Buttons/") + button + "/" + image + ".bmp";
                const uint32_t rgb = (uint32_t(colours_.size()) + 1) * 0x030507;
                colours_[rgb] = name;
                WriteBmp(folder_ + "/" + name, kButtonWidth, kButtonHeight, rgb);
            }
    }
    const std::string& Folder() const { return folder_; }
    void Remove(const std::string& name) { std::filesystem::remove(folder_ + "/" + name); }
    std::string NameOf(uint32_t rgb) const
    {
        const auto it = colours_.find(rgb);
        return it == colours_.end() ? "" : it->second;
    }

private:
    std::string folder_;
    std::map<uint32_t, std::string> colours_;
};

class DataScreenTest : public ::testing::TestWithParam<int>, protected PanelMouse {
protected:
    DataScreenTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { panel_.Update(mouse); }

    void SetUp() override
    {
        CBasePanel::SetSharedMemory(gs_.get());
        const bool secondSet = GetParam() >= 10;
        bytes_ = gs_->raw + kDataScreenOutput + (secondSet ? kPanelOutputShift : 0);
        other_ = gs_->raw + kDataScreenOutput + (secondSet ? 0 : kPanelOutputShift);
        panel_.SetAircraftFit(GetParam());
    }
    void TearDown() override { CBasePanel::SetSharedMemory(nullptr); }

    void Start()
    {
        ASSERT_TRUE(panel_.Initialise(bitmaps_.Folder().c_str(), kOriginY, kOriginX)) << panel_.GetErrorText();
    }

    // At the centre of a button placed at a point.
    void Update(int state, Spot at) { PanelMouse::Update(state, at.x + kButtonWidth / 2, at.y + kButtonHeight / 2); }
    void Idle() { Update(kMouseNone, {0, 0}); }

    // The three bytes after each update of a script.
    std::string Bytes() const
    {
        return std::to_string(bytes_[0]) + "," + std::to_string(bytes_[1]) + "," + std::to_string(bytes_[2]);
    }
    // kPaint in a script: a paint draws the panel, and the display reads
    // the bytes as they are.
    std::string Run(const std::vector<std::pair<int, Spot>>& script)
    {
        std::string trace;
        for (const auto& [state, at] : script) {
            if (state == kPaint)
                panel_.Draw(nullptr);
            else
                Update(state, at);
            trace += Bytes() + " ";
        }
        return trace;
    }
    static constexpr int kPaint = -1;

    std::string ImageAt(Spot at) const
    {
        return bitmaps_.NameOf(picture_.GetPixel(kOriginX + at.x + 1, kOriginY + at.y + 1));
    }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* bytes_ = nullptr;
    unsigned char* other_ = nullptr;
    TestFolder folder_;
    DataScreenBitmaps bitmaps_{folder_.Path().string()};
    Image picture_{1200, 2600};
    CairoDeviceContext dc_{&picture_};
    CDataScreen panel_;
};

INSTANTIATE_TEST_SUITE_P(Fits, DataScreenTest, ::testing::Values(7, 9, 10, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

constexpr int H = kMouseLeftHeld;
constexpr int N = kMouseNone;

TEST_P(DataScreenTest, StartUpClearsTheStepByteOfBothSets)
{
    for (unsigned char* block : {bytes_, other_})
        std::memset(block, 0xAA, 3);
    Start();
    EXPECT_EQ(bytes_[2], 0);
    EXPECT_EQ(other_[2], 0);
    // The other two bytes are the host's: they wait for the display.
    Idle();
    EXPECT_EQ(Bytes(), "170,170,0");
}

// The panel may be updated several times before the next paint (a click's
// press and release, the tick's own update): a press written on its rising
// edge stays until a paint has shown it; up and down then go back to 0, the
// step byte when its button is let go; and between two presses the byte is
// at 0 in a paint, so that the display counts each once.
TEST_P(DataScreenTest, APressStaysUntilAPaintShowsIt)
{
    constexpr int P = kPaint;
    const struct {
        const char* name;
        std::vector<std::pair<int, Spot>> script;
        const char* bytes;
    } cases[] = {
        {"up clicked between two paints", {{H, kUp}, {N, kUp}, {N, kUp}, {P, {}}, {N, kUp}, {N, kUp}},
         "1,0,0 1,0,0 1,0,0 1,0,0 0,0,0 0,0,0 "},
        {"up held across a paint, then pressed again",
         {{H, kUp}, {P, {}}, {H, kUp}, {N, kUp}, {H, kUp}, {P, {}}, {N, kUp}},
         "1,0,0 1,0,0 0,0,0 0,0,0 0,0,0 0,0,0 1,0,0 "},
        {"up clicked twice before a paint",
         {{H, kUp}, {N, kUp}, {H, kUp}, {N, kUp}, {P, {}}, {N, kUp}, {P, {}}, {N, kUp}, {P, {}}, {N, kUp}},
         "1,0,0 1,0,0 1,0,0 1,0,0 1,0,0 0,0,0 0,0,0 1,0,0 1,0,0 0,0,0 "},
        {"down clicked between two paints", {{H, kDown}, {N, kDown}, {P, {}}, {N, kDown}},
         "0,1,0 0,1,0 0,1,0 0,0,0 "},
        {"right clicked between two paints", {{H, kRight}, {N, kRight}, {N, kRight}, {P, {}}, {N, kRight}},
         "0,0,1 0,0,1 0,0,1 0,0,1 0,0,0 "},
        {"left held across paints, then let go",
         {{H, kLeft}, {P, {}}, {H, kLeft}, {P, {}}, {H, kLeft}, {N, kLeft}, {P, {}}, {N, kLeft}},
         "0,0,255 0,0,255 0,0,255 0,0,255 0,0,255 0,0,0 0,0,0 0,0,0 "},
        {"right clicked twice before a paint",
         {{H, kRight}, {N, kRight}, {H, kRight}, {N, kRight}, {P, {}}, {N, kRight}, {P, {}}, {N, kRight}},
         "0,0,1 0,0,1 0,0,1 0,0,1 0,0,1 0,0,0 0,0,0 0,0,1 "},
        {"right, then left before a paint: both in turn",
         {{H, kRight}, {N, kRight}, {H, kLeft}, {N, kLeft}, {P, {}}, {N, kLeft}, {P, {}}, {N, kLeft}},
         "0,0,1 0,0,1 0,0,1 0,0,1 0,0,1 0,0,255 0,0,255 0,0,0 "},
    };
    Start();
    for (const auto& c : cases) {
        Run({{P, {}}, {N, {0, 0}}, {P, {}}, {N, {0, 0}}, {P, {}}});
        EXPECT_EQ(Run(c.script), c.bytes) << c.name;
    }
}

TEST_P(DataScreenTest, HostBytesStayForTheDisplay)
{
    Start();
    Update(H, kRight);
    bytes_[2] = 7;  // the host writes while the button is held
    Update(H, kRight);
    EXPECT_EQ(bytes_[2], 7);
    Update(N, kRight);
    EXPECT_EQ(bytes_[2], 7);
    bytes_[0] = 1;
    bytes_[2] = 9;
    Idle();
    EXPECT_EQ(Bytes(), "1,0,9");
}

TEST_P(DataScreenTest, NothingReachesTheOtherFitsBlock)
{
    Start();
    Run({{H, kUp}, {N, kUp}, {H, kDown}, {H, kRight}, {H, kLeft}});
    EXPECT_EQ(other_[0], 0);
    EXPECT_EQ(other_[1], 0);
    EXPECT_EQ(other_[2], 0);
}

TEST_P(DataScreenTest, ButtonsAreLitAndShowTheirPress)
{
    Start();
    Update(H, kRight);
    Update(H, kRight);
    panel_.Draw(&dc_);
    EXPECT_EQ(ImageAt(kUp), "Buttons/McduUp/OnOut.bmp");
    EXPECT_EQ(ImageAt(kDown), "Buttons/McduDown/OnOut.bmp");
    EXPECT_EQ(ImageAt(kLeft), "Buttons/McduLeft/OnOut.bmp");
    EXPECT_EQ(ImageAt(kRight), "Buttons/McduRight/OnIn.bmp");
}

TEST_P(DataScreenTest, MouseWorksWhileTheManagerSwitchesToLightsOnly)
{
    Start();
    panel_.SetLightsOnly(true);
    Update(H, kUp);
    EXPECT_EQ(bytes_[0], 1);
}

TEST(DataScreenStartUp, FailuresNameTheCause)
{
    auto gs = GenericSimBuilder::NewBlock();
    TestFolder folder;
    DataScreenBitmaps bitmaps(folder.Path().string());
    {
        CBasePanel::SetSharedMemory(nullptr);
        CDataScreen panel;
        EXPECT_FALSE(panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX));
        EXPECT_NE(std::string(panel.GetErrorText()).find("CDataScreen::Initialise --> SharedMemory ptr not set"),
                  std::string::npos);
    }
    CBasePanel::SetSharedMemory(gs.get());
    for (int fit : {0, 6, 14}) {
        CDataScreen panel;
        panel.SetAircraftFit(fit);
        EXPECT_FALSE(panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX));
        EXPECT_NE(std::string(panel.GetErrorText()).find("CDataScreen::Initialise --> Incorrect aircraft fit"),
                  std::string::npos)
            << fit;
        panel.Update(nullptr);  // no block: nothing happens
    }
    {
        bitmaps.Remove("Buttons/McduLeft/OffIn.bmp");
        CDataScreen panel;
        EXPECT_FALSE(panel.Initialise(bitmaps.Folder().c_str(), kOriginY, kOriginX));
        EXPECT_NE(std::string(panel.GetErrorText()).find("McduLeft"), std::string::npos) << panel.GetErrorText();
    }
    CBasePanel::SetSharedMemory(nullptr);
}

TEST(DataScreenInTheFrontCockpit, ArrowClicksReachTheBytesWithTheBuiltBitmaps)
{
    auto gs = GenericSimBuilder::NewBlock();
    CFrontCockpitManager manager;
    CBasePanel::SetSharedMemory(gs.get());
    manager.SetSharedMemory(gs.get());
    manager.ClearReady();
    ASSERT_TRUE(manager.Initialise(OSTREL_COCKPIT_BITMAPS)) << manager.GetErrorText();
    manager.SetLightsOnlyAll(false);
    unsigned char* bytes = gs->raw + kDataScreenOutput;
    // The dialog's mouse record, stored by the first tick; a click then
    // updates the panel under its point at once.
    MouseRecord mouse{0, 0, 0};
    manager.Tick(0, 0, 2600, 2600, &mouse);
    auto click = [&](Spot at, int state) {
        const int x = kOriginX + at.x + 5;
        const int y = kOriginY + at.y + 5;
        mouse = {state, x, y};
        CViewPort::SetScroll(0, 0, x, y);
        manager.OnMouse(MouseRecord{0, x, y}, nullptr);
    };
    Image picture(1200, 2600);
    CairoDeviceContext dc(&picture);
    auto paint = [&] { manager.Draw(&dc); };
    // Each press stays after its release until a paint has shown it.
    click(kRight, kMouseLeftHeld);
    EXPECT_EQ(bytes[2], 1);
    click(kRight, kMouseNone);
    EXPECT_EQ(bytes[2], 1);
    paint();
    click(kLeft, kMouseLeftHeld);
    EXPECT_EQ(bytes[2], 255);
    click(kLeft, kMouseNone);
    EXPECT_EQ(bytes[2], 255);
    click(kUp, kMouseLeftHeld);
    EXPECT_EQ(bytes[0], 1);
    click(kUp, kMouseNone);
    EXPECT_EQ(bytes[0], 1);
    click(kDown, kMouseLeftHeld);
    click(kDown, kMouseNone);
    EXPECT_EQ(bytes[1], 1);
    paint();
    click(kUp, kMouseNone);
    EXPECT_EQ(bytes[0], 0);
    CBasePanel::SetSharedMemory(nullptr);
    CViewPort::SetScroll(0, 0, 0, 0);
}

}  // namespace
