/*
 * Checks the cabin pressure outline, which reads its state from byte offsets in a shared data
 * block and draws valves, labels and system texts. A test writes fields through the
 * SdCabPressFields offsets, calls Update with the block and inspects what was recorded. The A320
 * form is chosen with SetA320, which must precede SetPosition, since the valve positions are
 * worked out during placement.
 */
#include "ecam/items/SdPressOutline.h"
#include "shm/SdDataBlock.h"

#include "EcamItemTestSupport.h"
#include "support/DrawnTextBoxes.h"

#include "foundation/BlockAccess.h"

namespace {

using F = SdCabPressFields;

class SdPressOutlineTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        outline.SetPosition(Place(50, 25, 10, 10));
        rec.Clear();
        // The mode is a whole int inside the raw block and needs WriteAt, while the flags in the
        // tests below are set one element at a time.
        WriteAt<int>(block.raw, F::kMode, 0);
    }
    // Takes the line from the item's own valve geometry and looks for it in green, so the tests
    // say which flap position is drawn without repeating coordinates.
    bool HasFlap(int valve, int flap) const
    {
        const DisplayLine l = outline.GetValve(valve).flaps[flap];
        return HasSegment({l.x1, l.y1}, {l.x2, l.y2}, kGreen);
    }
    SdPressOutline outline;
    SdDataBlock block{};
};

TEST_F(SdPressOutlineTest, SystemTexts)
{
    const struct {
        unsigned char active1, fault1, active2, fault2;
        COLORREF sys1; // 0: not drawn
        // System 1 has priority: with both active only "SYS 1" is shown. A fault shows the text in
        // amber even when that system is not active, as the fourth row does for system 2.
        COLORREF sys2;
    } cases[] = {
        {1, 0, 1, 0, kGreen, 0},  {0, 0, 1, 0, 0, kGreen},     {1, 1, 0, 0, kAmber, 0},
        {0, 0, 0, 1, 0, kAmber},  {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        rec.Clear();
        block.raw[F::kSystem1Active] = c.active1;
        block.raw[F::kSystem1Fault] = c.fault1;
        block.raw[F::kSystem2Active] = c.active2;
        block.raw[F::kSystem2Fault] = c.fault2;
        outline.Update(&block);
        const auto one = TextsOf("SYS 1");
        const auto two = TextsOf("SYS 2");
        EXPECT_EQ(one.empty(), c.sys1 == 0);
        EXPECT_EQ(two.empty(), c.sys2 == 0);
        if (!one.empty()) {
            // The last text is compared, because it lies on top should the same words be drawn
            // more than once.
            EXPECT_EQ(one.back()->textColour, c.sys1);
        }
        if (!two.empty()) {
            EXPECT_EQ(two.back()->textColour, c.sys2);
        }
    }
}

TEST_F(SdPressOutlineTest, ManualOnlyInTheA320Form)
{
    outline.Update(&block);
    EXPECT_TRUE(TextsOf("MAN").empty());
    EXPECT_FALSE(TextsOf("GND COOL").empty());
    SdPressOutline a320;
    // Same box as the fixture item, so the two forms differ by SetA320 alone.
    a320.SetA320().SetPosition(Place(50, 25, 10, 10));
    rec.Clear();
    a320.Update(&block);
    EXPECT_EQ(TextsOf("MAN").size(), 1u);
    EXPECT_TRUE(TextsOf("GND COOL").empty());
    EXPECT_EQ(TextsOf("INLET")[0]->textColour, kAmber);
    // In the A320 form "MAN" depends on the mode: shown for 0, gone for 2.
    WriteAt<int>(block.raw, F::kMode, 2);
    rec.Clear();
    a320.Update(&block);
    EXPECT_TRUE(TextsOf("MAN").empty());
}

TEST_F(SdPressOutlineTest, OutletFlapAndLabels)
{
    const struct {
        unsigned char open, partly;
        int flap;
    } cases[] = {{1, 1, 0}, {1, 0, 0}, {0, 1, 2}, {0, 0, 1}};
    for (const auto& c : cases) {
        rec.Clear();
        block.raw[F::kOutletOpen] = c.open;
        block.raw[F::kOutletPartlyOpen] = c.partly;
        outline.Update(&block);
        // Going through all three flaps also proves that the other two are not drawn.
        for (int flap = 0; flap < 3; ++flap) {
            EXPECT_EQ(HasFlap(SdPressOutline::kOutlet, flap), flap == c.flap) << int(c.open) << int(c.partly);
        }
    }
    block.raw[F::kSafetyValveOpen] = 1;
    // This flag turns "OUTLET" white but leaves "VENT" amber, so the two labels are coloured
    // separately.
    block.raw[F::kOutletLabelNormal] = 1;
    rec.Clear();
    outline.Update(&block);
    EXPECT_EQ(TextsOf("SAFETY")[0]->textColour, kAmber);
    EXPECT_EQ(TextsOf("OUTLET")[0]->textColour, kWhite);
    EXPECT_EQ(TextsOf("VENT")[0]->textColour, kAmber);
    EXPECT_TRUE(HasFlap(SdPressOutline::kSafety, 0));
}

TEST_F(SdPressOutlineTest, PlacementBeforeSetA320KeepsA330Positions)
{
    SdPressOutline item;
    item.SetPosition(Place(50, 25, 10, 10));
    const int x = item.GetValve(SdPressOutline::kOutlet).box.GetBoundingRect().left;
    item.SetA320();
    // Switching the form does not move a valve that is already placed; the A320 position, further
    // to the right, takes effect with the next SetPosition.
    EXPECT_EQ(item.GetValve(SdPressOutline::kOutlet).box.GetBoundingRect().left, x);
    item.SetPosition(Place(50, 25, 10, 10));
    EXPECT_GT(item.GetValve(SdPressOutline::kOutlet).box.GetBoundingRect().left, x);
}

TEST_F(SdPressOutlineTest, NoBlockDrawsNothing)
{
    // A null block must leave the display untouched, without even the fixed labels.
    outline.Update(nullptr);
    EXPECT_TRUE(rec.Records().empty());
}

// Placed as both CAB PRESS pages place it: "OUTLET", drawn on black after
// "VENT", leaves all of it readable.
TEST_F(SdPressOutlineTest, TextsKeepClearOfEachOther)
{
    for (bool a320 : {false, true}) {
        SdPressOutline placed;
        if (a320) {
            // Called ahead of SetPosition, or the second round would measure the A330 layout
            // again.
            placed.SetA320();
        }
        placed.SetPosition(Place(80, 30, 10, 45));
        rec.Clear();
        placed.Update(&block);
        EXPECT_FALSE(BoxesMeet(BoxOfText(rec, "VENT"), BoxOfText(rec, "OUTLET"))) << (a320 ? "A320" : "A330");
    }
}

} // namespace
