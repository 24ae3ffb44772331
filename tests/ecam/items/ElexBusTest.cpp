/*
 * Checks a named bus label and a fuel outline by what they draw into a recorder. A bus gets its
 * name and position in one placement struct, which settles its text point, and later chooses
 * colour and text from the powered and failed flags. Its anchor points follow from the text point
 * and the measured size of the name. The outline test compares line positions and pens.
 */
#include "ecam/items/ElexBus.h"
#include "ecam/items/FuelOutline.h"

#include "EcamItemTestSupport.h"

#include <cstring>
#include <string>

namespace {

class ElexBusTest : public EcamItemTest {
protected:
    BusPlacement Bus(const char* name, bool centred)
    {
        BusPlacement p;
        std::strncpy(p.name, name, sizeof p.name);
        p.x = 25;
        p.y = 10;
        p.centred = centred ? 1 : 0;
        p.scale = 0.5;
        p.originX = 10;
        p.originY = 20;
        p.context = &ctx;
        return p;
    }
};

TEST_F(ElexBusTest, PoweredFailedGiveColourAndText)
{
    ElexBus bus;
    bus.SetPosition(Bus("AC 1", false));
    // With the scale of 0.5 a unit is 4 pixels: 10 + 25 * 4 = 110 and 20 + 10 * 4 = 60.
    EXPECT_EQ(bus.GetTextPoint(), (DcPoint{110, 60}));
    const struct {
        bool powered;
        bool failed;
        const char* text;
        COLORREF colour;
    } cases[] = {{true, false, "AC 1", kGreen},
                 {false, false, "AC 1", kAmber},
                 {true, true, "      XX       ", kAmber},
                 {false, true, "      XX       ", kAmber}};
    for (const auto& c : cases) {
        rec.Clear();
        // Failed overrides powered: the name gives way to XX in amber either way.
        bus.DrawOrFailed(c.powered, c.failed);
        ASSERT_EQ(TextsOf(c.text).size(), 1u);
        EXPECT_EQ(TextsOf(c.text)[0]->textColour, c.colour);
        EXPECT_EQ(TextsOf(c.text)[0]->bkColour, kGrey);
    }
    rec.Clear();
    bus.Draw(false);
    EXPECT_EQ(TextsOf("AC 1")[0]->textColour, kAmber);
    rec.Clear();
    bus.Draw(true);
    EXPECT_EQ(TextsOf("AC 1")[0]->textColour, kGreen);
}

TEST_F(ElexBusTest, CentredPlacementAndAnchorsFollowTheUntrimmedName)
{
    ElexBus bus;
    bus.SetPosition(Bus("DC ESS  ", true));
    const int w = ctx.TextWidth(kFontLarge, "DC ESS  ");
    const int h = ctx.TextHeight(kFontLarge, "X");
    EXPECT_GT(w, ctx.TextWidth(kFontLarge, "DC ESS"));
    EXPECT_EQ(bus.GetTextPoint(), (DcPoint{110 - w / 2, 60}));
    DisplayPoint p;
    bus.GetRightCentre(p);
    // Written as left edge plus width because w / 2 drops a half: for w = 65 it is 78 + 65 = 143,
    // while 110 + 32 would give 142.
    EXPECT_EQ(p, (DcPoint{110 - w / 2 + w, 60 + h / 2}));
    bus.GetBottomCentre(p);
    EXPECT_EQ(p, (DcPoint{110 - w / 2 + w / 2, 60 + h}));

    BusPixelPlacement q;
    std::strncpy(q.name, "AC ESS", sizeof q.name);
    q.x = 300;
    q.y = 40;
    q.context = &ctx;
    bus.SetPositionPixels(q);
    EXPECT_EQ(bus.GetTextPoint(), (DcPoint{300 - ctx.TextWidth(kFontLarge, "AC ESS") / 2, 40}));
}

TEST_F(ElexBusTest, NameIsCutAndAFieldWithoutTerminatorIsReadWithinIt)
{
    ElexBus bus;
    BusPlacement p = Bus("", false);
    // Fills the whole field, leaving no terminator; the bus must stop at 29 characters.
    std::memset(p.name, 'A', sizeof p.name);
    bus.SetPosition(p);
    EXPECT_EQ(std::string(bus.GetName()), std::string(29, 'A'));
}

TEST_F(EcamItemTest, FuelOutlineUsesTheUpperPartOfItsBoxWithTheThickPen)
{
    FuelOutline fuel;
    fuel.SetPosition(Place(50, 50, 0, 0)); // box (0, 0)-(400, 400)
    rec.Clear();
    fuel.DrawOutline();
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 14u);
    // A reference line for the pen comparison, drawn after the 14 lines were taken so that it is
    // not counted.
    ctx.DrawLine({0, 0, 1, 1}, fuel.GetThickPenWidth(), kWhite);
    for (const auto& s : lines) {
        EXPECT_EQ(s.pen, Segments().back().pen);
        EXPECT_LE(s.from.y, 220);
        EXPECT_LE(s.to.y, 220);
    }
    EXPECT_TRUE(HasSegment({20, 220}, {380, 220}, kWhite));
    EXPECT_TRUE(HasSegment({20, 188}, {80, 168}, kWhite)); // contour joins tip and separation
    fuel.SetPosition(Place(25, 50, 0, 0));
    // Placing again recomputes the lines: 190 is 95 % of the new width of 200, as 380 was of 400.
    EXPECT_EQ(fuel.GetLine(0).x2, 190);
}

} // namespace
