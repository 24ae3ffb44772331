/*
 * Writes control-block values by hand, runs updates and checks what the display paints on a
 * recording context. The fixture's control pointer reaches into the SD part of the GenericSim
 * block, so a value written through Control() is what the next update reads. Draw() empties the
 * record first, so a check sees the output of one update alone. A page change costs one update of
 * PLEASE WAIT, which is why tests draw twice after Page() before they look for a page's content or
 * the strip.
 */
#include "support/GenericSimBuilder.h"
#include "support/UnitTestSupport.h"

#include "units/CSystemDisplay.h"

#include <limits>
#include <random>

namespace {

// Leaves each test a display that is set up but has not been updated, so the test's first Draw()
// is also the display's first and shows PLEASE WAIT.
class SystemDisplayTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        // The builder is a temporary; the pointer stays good because it refers to the block's own
        // storage, which the fixture keeps.
        control = &GenericSimBuilder(block->raw).Sd().Ref();
        sd.SetUnitIndex(5);
        sd.Initialise(AreaRecord());
        // 0x3F sets bits 0 to 5. This display has unit index 5 and needs bit 5 (0x20).
        Control().Set<unsigned char>(SdControlBlock::kPowerBits, 0x3F);
        // With this flag and the display's own update flag both clear, the no-data mark would
        // appear instead of any content.
        Control().Set<unsigned char>(SdControlBlock::kUpdateFlag, 1);
        Page(7);
        rec.Clear();
    }
    SdControlBlockBuilder Control() { return SdControlBlockBuilder(*control); }
    void Page(int page) { Control().Set<int>(SdControlBlock::kPageNumber, page); }
    void Draw()
    {
        rec.Clear();
        sd.Update(control, nullptr);
    }
    bool Waiting() const { return Count("PLEASE WAIT") == 1; }
    // Texts drawn in the title font: a page's title, not a label of another page.
    int Titles(const std::string& title)
    {
        // The recorded width tells the fonts apart: the same word drawn as a label in another font
        // has a different extent and is not counted.
        const int width = ctx.TextWidth(kFontTitle, title.c_str());
        int n = 0;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            n += r->text == title && r->extent.cx == width ? 1 : 0;
        }
        return n;
    }
    bool StripDrawn() const { return Count("GWCG") == 1; }

    CSystemDisplay sd;
    SdControlBlock* control = nullptr;
};

TEST_F(SystemDisplayTest, OnePleaseWaitAfterEveryPageChange)
{
    // The first update after start-up counts as a change.
    Draw();
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(StripDrawn());
    Draw();
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(StripDrawn());

    Page(11);
    Draw();
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(StripDrawn());
    // Five further updates show that the wait belongs to the change and does not come back while
    // the page number stays the same.
    for (int i = 0; i < 5; ++i) {
        Draw();
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(StripDrawn());
    }
    // Switching between the two forms of the F/CTL page is a change too.
    Page(17);
    // The first update uses up the wait for page 17, so the wait seen after switching to 27 can
    // only come from that switch.
    Draw();
    Draw();
    Page(27);
    Draw();
    EXPECT_TRUE(Waiting());
}

TEST_F(SystemDisplayTest, PleaseWaitIsGreenTitleAtItsPlace)
{
    const int titleWidth = ctx.TextWidth(kFontTitle, "PLEASE WAIT");
    Draw();
    const DcRecord* r = Text("PLEASE WAIT");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->textColour, 0x00FF00u);
    // 35 % across, 45 % down the unit.
    EXPECT_EQ(r->points[0], (DcPoint{kLeft + int(35 * 8 * kScale), kTop + int(45 * 8 * kScale)}));
    EXPECT_EQ(r->extent.cx, titleWidth) << "title font";
    EXPECT_TRUE(Segments().empty()) << "not underlined";
}

TEST_F(SystemDisplayTest, PageNumbersOutsideTheTableShowTheStripAlone)
{
    // Both limits of int are included because a lookup that offsets or negates the number before
    // checking its range would go wrong there.
    for (int page : {5, 40, -7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        Page(page);
        Draw();
        EXPECT_TRUE(Waiting()) << page;
        Draw();
        EXPECT_TRUE(StripDrawn()) << page;
    }
}

TEST_F(SystemDisplayTest, EachPageDrawsUnderItsOwnNumberOnly)
{
    const struct {
        int page;
        const char* title;
    } pages[] = {{6, "ENGINE"}, {13, "APU"}, {16, "WHEEL"}, {17, "F/CTL"}, {18, "FUEL"}, {19, "STATUS"}};
    for (const auto& shown : pages) {
        Page(shown.page);
        Draw();
        EXPECT_EQ(Titles(shown.title), 0) << shown.page << ": not while PLEASE WAIT shows";
        Draw();
        for (const auto& other : pages) {
            // The title must appear once for the selected page and not at all for the others, so
            // two numbers leading to one page would fail here.
            EXPECT_EQ(Titles(other.title), other.page == shown.page ? 1 : 0) << shown.page << " " << other.title;
        }
        EXPECT_TRUE(StripDrawn()) << shown.page;
    }
}

TEST_F(SystemDisplayTest, TheA320FamilyPagesDrawUnderTheirNumbers)
{
    // Paged through in turn as a host would: each number shows its own page
    // (its title in the title font) after the wait.
    const struct {
        int page;
        const char* title;
    } pages[] = {{21, "ELEC"},  {22, "FUEL"},   {23, "HYD"},    {24, "COND"},  {25, "DOORS/OXY"}, {26, "WHEEL"},
                 {27, "F/CTL"}, {28, "CRUISE"}, {29, "BLEED"},  {30, "ENGINE"}, {31, "CAB PRESS"}};
    for (const auto& shown : pages) {
        Page(shown.page);
        Draw();
        EXPECT_TRUE(Waiting()) << shown.page;
        Draw();
        EXPECT_EQ(Titles(shown.title), 1) << shown.page << " " << shown.title;
        EXPECT_TRUE(StripDrawn()) << shown.page;
    }
}

TEST_F(SystemDisplayTest, ElectricalHydraulicBreakerAndDoorPagesUnderTheirNumbers)
{
    // A text that only its own page draws.
    const struct {
        int page;
        const char* mark;
    } pages[] = {{9, "IDG"}, {10, "BAT 1"}, {11, "HYD"}, {12, "CB"}, {15, "DOORS"}, {6, nullptr}};
    for (const auto& shown : pages) {
        Page(shown.page);
        Draw();
        Draw();
        for (const auto& other : pages) {
            if (other.mark != nullptr) {
                EXPECT_EQ(Count(other.mark) > 0, other.page == shown.page) << shown.page << " " << other.mark;
            }
        }
    }
}

TEST_F(SystemDisplayTest, SecondFitGivesTheApuPageItsA320Form)
{
    EXPECT_FALSE(sd.GetApuPage().IsAltBleedStyle());
    // 7 and 14 lie outside the range 10 to 13, whose two ends both give the A320 form. The fit is
    // set before Initialise.
    for (int fit : {7, 10, 13, 14}) {
        CSystemDisplay unit;
        unit.SetAircraftFit(fit);
        unit.Initialise(AreaRecord());
        EXPECT_EQ(unit.GetApuPage().IsAltBleedStyle(), fit >= 10 && fit <= 13) << fit;
    }
}

TEST_F(SystemDisplayTest, PageChangeWhileUnpoweredIsNoticedWhenPowered)
{
    Draw();
    Draw();
    Control().Set<unsigned char>(SdControlBlock::kPowerBits, 0x00);
    Page(11);
    // These two dark updates must not use up the change to page 11. They are also far too few to
    // start the self test that follows a long outage.
    Draw();
    Draw();
    EXPECT_FALSE(Waiting());
    Control().Set<unsigned char>(SdControlBlock::kPowerBits, 0x20);
    Draw();
    EXPECT_TRUE(Waiting());
    Draw();
    EXPECT_TRUE(StripDrawn());
}

TEST_F(SystemDisplayTest, StripSitsAtTheBottomAndShowsTheBlocksValues)
{
    const DisplayRect box = sd.GetStrip().GetBoundingRect();
    EXPECT_EQ(box.left, kLeft);
    // The strip takes the lowest 12 % of the unit, from 88 % to 100 %. One percent is 8 design
    // units times the scale, and the cast drops fractions of a pixel.
    EXPECT_EQ(box.top, kTop + int(88 * 8 * kScale));
    EXPECT_EQ(box.right, kLeft + int(100 * 8 * kScale));
    EXPECT_EQ(box.bottom - box.top, int(12 * 8 * kScale));

    // Temperatures are rounded, not cut, and shown as a sign and two digits: -3.4 gives "-03" and
    // 12.6 gives "+13".
    Control().SetPermanent<float>(SdPermanentData::kSat, -3.4f);
    Control().SetPermanent<float>(SdPermanentData::kTat, 12.6f);
    Control().SetPermanent<float>(SdPermanentData::kGrossWeight, 182344.0f);
    // Status 2 replaces the last two digits with dashes, so 182344 reads " 1823--".
    Control().SetPermanent<int>(SdPermanentData::kGrossWeightStatus, 2);
    Control().SetPermanent<float>(SdPermanentData::kCg, 31.25f);
    // Status 1 hides the value: "XXX" stands where 31.25 would be.
    Control().SetPermanent<int>(SdPermanentData::kCgStatus, 1);
    Control().SetPermanent<unsigned char>(SdPermanentData::kHours, 9);
    Control().SetPermanent<unsigned char>(SdPermanentData::kMinutes, 41);
    Draw();
    Draw();
    for (const char* t : {"-03", "+13", " 1823--", "XXX", "09", "41", "H", "SAT", "TAT", "GW", "GWCG"}) {
        EXPECT_NE(Text(t), nullptr) << t;
    }
}

TEST_F(SystemDisplayTest, ClearsItsAreaGrownFourPixelsAtTheBottom)
{
    Draw();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_FALSE(fills.empty());
    // The area grows by two pixels on the left, top and right and by four at the bottom. It has to
    // be the first fill, or it would cover what was drawn before it.
    EXPECT_EQ(fills[0]->rect, (DcRect{kLeft - 2, kTop - 2, kLeft + kSize + 2, kTop + kSize + 4}));
}

TEST_F(SystemDisplayTest, PowerBitOfItsOwnUnitIndex)
{
    // Bit n of the power byte feeds unit index n: 0x20 is bit 5, 0x04 is bit 2. 0x37 sets the low
    // six bits except bit 3, so index 3 stays dark.
    struct Case {
        int index;
        unsigned char power;
        bool drawn;
    } cases[] = {{5, 0x20, true}, {5, 0x10, false}, {4, 0x10, true}, {2, 0x04, true}, {3, 0x37, false}};
    for (const Case& c : cases) {
        // A new unit for each case, so that its first update owes a PLEASE WAIT, the sign used
        // here for being powered.
        CSystemDisplay unit;
        unit.SetUnitIndex(c.index);
        unit.Initialise(AreaRecord());
        Control().Set<unsigned char>(SdControlBlock::kPowerBits, c.power);
        rec.Clear();
        unit.Update(control, nullptr);
        EXPECT_EQ(Count("PLEASE WAIT"), c.drawn ? 1 : 0) << c.index << " " << int(c.power);
    }
    rec.Clear();
    // Without a control block the update must return without drawing text.
    sd.Update(nullptr, nullptr);
    EXPECT_EQ(rec.Texts().size(), 0u);
}

TEST_F(SystemDisplayTest, SelfTestAfterLongOutage)
{
    Control().Set<unsigned char>(SdControlBlock::kPowerBits, 0x00);
    // 201 dark updates are enough of an outage to bring on the self test, and none of them may
    // show it.
    EXPECT_EQ(SelfTestDraws(rec, 201, [&] { sd.Update(control, nullptr); }), 0);
    Control().Set<unsigned char>(SdControlBlock::kPowerBits, 0x20);
    int content = 0;
    for (int i = 0; i < 100; ++i) {
        Draw();
        EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 1) << i;
        // Page content is summed over the whole self test, so a single slip in any of the 100
        // updates fails the check below.
        content += Count("PLEASE WAIT") + Count("GWCG");
    }
    EXPECT_EQ(content, 0);
    // The page change of start-up is seen only now.
    Draw();
    EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 0);
    EXPECT_TRUE(Waiting());
}

TEST_F(SystemDisplayTest, NoDataMarkOnlyWhenBothUpdateFlagsAreClear)
{
    Control().Set<unsigned char>(SdControlBlock::kUpdateFlag, 0);
    Draw();
    EXPECT_TRUE(HasNoDataMark());
    EXPECT_FALSE(Waiting());
    // The block's flag is still clear; the display's own flag alone is enough to remove the mark.
    // The page change was not used up by the marked update, so the wait follows now.
    sd.SetUpdateFlag(1);
    Draw();
    EXPECT_FALSE(HasNoDataMark());
    EXPECT_TRUE(Waiting());
}

TEST_F(SystemDisplayTest, RandomControlBlocksDrawWithinBounds)
{
    // A fixed seed repeats the same 2000 blocks on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Page number, power bits, statuses and values all become arbitrary bytes; no drawn text
        // may exceed 23 characters whatever they hold.
        for (unsigned char& b : control->raw) {
            b = static_cast<unsigned char>(random());
        }
        Draw();
        for (const std::string& t : rec.Texts()) {
            EXPECT_LT(t.size(), 24u);
        }
    }
}

} // namespace
