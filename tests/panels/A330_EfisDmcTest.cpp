// The EFIS display-management panel, each side in each fit range, driven
// with scripted mouse records over a real GenericSim block and bitmaps
// written at test time. The checks read the side's output block and the
// drawn picture.
#include "panels/A330_EfisDmc.h"

#include "PanelDriver.h"
#include "ControlTestSupport.h"
#include "PanelArtSet.h"
#include "foundation/BlockAccess.h"
#include "shm/PanelBlocks.h"
#include "panels/ViewPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Drives the EFIS display-management panel with mouse records for both sides and both fit ranges,
// and checks its output bytes and its drawn picture. The fit chooses the layout and the set of
// blocks, and the side chooses the part of each block and the column of kLayout. Which controls
// are shown also depends on the fit, so many expectations branch on secondSet_: the DMC knob
// appears in the first set only and the GPWS G/S button in the second only. The shared block
// pointer is static and has to be set before Initialise and cleared before the block goes away.
constexpr int kOriginX = 20;
constexpr int kOriginY = 30;

// Panel pixels of each control: [second set][side], controls in the
// order reset, first DU knob, second DU knob, EFIS DMC knob, GPWS G/S.
constexpr Spot kLayout[2][2][5] = {
    {{{35, 140}, {30, 205}, {30, 275}, {10, 30}, {150, 5}},
     {{35, 140}, {30, 205}, {30, 275}, {10, 30}, {10, 5}}},
    {{{97, 72}, {25, 60}, {150, 60}, {15, 28}, {150, 5}},
     {{90, 85}, {17, 72}, {138, 72}, {10, 30}, {12, 8}}},
};

constexpr int kResetWidth = 40;
constexpr int kResetHeight = 30;
constexpr int kDuSize = 36;
constexpr int kKnobSize = 60;  // 3 x 3 cells of 20
constexpr int kGpwsWidth = 50;
constexpr int kGpwsHeight = 40;

void AddEfisDmcArt(PanelArtSet& art)
{
    art.AddOneLampButton("ResetButton", kResetWidth, kResetHeight);
    // Both DU knobs use this one picture set, so removing one of its files breaks either side.
    art.AddOneLampButton("DuKnob", kDuSize, kDuSize);
    // Both knobs are written here although a panel loads only the one for its own side.
    art.AddKnob("EfisDmcL", kKnobSize, {0, 1, 3});
    art.AddKnob("EfisDmcR", kKnobSize, {0, 1, 3});
    art.AddButton("GpwsGs", kGpwsWidth, kGpwsHeight);
}

// (fit, side)
class EfisDmcPanelTest : public ::testing::TestWithParam<std::tuple<int, int>>, protected PanelMouse {
protected:
    EfisDmcPanelTest() : PanelMouse(kOriginX, kOriginY) {}
    void Deliver(MouseRecord* mouse) override { panel_.Update(mouse); }

    void SetUp() override
    {
        fit_ = std::get<0>(GetParam());
        side_ = std::get<1>(GetParam());
        // Chooses the layout, the blocks and the expected controls together. Fit 9 still belongs
        // to the first set and fit 10 to the second.
        secondSet_ = fit_ >= 10;
        CBasePanel::SetSharedMemory(gs_.get());
        // Each side has 8 output bytes and 2 input bytes. For fit 12 and side 1, out_ is
        // kEfisDmcOutput + kPanelOutputShift + 8, and in_ is its input block with the input shift
        // and 2 more.
        out_ = gs_->raw + kEfisDmcOutput + (secondSet_ ? kPanelOutputShift : 0) + 8 * side_;
        in_ = gs_->raw + kEfisDmcInput + (secondSet_ ? kPanelInputShift : 0) + 2 * side_;
        panel_.SetAircraftFit(fit_);
        AddEfisDmcArt(art_);
    }

    void TearDown() override
    {
        // Must happen before gs_ is destroyed with the fixture, as the static pointer would
        // otherwise be left pointing at freed memory.
        CBasePanel::SetSharedMemory(nullptr);
        CViewPort::SetScroll(0, 0, 0, 0);
    }

    void Start()
    {
        ASSERT_TRUE(panel_.Initialise(art_.Folder().c_str(), kOriginY, kOriginX, side_)) << panel_.GetErrorText();
    }

    // The bool serves as index 0 or 1. In the second set on side 1, the first DU knob is therefore
    // at (17, 72).
    Spot At(int control) const { return kLayout[secondSet_][side_][control]; }

    void Idle(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            Update(kMouseNone, 0, 0);
    }
    // held is the number of updates the button stays down, which lets a test tell a long press
    // from repeated presses.
    void ClickReset(int held = 1) { Click(At(CA330_EfisDmc::kResetButton), 5, 5, held); }
    void ClickKnob(int position)
    {
        const Spot cell = KnobCellOf(position, kKnobSize);
        Click(At(CA330_EfisDmc::kDmcKnob), cell.x, cell.y);
    }

    void Draw()
    {
        canvas_.Clear();
        panel_.Draw(canvas_.Dc());
    }
    std::string ImageAt(Spot at) const { return art_.NameOf(canvas_.At(kOriginX + at.x + 1, kOriginY + at.y + 1)); }

    unsigned Out(std::size_t offset) const { return out_[offset]; }

    // SetUp replaces the values of fit_, side_ and secondSet_ from the test's parameter before a
    // test body runs.
    int fit_ = 9;
    int side_ = 0;
    bool secondSet_ = false;
    // Stands before panel_ so that it is destroyed after it and the panel never outlives its
    // block.
    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    unsigned char* out_ = nullptr;
    unsigned char* in_ = nullptr;
    PanelArtSet art_;
    Canvas canvas_{300, 400};
    CA330_EfisDmc panel_;
};

INSTANTIATE_TEST_SUITE_P(FitsAndSides, EfisDmcPanelTest, AllFitsBothSides(), FitSideName);

TEST_P(EfisDmcPanelTest, StartsWithBothDuKnobsOutAndTheToggleClear)
{
    Start();
    EXPECT_STREQ(panel_.GetErrorText(), "Initialising EFIS DMC Items");
    EXPECT_EQ(panel_.IsSecondSet(), secondSet_);
    // The host's first three bytes are left alone.
    std::memset(out_, 0x55, 3);
    Idle();
    // The two 1s are the DU knobs, whose outputs read 1 while they are out. The reset toggle, the
    // DMC knob and the GPWS button start at 0.
    EXPECT_EQ(std::vector<unsigned>(out_, out_ + 8), (std::vector<unsigned>{0x55, 0x55, 0x55, 0, 1, 1, 0, 0}));
    // Nothing lands in the other side's block or the other fit range's.
    const unsigned char* otherSide = out_ + (side_ == 0 ? 8 : -8);
    const unsigned char* otherFits = out_ + (secondSet_ ? -std::ptrdiff_t(kPanelOutputShift) : kPanelOutputShift);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(otherSide[i], 0u) << i;
        EXPECT_EQ(otherFits[i], 0u) << i;
    }
}

TEST_P(EfisDmcPanelTest, ResetButtonFlipsTheToggleOncePerPress)
{
    Start();
    // Held for many updates, it flips once.
    for (int i = 0; i < 10; ++i) {
        Update(kMouseLeftHeld, At(CA330_EfisDmc::kResetButton).x + 5, At(CA330_EfisDmc::kResetButton).y + 5);
        // The toggle changes when the button goes down, not while it is down; otherwise it would
        // alternate between 1 and 0 in this loop.
        EXPECT_EQ(Out(kEfisDmcOutResetToggle), 1u) << i;
    }
    // The release comes over the button itself, and neither it nor the idle updates may flip the
    // toggle back.
    Update(kMouseNone, At(CA330_EfisDmc::kResetButton).x + 5, At(CA330_EfisDmc::kResetButton).y + 5);
    Idle(3);
    EXPECT_EQ(Out(kEfisDmcOutResetToggle), 1u);
    // The button itself springs back out.
    Draw();
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kResetButton)), "Buttons/ResetButton/OffOut.bmp");
    ClickReset();
    EXPECT_EQ(Out(kEfisDmcOutResetToggle), 0u);
    // Three held updates are still a single press, so the toggle goes from 0 to 1 and not through
    // three changes.
    ClickReset(3);
    EXPECT_EQ(Out(kEfisDmcOutResetToggle), 1u);
    // The DU outputs never moved.
    EXPECT_EQ(Out(kEfisDmcOutFirstDuOut), 1u);
    EXPECT_EQ(Out(kEfisDmcOutSecondDuOut), 1u);
}

TEST_P(EfisDmcPanelTest, DuKnobsLatchInAndOut)
{
    Start();
    const struct {
        int control;
        std::size_t output;
        std::size_t other;
    } cases[] = {
        {CA330_EfisDmc::kFirstDuKnob, kEfisDmcOutFirstDuOut, kEfisDmcOutSecondDuOut},
        {CA330_EfisDmc::kSecondDuKnob, kEfisDmcOutSecondDuOut, kEfisDmcOutFirstDuOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Click(At(c.control), kDuSize / 2, kDuSize / 2);
        Idle(2);
        // A pressed knob reads 0, as the byte says whether the knob is out. The other knob must
        // stay at 1, which shows that a click reaches one of them only.
        EXPECT_EQ(Out(c.output), 0u);
        EXPECT_EQ(Out(c.other), 1u);
        Draw();
        EXPECT_EQ(ImageAt(At(c.control)), "Buttons/DuKnob/OffIn.bmp");
        // The second click also puts the knob back out, so the next case starts with both outputs
        // at 1 again.
        Click(At(c.control), kDuSize / 2, kDuSize / 2);
        Idle();
        EXPECT_EQ(Out(c.output), 1u);
        Draw();
        EXPECT_EQ(ImageAt(At(c.control)), "Buttons/DuKnob/OffOut.bmp");
    }
}

TEST_P(EfisDmcPanelTest, DmcKnobTakesPositionsZeroOneAndThree)
{
    Start();
    if (secondSet_) {
        // Hidden in the A320-family layout: clicks where it would be change
        // nothing, and its position is still written.
        ClickKnob(1);
        EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
        // The knob has no position 9, so a 0 after the next update can only come from the panel
        // writing its own position.
        out_[kEfisDmcOutKnob] = 9;
        Idle();
        EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
        return;
    }
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        // Starting from 1 shows the difference between a position that is taken and one that is
        // refused: clicking 3 gives 3, while clicking 2 leaves 1.
        ClickKnob(1);
        ASSERT_EQ(Out(kEfisDmcOutKnob), 1u);
        ClickKnob(p);
        EXPECT_EQ(Out(kEfisDmcOutKnob), p == 0 || p == 3 ? unsigned(p) : 1u);
    }
    ClickKnob(3);
    Draw();
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kDmcKnob)),
              std::string("Knobs/") + (side_ == 0 ? "EfisDmcL" : "EfisDmcR") + "/Knob135.bmp");
}

TEST_P(EfisDmcPanelTest, GpwsGsButtonIsMomentaryWhereItIsShown)
{
    Start();
    const Spot gpws = At(CA330_EfisDmc::kGpwsGsButton);
    // A single held update is enough to set the output, and the release below clears it again. In
    // the first set the button is hidden, so the same click must leave 0.
    Update(kMouseLeftHeld, gpws.x + 5, gpws.y + 5);
    EXPECT_EQ(Out(kEfisDmcOutGpwsGs), secondSet_ ? 1u : 0u);
    Update(kMouseNone, gpws.x + 5, gpws.y + 5);
    EXPECT_EQ(Out(kEfisDmcOutGpwsGs), 0u);

    // Host lamps: top on input 0, bottom on input 1.
    const struct {
        unsigned char top;
        unsigned char bottom;
        const char* image;
    } lamps[] = {{1, 0, "TopOut"}, {0, 1, "BotOut"}, {1, 1, "BothOut"}, {0, 0, "NoneOut"}};
    // The pairs run top, bottom, both, none. Ending with none shows that lit lamps go out again
    // when the host clears its bytes.
    for (const auto& lamp : lamps) {
        SCOPED_TRACE(lamp.image);
        in_[kEfisDmcInGpwsTopLamp] = lamp.top;
        in_[kEfisDmcInGpwsBottomLamp] = lamp.bottom;
        Idle(2);
        Draw();
        EXPECT_EQ(ImageAt(gpws), secondSet_ ? std::string("Buttons/GpwsGs/") + lamp.image + ".bmp" : "");
    }
}

TEST_P(EfisDmcPanelTest, HiddenControlsTakeNoClicksMeantForTheShownOnes)
{
    Start();
    // Panel points where a shown control lies over the one the fit hides.
    if (!secondSet_ && side_ == 1) {
        // The top of the knob's position 0 lies in the hidden GPWS G/S button.
        ClickKnob(1);
        // On this side the knob starts at (10, 30), so the point is (30, 2) within it, in the top
        // middle cell for position 0. The hidden button covers x 10 to 59 and y 5 to 44 and so
        // contains the point too. The knob was put on 1 before, so the change to 0 proves that it
        // got the click.
        Update(kMouseLeftHeld, 40, 32);
        EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
        EXPECT_EQ(Out(kEfisDmcOutGpwsGs), 0u);
    } else if (!secondSet_) {
        // The hidden button lies outside the panel here; still no press.
        Update(kMouseLeftHeld, 160, 10);
        EXPECT_EQ(Out(kEfisDmcOutGpwsGs), 0u);
    } else if (side_ == 0) {
        // The first DU knob lies over the hidden knob's position 3.
        Update(kMouseLeftHeld, 58, 80);
        EXPECT_EQ(Out(kEfisDmcOutFirstDuOut), 0u);
        EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
    } else {
        // The GPWS G/S button lies over the hidden knob's position 1.
        Update(kMouseLeftHeld, 55, 40);
        EXPECT_EQ(Out(kEfisDmcOutGpwsGs), 1u);
        EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
    }
}

TEST_P(EfisDmcPanelTest, ControlsSitWhereTheSideAndFitPutThem)
{
    Start();
    Idle();
    // No control has been touched, so this is the starting picture: everything out and the knob at
    // position 0. An empty name means that nothing was drawn at a hidden control's place.
    Draw();
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kResetButton)), "Buttons/ResetButton/OffOut.bmp");
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kFirstDuKnob)), "Buttons/DuKnob/OffOut.bmp");
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kSecondDuKnob)), "Buttons/DuKnob/OffOut.bmp");
    const std::string knob = std::string("Knobs/") + (side_ == 0 ? "EfisDmcL" : "EfisDmcR") + "/Knob000.bmp";
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kDmcKnob)), secondSet_ ? "" : knob);
    EXPECT_EQ(ImageAt(At(CA330_EfisDmc::kGpwsGsButton)), secondSet_ ? "Buttons/GpwsGs/NoneOut.bmp" : "");
}

TEST_P(EfisDmcPanelTest, OnlyTheManagersSwitchTakesThePanelOver)
{
    Start();
    // Byte 0 of its own block does not.
    out_[0] = 1;
    Click(At(CA330_EfisDmc::kFirstDuKnob), kDuSize / 2, kDuSize / 2);
    // The knob went in on the click, so the mouse still works with byte 0 set. This pressed state
    // also matters at the end of the test.
    EXPECT_EQ(Out(kEfisDmcOutFirstDuOut), 0u);
    EXPECT_FALSE(panel_.IsLightsOnly());

    // The lights-only switch does: clicks do nothing and what the host
    // writes stays.
    panel_.SetLightsOnly(true);
    // Each value is the opposite of, or at least different from, the panel's own state of 0, 1 and
    // 0, so a write by the panel would show.
    out_[kEfisDmcOutResetToggle] = 1;
    out_[kEfisDmcOutSecondDuOut] = 0;
    out_[kEfisDmcOutKnob] = 3;
    Click(At(CA330_EfisDmc::kFirstDuKnob), kDuSize / 2, kDuSize / 2);
    ClickReset();
    Idle(3);
    EXPECT_EQ(Out(kEfisDmcOutFirstDuOut), 0u);
    EXPECT_EQ(Out(kEfisDmcOutSecondDuOut), 0u);
    EXPECT_EQ(Out(kEfisDmcOutResetToggle), 1u);
    EXPECT_EQ(Out(kEfisDmcOutKnob), 3u);

    // Switched back, the panel writes its own states again.
    panel_.SetLightsOnly(false);
    Idle();
    // The panel comes back with the states it had before the switch: the first DU knob still in,
    // the second out, toggle and knob at 0. What the host wrote meanwhile is overwritten, not
    // adopted.
    EXPECT_EQ(Out(kEfisDmcOutFirstDuOut), 0u);
    EXPECT_EQ(Out(kEfisDmcOutSecondDuOut), 1u);
    EXPECT_EQ(Out(kEfisDmcOutResetToggle), 0u);
    EXPECT_EQ(Out(kEfisDmcOutKnob), 0u);
}

TEST(EfisDmcPanel, SideIsLimitedToZeroOrOne)
{
    PanelArtSet art;
    AddEfisDmcArt(art);
    auto gs = GenericSimBuilder::NewBlock();
    CBasePanel::SetSharedMemory(gs.get());
    const struct {
        int fit;
        int side;
        int limited;
    } cases[] = {{7, 5, 1}, {9, -3, 0}, {12, 2, 1}, {10, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // The cases share one block, so a 1 left by an earlier case could otherwise pass for this
        // panel's output.
        std::memset(gs->raw, 0, sizeof gs->raw);
        CA330_EfisDmc panel;
        panel.SetAircraftFit(c.fit);
        ASSERT_TRUE(panel.Initialise(art.Folder().c_str(), kOriginY, kOriginX, c.side)) << panel.GetErrorText();
        EXPECT_EQ(panel.GetSide(), c.limited);
        // There is no PanelMouse in this test, so the record without a button is built by hand.
        // One update makes the panel write its outputs.
        MouseRecord idle{0, 0, 0};
        panel.Update(&idle);
        const std::size_t base = kEfisDmcOutput + (c.fit >= 10 ? kPanelOutputShift : 0);
        // A DU knob that is out reads 1 from the start, which marks the side the panel really
        // uses. With side 5 limited to 1, the mark is expected 8 bytes after base, and the byte
        // for side 0 must stay 0.
        EXPECT_EQ(gs->raw[base + 8 * c.limited + kEfisDmcOutFirstDuOut], 1u);
        EXPECT_EQ(gs->raw[base + 8 * (1 - c.limited) + kEfisDmcOutFirstDuOut], 0u);
    }
    CBasePanel::SetSharedMemory(nullptr);
}

TEST(EfisDmcPanel, InitialiseFailures)
{
    PanelArtSet art;
    AddEfisDmcArt(art);
    auto gs = GenericSimBuilder::NewBlock();
    // Without a block Initialise has to fail even with every picture present, and its text names
    // the missing pointer.
    CBasePanel::SetSharedMemory(nullptr);
    {
        CA330_EfisDmc panel;
        EXPECT_FALSE(panel.Initialise(art.Folder().c_str(), kOriginY, kOriginX, 0));
        EXPECT_STREQ(panel.GetErrorText(), "CA330_EfisDmc::Initialise --> SharedMemory ptr not set");
    }
    CBasePanel::SetSharedMemory(gs.get());
    for (int fit : {0, 6, 14, -1}) {
        CA330_EfisDmc panel;
        panel.SetAircraftFit(fit);
        EXPECT_FALSE(panel.Initialise(art.Folder().c_str(), kOriginY, kOriginX, 1)) << fit;
        EXPECT_STREQ(panel.GetErrorText(), "CA330_EfisDmc::Initialise --> Incorrect aircraft fit") << fit;
    }
    // A missing picture fails with the item's text; each side loads its
    // own knob.
    art.Remove("Knobs/EfisDmcR/Knob045.bmp");
    {
        CA330_EfisDmc left;
        // The left side never needs the right knob's pictures, so it still starts while the right
        // side fails on the same folder.
        EXPECT_TRUE(left.Initialise(art.Folder().c_str(), kOriginY, kOriginX, 0)) << left.GetErrorText();
        CA330_EfisDmc right;
        EXPECT_FALSE(right.Initialise(art.Folder().c_str(), kOriginY, kOriginX, 1));
        const std::string text = right.GetErrorText();
        EXPECT_NE(text.find("No image was loaded"), std::string::npos) << text;
    }
    // The right knob's file is still missing at this point, so only the left side can show the
    // effect of this removal alone.
    art.Remove("Buttons/DuKnob/OnIn.bmp");
    {
        CA330_EfisDmc left;
        EXPECT_FALSE(left.Initialise(art.Folder().c_str(), kOriginY, kOriginX, 0));
        const std::string text = left.GetErrorText();
        EXPECT_NE(text.find("No image was loaded from file :"), std::string::npos) << text;
        EXPECT_NE(text.find("OnIn.bmp"), std::string::npos) << text;
    }
    // gs is local to the test, so the static pointer is cleared before it goes out of scope.
    CBasePanel::SetSharedMemory(nullptr);
}

}  // namespace
