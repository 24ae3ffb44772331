// The TO-waypoint block: bearing limits, the true mark, the distance forms
// and texts kept to their fields.
#include "nd/DisplayToWaypoint.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ToWaypointTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        item.SetPosition(Place(20, 10, 75, 2));
    }
    // The copies carry no terminators, so the block has to take the text's end from the rest of
    // the field. The distance is in tenths of a mile: 250 means 25.0 NM.
    void Draw(short bearing, double distance, unsigned char tru = 0)
    {
        ToWaypointRecord r;
        std::memcpy(r.ident, "LACOU", 5);
        std::memcpy(r.eta, "1234", 4);
        r.bearing = bearing;
        r.distance = distance;
        r.trueReference = tru;
        rec.Clear();
        item.Draw(r);
    }
    // Gives the first match, or null when the text was not drawn, so tests assert on it before
    // reading a position or colour. Draw clears the recorder, so look the text up again after each
    // draw.
    const DcRecord* Text(const std::string& text) const
    {
        const auto all = TextsOf(text);
        return all.empty() ? nullptr : all.front();
    }

    DisplayToWaypoint item;
};

TEST_F(ToWaypointTest, BearingLimitedAndTrueMark)
{
    // Bearings out of range are clamped, not wrapped: -5 gives 000 rather than 355, and 400 gives
    // 359 rather than 040. Three digits are kept by leading zeros.
    struct Case {
        short bearing;
        const char* text;
    } cases[] = {{-5, "000"}, {0, "000"}, {7, "007"}, {359, "359"}, {400, "359"}};
    for (const Case& c : cases) {
        Draw(c.bearing, 250);
        ASSERT_NE(Text(c.text), nullptr) << c.bearing;
        EXPECT_EQ(Text(c.text)->points[0], item.GetBearingPoint());
        EXPECT_EQ(Text(c.text)->textColour, kGreen);
        EXPECT_EQ(Text("T"), nullptr);
    }
    Draw(90, 250, 1);
    ASSERT_NE(Text("T"), nullptr);
    EXPECT_EQ(Text("T")->textColour, kCyan);
    EXPECT_EQ(Text("T")->points[0], item.GetTruePoint());
    EXPECT_EQ(item.GetTruePoint(), (DcPoint{item.GetBearingPoint().x + 50, item.GetBearingPoint().y + 5}));
}

TEST_F(ToWaypointTest, DistanceForms)
{
    // Below 100 tenths the whole miles and the tenth are separate texts, so 95 gives "9" and ".5".
    // From 100 on the fraction is dropped without rounding: 99999 gives 9999, and 100000 no longer
    // fits four digits and becomes amber dashes.
    struct Case {
        double tenths;
        const char* whole; // the integer text drawn, or the dashes
        bool tenthsShown;
    } cases[] = {{95, "9", true}, {99, "9", true}, {100, "10", false}, {99999, "9999", false},
                 {100000, "----", false}};
    for (const Case& c : cases) {
        Draw(10, c.tenths);
        ASSERT_NE(Text(c.whole), nullptr) << c.tenths;
        EXPECT_EQ(Text(c.whole)->points[0], item.GetDistancePoint());
        EXPECT_EQ((item.GetDistanceValue().flags & kItemTenths) != 0, c.tenthsShown) << c.tenths;
        EXPECT_EQ(Text(c.whole)->textColour, std::string(c.whole) == "----" ? kAmber : kGreen);
        ASSERT_NE(Text("NM"), nullptr);
        EXPECT_EQ(Text("NM")->textColour, kCyan);
    }
    Draw(10, 95);
    EXPECT_NE(Text(".5"), nullptr);
}

TEST_F(ToWaypointTest, TextsStayInTheirFields)
{
    ToWaypointRecord r;
    // Ten and seven letters with no terminator: a read running past either field would change the
    // drawn text, and the exact match would fail.
    std::memcpy(r.ident, "ABCDEFGHIJ", 10);
    std::memcpy(r.eta, "EEEEEEE", 7);
    item.Draw(r);
    EXPECT_NE(Text("ABCDEFGHIJ"), nullptr);
    ASSERT_NE(Text("EEEEEEE"), nullptr);
    EXPECT_EQ(Text("EEEEEEE")->textColour, kGreen);
    EXPECT_EQ(Text("ABCDEFGHIJ")->textColour, kWhite);
}

TEST_F(ToWaypointTest, DrawErasesTheBoxFirst)
{
    Draw(10, 10);
    const auto ops = Ops();
    ASSERT_FALSE(ops.empty());
    // The fill has to come before the texts, since a later one would wipe them out. It covers the
    // whole bounding box, so nothing from a longer earlier value remains.
    EXPECT_EQ(ops.front(), DcOp::FillRect);
    EXPECT_EQ(rec.Of(DcOp::FillRect).front()->rect, item.GetBoundingRect());
}

} // namespace
