// The speed and wind item: the speeds, the wind text and the arrow.
#include "nd/DisplayWind.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws one wind item into the recorder and looks the results up by text or by colour. Each record
// starts with status 0 in its four pairs, so a test can break a single input and tie any change in
// the drawing to it.
class WindTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        item.SetPosition(Place(28, 11, 0, 0));
    }
    WindRecord Record(int direction, int speed, float heading = 90.0f)
    {
        WindRecord r;
        r.pairs[WindRecord::kGroundSpeed] = {100.0f, 0};
        r.pairs[WindRecord::kTrueAirspeed] = {120.0f, 0};
        r.pairs[WindRecord::kHeading] = {heading, 0};
        r.pairs[WindRecord::kTrack] = {95.0f, 0};
        r.windDirection = direction;
        r.windSpeed = speed;
        return r;
    }
    void Draw(const WindRecord& r)
    {
        // The recorder keeps earlier calls, so without clearing it a second Draw in the same test
        // would still find the texts and lines of the first.
        rec.Clear();
        item.Draw(r);
    }
    bool Has(const std::string& text) const { return !TextsOf(text).empty(); }

    DisplayWind item;
    const std::string dashes = " - - -       - - - ";
};

TEST_F(WindTest, ValidWindShowsItsReciprocalAndAnArrow)
{
    Draw(Record(90, 20));
    // The text gives the direction the wind blows towards: 90 + 180 = 270. In
    // ArrowTurnsWithTheHeading 360 becomes 180 in the same way.
    EXPECT_TRUE(Has("270       20"));
    EXPECT_EQ(item.GetDirectionShown(), 270);
    // Wind from 90 with heading 90: the arrow points straight up (0 degrees).
    const auto lines = SegmentsIn(kGreen);
    ASSERT_FALSE(lines.empty());
    const DcPoint centre = item.GetArrowCentre();
    bool up = false;
    for (const Segment& s : lines) {
        // Screen y grows downwards, so the tip of an upward arrow has the smaller y. Other green
        // segments may be present; one exact match is enough.
        up = up || (s.from == centre && s.to == DcPoint{centre.x, centre.y - item.GetArrowLength()});
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(Has("/"));
    EXPECT_TRUE(Has("194"));  // 100 m/s ground speed in knots
    EXPECT_TRUE(Has("233"));  // 120 m/s true airspeed
}

TEST_F(WindTest, InvalidWindIsDashedWithoutArrow)
{
    struct Case {
        const char* name;
        WindRecord record;
        bool tasShown;
    } cases[] = {
        {"track invalid", Record(90, 20), true},
        {"heading invalid", Record(90, 20), true},
        {"TAS status 6", Record(90, 20), false},
        {"speed 0", Record(90, 0), true},
    };
    cases[0].record.pairs[WindRecord::kTrack].status = 1;
    cases[1].record.pairs[WindRecord::kHeading].status = 1;
    cases[2].record.pairs[WindRecord::kTrueAirspeed].status = 6;
    for (const Case& c : cases) {
        Draw(c.record);
        EXPECT_TRUE(Has(dashes)) << c.name;
        EXPECT_TRUE(SegmentsIn(kGreen).empty()) << c.name;
        EXPECT_TRUE(Has("194")) << c.name;
        EXPECT_EQ(Has("233"), c.tasShown) << c.name;
        // TextsOf has to match whole strings here: the wind dashes contain this shorter text too,
        // so a search for parts would find it even where the airspeed is valid.
        EXPECT_EQ(Has("- - -"), !c.tasShown) << c.name;
    }
}

TEST_F(WindTest, ArrowTurnsWithTheHeading)
{
    // Wind from 360 with heading 90: the arrow points to the left (-90).
    Draw(Record(360, 15));
    const DcPoint centre = item.GetArrowCentre();
    bool left = false;
    for (const Segment& s : SegmentsIn(kGreen)) {
        left = left || (s.from == centre && s.to == DcPoint{centre.x - item.GetArrowLength(), centre.y});
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(Has("180       15"));
}

} // namespace
