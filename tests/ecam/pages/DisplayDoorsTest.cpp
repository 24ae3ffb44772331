/*
 * Checks the doors page of the ECAM system display by writing host values into a shared memory
 * block, drawing the page and reading back the recorded drawing operations. Fixture tests change
 * shm, call Draw and then query the recording, so a change to the block cannot show up in a check
 * before the next Draw. Expected positions mostly come from the page's own getters, and one test
 * ties those getters to fixed percentages of the page. The tests at the end need no fixture and
 * work on whole pictures: scaled, randomly filled and golden.
 */
#include "ecam/pages/DisplayDoors.h"

#include "support/SdPageFixture.h"

#include "shm/GenericSimLayout.h"

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using F = SdDoorFields;

// Turns a percentage of the 800 pixel page into pixels and cuts the fraction instead of rounding:
// 50.8 % is 406.4 and gives 406, 2.1 % is 16.8 and gives 16. The expected values below rely on the
// page cutting the same way.
int Px(double percent)
{
    return static_cast<int>(percent / 100.0 * 800.0);
}

// Adds queries for the two looks of a door box: a solid fill when open and an outline when closed.
class DisplayDoorsTest : public SdPageTestOf<DisplayDoors> {
protected:
    // Fills of a colour over exactly this rectangle.
    int FillsOf(const DcRect& r, COLORREF colour) const
    {
        int n = 0;
        for (const DcRecord* f : rec.Of(DcOp::FillRect)) {
            n += f->rect == r && f->brush.colour == colour;
        }
        return n;
    }
    bool Outlined(const DcRect& r, COLORREF colour) const
    {
        // The top and bottom edges stand for the whole outline; the vertical edges are not looked
        // at.
        return HasSegment({r.left, r.top}, {r.right, r.top}, colour) &&
               HasSegment({r.left, r.bottom}, {r.right, r.bottom}, colour);
    }
};

TEST(DisplayDoorsSpeed, FeetPerMinuteInSinglePrecisionWithinRange)
{
    // NaN counts as no movement, and values beyond the range of float are limited to FLT_MAX
    // before the multiplication. The product of that limit still overflows to infinity in single
    // precision, so the code that turns it into digits must cope with infinity; the 1e300 case of
    // the next test covers that.
    EXPECT_EQ(DisplayDoors::FeetPerMinute(5.1), 5.1f * 196.848f);
    EXPECT_EQ(DisplayDoors::FeetPerMinute(NAN), 0.0f);
    EXPECT_EQ(DisplayDoors::FeetPerMinute(1e300), FLT_MAX * 196.848f);
    EXPECT_EQ(DisplayDoors::FeetPerMinute(-INFINITY), -FLT_MAX * 196.848f);
}

TEST_F(DisplayDoorsTest, VerticalSpeedAmberFromAThousandFeetPerMinute)
{
    struct Case {
        double vs;
        const char* text;
        COLORREF colour;
    };
    // The digits are cut towards zero and the colour follows the magnitude, so climb and descent
    // behave alike. 5.08 m/s is 999.99 ft/min and shows a green 999, while exactly 1000 is already
    // amber. An infinite product is limited to the largest int.
    const Case cases[] = {
        {5.1, "1003", kAmber},  {-5.1, "-1003", kAmber}, {5.08, "999", kGreen},
        {5.0, "984", kGreen},   {0.0, "0", kGreen},      {NAN, "0", kGreen},
        {1e300, "2147483647", kAmber},
        // Exactly 1000 ft/min in single precision.
        {static_cast<double>(1000.0f / 196.848f), "1000", kAmber},
    };
    shm.Data().Set<int>(F::kOxygenStatus, 1); // no oxygen value among the numbers
    for (const Case& c : cases) {
        shm.Data().Set<double>(F::kCabinVerticalSpeed, c.vs);
        Draw();
        EXPECT_EQ(ColourOf(c.text), c.colour) << c.vs;
        EXPECT_EQ(ColourOf("VS"), kWhite);
        EXPECT_EQ(ColourOf("FT/MIN"), kCyan);
    }
}

TEST_F(DisplayDoorsTest, HiddenVerticalSpeedDrawsNoneOfItsGroup)
{
    shm.Data().Set<double>(F::kCabinVerticalSpeed, 10.0);
    shm.SetFlag(F::kVerticalSpeedHidden);
    Draw();
    // 10 m/s would read 1968 (1968.48 cut), so the digits are searched for as well as the two
    // labels.
    for (const char* text : {"VS", "FT/MIN", "1968"}) {
        EXPECT_FALSE(Drawn(text)) << text;
    }
}

TEST_F(DisplayDoorsTest, DoorStates)
{
    struct Case {
        int door;
        bool open;
        bool slide;
        const char* text;
        COLORREF textColour;
    };
    // A null text means that no door text may appear, and the colour beside it is then unused.
    // Doors 6, 7, 10 and 11 stay without text when armed, whereas doors 0 and 3 show SLIDE. The
    // side on which the dashes stand depends on the door, as 0 and 3 show.
    const Case cases[] = {
        {0, false, false, nullptr, 0},
        {0, false, true, "SLIDE", kWhite},
        {0, true, false, "CABIN - - - -", kAmber},
        {0, true, true, "CABIN - - - -", kAmber}, // open wins
        {3, true, false, "- - - -  CABIN", kAmber},
        {3, false, true, "SLIDE", kWhite},
        {6, true, true, "- - - -  CARGO", kAmber},
        {6, false, true, nullptr, 0}, // an armed cargo door shows nothing to read
        {7, false, true, nullptr, 0},
        {11, true, false, "- - - -  CARGO", kAmber},
        {8, true, false, "CABIN - - - -", kAmber},
        {10, false, true, nullptr, 0},
        {11, false, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Clears the flags of the previous case, which would otherwise leave a second door open or
        // armed and spoil both the text count and the check of the other doors.
        shm.Fill(0);
        shm.SetFlag(F::kDoorOpen + c.door, c.open);
        shm.SetFlag(F::kSlideArmed + c.door, c.slide);
        Draw();
        const DcRect box = page.GetDoorRect(c.door);
        EXPECT_EQ(FillsOf(box, kAmber), c.open ? 1 : 0) << c.door;
        EXPECT_EQ(Outlined(box, kGreen), !c.open) << c.door;
        int doorTexts = 0;
        // The single blank is in the list so that a door with nothing to say must draw no text,
        // not even a space.
        for (const char* t : {"SLIDE", " ", "CABIN - - - -", "CARGO - - - -", "- - - -  CABIN", "- - - -  CARGO"}) {
            doorTexts += static_cast<int>(TextsOf(t).size());
        }
        EXPECT_EQ(doorTexts, c.text ? 1 : 0) << c.door;
        if (c.text != nullptr) {
            EXPECT_EQ(ColourOf(c.text), c.textColour) << c.door;
            // Open and slide texts have separate anchors because their widths differ, so the state
            // decides which one applies.
            const DisplayPoint at = c.open ? page.GetDoorTextPoint(c.door) : page.GetSlideTextPoint(c.door);
            EXPECT_EQ(TextsOf(c.text)[0]->points.at(0), at) << c.door;
        }
        // Every other door stays a green outline.
        for (int other = 0; other < DisplayDoors::kDoorCount; ++other) {
            if (other != c.door) {
                EXPECT_TRUE(Outlined(page.GetDoorRect(other), kGreen)) << other;
            }
        }
    }
}

TEST_F(DisplayDoorsTest, DoorBoxesAndTheirTextAnchors)
{
    struct Case {
        int door;
        double width;
        double x;
        double y;
        bool left;
    };
    const Case cases[] = {
        {0, 3.5, 40.5, 22, true},    {2, 3.5, 40.5, 65, true},    {8, 3.5, 40.5, 33, true},
        {4, 3.5, 50.8, 43, false},   {6, 5.25, 49.8, 28, false},  {7, 5.25, 49.8, 52, false},
        {10, 2.1, 50.8, 60, false},  {11, 3.5, 45.8, 15, false},
    };
    // The anchors are built from the widths of these two strings, whatever text is shown in the
    // end: the spaces around SLIDE give it a margin, and the CARGO string also places the CABIN
    // texts. Left of the fuselage the text starts a full width before the box; on the right it
    // starts a fifth of the width after it, in integer division.
    const int w1 = ctx.TextWidth(kFontSmall, " SLIDE ");
    const int w2 = ctx.TextWidth(kFontSmall, "CARGO - - - -");
    for (const Case& c : cases) {
        const DcRect r = page.GetDoorRect(c.door);
        EXPECT_EQ(r.left, Px(c.x)) << c.door;
        EXPECT_EQ(r.top, Px(c.y)) << c.door;
        EXPECT_EQ(r.right - r.left, Px(c.width)) << c.door;
        EXPECT_EQ(r.bottom - r.top, Px(4)) << c.door;
        const DisplayPoint slide = page.GetSlideTextPoint(c.door);
        const DisplayPoint text = page.GetDoorTextPoint(c.door);
        EXPECT_EQ(slide, (c.left ? DisplayPoint{r.left - w1, r.top} : DisplayPoint{r.right + w1 / 5, r.top}));
        EXPECT_EQ(text, (c.left ? DisplayPoint{r.left - w2, r.top} : DisplayPoint{r.right + w2 / 5, r.top}));
    }
}

TEST_F(DisplayDoorsTest, FuselageOutline)
{
    Draw();
    // Nose and tail 15 x 30 % at 40 %: sides at x 320 and 440 from y 184 to 560.
    EXPECT_EQ(page.GetInterior(), (DcRect{320, 184, 440, 560}));
    const std::vector<DcRecord>& all = rec.Records();
    // Each index stays at -1 if its operation is not found. A missing fill or side line then fails
    // one of the two order checks, and missing arcs fail the count of four.
    int lastArc = -1;
    int fill = -1;
    int firstSide = -1;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (all[i].op == DcOp::Arc) {
            lastArc = i;
        }
        if (all[i].op == DcOp::FillRect && all[i].rect == page.GetInterior() && all[i].brush.colour == kBlack) {
            fill = i;
        }
        if (firstSide < 0 && all[i].op == DcOp::LineTo && all[i].points.at(0) == DcPoint{320, 184}) {
            firstSide = i;
        }
    }
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 4u);
    // The order matters because later operations paint over earlier ones. The black fill clears
    // what the arcs left inside the fuselage, and the side lines come last because the fill starts
    // at x 320, right where the left side runs.
    EXPECT_LT(lastArc, fill);
    EXPECT_LT(fill, firstSide);
    EXPECT_TRUE(HasSegment({320, 184}, {320, 560}, kWhite));
    EXPECT_TRUE(HasSegment({440, 184}, {440, 560}, kWhite));
    EXPECT_TRUE(HasSegment({320, 320}, {100, 350}, kWhite));
    EXPECT_TRUE(HasSegment({440, 320}, {700, 350}, kWhite));
    EXPECT_EQ(ColourOf("DOORS"), kWhite);
}

// Door texts are drawn on black after the fuselage: none may cover a side.
TEST_F(DisplayDoorsTest, DoorTextsLeaveTheFuselageSidesWhole)
{
    // Two passes cover both kinds of text: first with the slide flag set for all doors, then with
    // all doors open.
    for (bool open : {false, true}) {
        shm.Fill(0);
        for (int door = 0; door < DisplayDoors::kDoorCount; ++door) {
            shm.SetFlag((open ? F::kDoorOpen : F::kSlideArmed) + door);
        }
        Draw();
        const DcRect inside = page.GetInterior();
        for (const Segment& side : SegmentsIn(kWhite)) {
            // Keeps only the vertical white lines at the interior's left and right edges; the
            // wings and other white lines may be near a text.
            if (side.from.x != side.to.x || (side.from.x != inside.left && side.from.x != inside.right)) {
                continue;
            }
            // Widens the line to the pixels its pen covers, with right and bottom exclusive. A pen
            // 3 wide at x 320 gives 319 to 322.
            const DcRect line = {side.from.x - side.pen.width / 2, inside.top,
                                 side.from.x + (side.pen.width + 1) / 2, inside.bottom};
            for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
                const DcPoint at = t->points.at(0);
                const bool covers = at.x < line.right && at.x + t->extent.cx > line.left && at.y < line.bottom &&
                                    at.y + t->extent.cy > line.top;
                EXPECT_FALSE(covers) << "\"" << t->text << "\" at " << at.x << " over the side at " << side.from.x;
            }
        }
    }
}

TEST_F(DisplayDoorsTest, OxygenTakesTheOptionByteOutsideTheBlock)
{
    shm.Data().Set<float>(F::kOxygenPressure, 1e7f); // 1450 PSI
    shm.Data().Set<int>(F::kOxygenStatus, 3);
    Draw();
    const DcPoint normal = TextsOf("1450").at(0)->points.at(0);
    // Without the option byte, status 3 shows the value where status 0 does.
    shm.Data().Set<int>(F::kOxygenStatus, 0);
    Draw();
    EXPECT_EQ(TextsOf("1450").at(0)->points.at(0), normal);
    shm.Data().Set<int>(F::kOxygenStatus, 3);
    // Written through the raw block because this byte lies outside the page's data. With it set,
    // status 3 moves the value to another place; without it, status 3 and status 0 share one.
    shm.Block()->raw[kGsSecondSimFlag] = 1;
    Draw();
    const DcPoint option = TextsOf("1450").at(0)->points.at(0);
    EXPECT_NE(normal, option);
    // Status 1 removes the value even with the option byte still set, while the label stays white.
    shm.Data().Set<int>(F::kOxygenStatus, 1);
    Draw();
    EXPECT_FALSE(Drawn("1450"));
    EXPECT_EQ(ColourOf("CKPT OXY"), kWhite);
}

TEST(DisplayDoorsPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        shm.Data().Set<double>(F::kCabinVerticalSpeed, -6.0);
        shm.SetFlag(F::kDoorOpen + 1);
        shm.SetFlag(F::kSlideArmed + 4);
    };
    // A scale above one must give the same dump as scale one. The second comparison shows that the
    // dump does react to scale, so the equality means something.
    EXPECT_EQ(PageDump<DisplayDoors>(1.01, fill), PageDump<DisplayDoors>(1.0, fill));
    EXPECT_NE(PageDump<DisplayDoors>(0.5, fill), PageDump<DisplayDoors>(1.0, fill));
}

TEST(DisplayDoorsPage, RandomBlocksDrawWithoutFault)
{
    // The option byte is randomised on its own here, since it does not belong to the page's data
    // block.
    DrawRandomBlocks<DisplayDoors>(8, [](SdPageBlock& shm, int, std::mt19937& rng) {
        shm.Block()->raw[kGsSecondSimFlag] = static_cast<unsigned char>(rng());
    });
}

TEST(DisplayDoorsPage, GoldenPicture)
{
    CheckPageGolden<DisplayDoors>("sd_door", [](SdPageBlock& shm) {
        // At the gate: forward left door and the forward cargo door open, the
        // others armed, the cabin climbing.
        shm.Data().Set<double>(F::kCabinVerticalSpeed, 6.2);
        shm.Data().Set<float>(F::kOxygenPressure, 12.8e6f);
        shm.SetFlag(F::kDoorOpen + 0);
        shm.SetFlag(F::kDoorOpen + 6);
        // Doors 7 and 11 get neither flag and so appear as plain outlines. The cabin rate of 6.2
        // m/s reads 1220 in amber.
        for (int i : {1, 2, 3, 4, 5, 8, 9, 10}) {
            shm.SetFlag(F::kSlideArmed + i);
        }
    });
}

} // namespace
