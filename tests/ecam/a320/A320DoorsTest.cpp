/*
 * Checks the A320 doors page by writing raw fields of the SD block, drawing the page, and
 * searching the recorded drawing calls for the shapes and texts that should follow. The fixture
 * turns filled rectangles and line segments back into door indices and exits. Fields keep their
 * values between draws within a test, so a later step builds on what the earlier ones wrote unless
 * it clears them.
 */
#include "support/SdPageFixture.h"

#include "ecam/a320/A320Doors.h"
#include "shm/SdA320DoorsFields.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using D = SdA320DoorsFields;

class A320DoorsTest : public SdPageTestOf<A320Doors> {
protected:
    // Door indices drawn filled amber (open).
    std::set<int> OpenDoorsDrawn() const
    {
        // A door counts as open when an amber fill matches its bounding box exactly; the set folds
        // repeated fills of one door into one entry.
        std::set<int> out;
        for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
            for (int i = 0; i < A320Doors::kDoors; ++i) {
                DisplayRect box;
                const_cast<SystemBox&>(page.GetDoor(i)).CalcBoundingRect(box);
                if (r->rect == DcRect{box.left, box.top, box.right, box.bottom} && r->brush.colour == kAmber) {
                    out.insert(i);
                }
            }
        }
        return out;
    }
    bool ExitDrawn(int n) const
    {
        // The top edge stands for the whole exit, and it is accepted in either drawing direction.
        const DisplayRect& e = page.GetExit(n);
        return HasSegment({e.left, e.top}, {e.right, e.top}, kGreen) ||
               HasSegment({e.right, e.top}, {e.left, e.top}, kGreen);
    }
};

TEST_F(A320DoorsTest, AircraftTypeChoosesDoorsAndExits)
{
    for (std::size_t i = 0; i < A320Doors::kDoors; ++i) {
        // With every door flagged open, an index missing from the result was left out because of
        // the aircraft type alone.
        Sd()[D::kDoorOpen + i] = 1;
    }
    const std::set<int> allButNeverDrawn = {0, 1, 3, 4, 5, 7, 8, 9, 10, 11};
    const struct {
        int type;
        std::set<int> doors;
        bool secondExits;
    } cases[] = {{11, allButNeverDrawn, true},
                 {10, {0, 3, 4, 7, 8, 9, 10, 11}, true},
                 {13, {0, 3, 4, 7, 8, 9, 10, 11}, true},
                 {12, {0, 3, 4, 7, 8, 9, 11}, false},
                 {14, {0, 3, 4, 7, 8, 9, 11}, false},
                 {99, allButNeverDrawn, false}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), D::kAircraftType, c.type);
        Draw();
        EXPECT_EQ(OpenDoorsDrawn(), c.doors) << c.type;
        EXPECT_TRUE(ExitDrawn(0)) << c.type;
        EXPECT_EQ(ExitDrawn(2), c.secondExits) << c.type;
    }
}

TEST_F(A320DoorsTest, DoorTextsAndSlides)
{
    WriteAt<int>(Sd(), D::kAircraftType, 11);
    // Open wins over slide armed; the bulk cargo door and the hatch say CABIN.
    const struct {
        int index;
        const char* text;
    } open[] = {{0, "CABIN - - - -"}, {4, "- - - -  CABIN"}, {8, "- - - -  CARGO"}, {10, "- - - -  CABIN"},
                {11, "- - - -  CABIN"}};
    for (const auto& o : open) {
        // Without this the door opened by the previous case would still be open and add its own
        // text.
        std::memset(Sd() + D::kDoorOpen, 0, 24);
        Sd()[D::kDoorOpen + o.index] = 1;
        Sd()[D::kSlideArmed + o.index] = 1;
        Draw();
        const auto texts = TextsOf(o.text);
        ASSERT_EQ(texts.size(), 1u) << o.index;
        EXPECT_EQ(texts[0]->points[0], page.GetDoorTextPoint(o.index));
        EXPECT_EQ(texts[0]->textColour, kAmber);
        // Only the two overwing exit "SLIDE"s.
        EXPECT_EQ(TextsOf("SLIDE").size(), 2u) << o.index;
    }
    std::memset(Sd() + D::kDoorOpen, 0, 24);
    Sd()[D::kSlideArmed + 0] = 1;
    Sd()[D::kSlideArmed + 8] = 1;
    Draw();
    const auto slides = TextsOf("SLIDE");
    // The two overwing exits plus door 0. Door 0 must come first in drawing order for the next
    // check to hold.
    ASSERT_EQ(slides.size(), 3u);
    EXPECT_EQ(slides[0]->points[0], page.GetSlidePoint(0));
    EXPECT_EQ(TextsOf(" ").size(), 1u); // the cargo door shows a blank
}

TEST_F(A320DoorsTest, VerticalSpeedBlock)
{
    // The field is in metres per second: 2.54 / 0.3048 * 60 = 500.
    WriteAt<float>(Sd(), D::kVerticalSpeed, 2.54f); // 500 ft/min
    Draw();
    EXPECT_EQ(TextsOf("VS").size(), 1u);
    EXPECT_EQ(TextsOf("FT/MIN").size(), 1u);
    EXPECT_EQ(TextsOf("500").size(), 1u);

    // Status 6 removes the number but keeps the title; the hidden flag below removes the title and
    // the unit too.
    WriteAt<int>(Sd(), D::kVerticalSpeedStatus, 6);
    Draw();
    EXPECT_EQ(TextsOf("VS").size(), 1u);
    EXPECT_TRUE(TextsOf("500").empty());

    Sd()[D::kVerticalSpeedHidden] = 1;
    Draw();
    EXPECT_TRUE(TextsOf("VS").empty());
    EXPECT_TRUE(TextsOf("FT/MIN").empty());
}

} // namespace
