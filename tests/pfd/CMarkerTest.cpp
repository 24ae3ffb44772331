// Marker beacons on the recording device context.
#include "pfd/CMarker.h"

#include "AttitudeTestSupport.h"

namespace {

class MarkerTest : public RecordingTest {};

TEST_F(MarkerTest, OuterMarkerWinsOverTheMiddleMarker)
{
    CMarker marker;
    // As on the captain PFD: scale 0.4625, the unit's corner as origin.
    marker.SetPosition(Place(5, 5, 75, 80.5, 0.4625, 17, 1807));
    const DcPoint at{17 + 277 + 1, 1807 + 297 + 2}; // corner + s(2), s(4)
    EXPECT_EQ(marker.GetTextPoint(), at);

    struct Case {
        unsigned char outer;
        unsigned char middle;
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {1, 0, "OM", 0xFFE682},
        {0, 1, "MM", 0x2D8DFB},
        {1, 1, "OM", 0xFFE682},
        {0xFF, 0x10, "OM", 0xFFE682},
        {0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        marker.Draw(c.outer, c.middle);
        if (c.text == nullptr) {
            EXPECT_TRUE(rec.Records().empty()); // the area keeps what the unit drew
            continue;
        }
        const std::vector<DrawnText> texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].colour, c.colour);
        EXPECT_EQ(texts[0].at, at);
        EXPECT_EQ(texts[0].font.height, PointTenthsToHeight(160));
        EXPECT_TRUE(rec.Of(DcOp::LineTo).empty()); // no box
    }
}

TEST_F(MarkerTest, UnplacedMarkerDrawsNothing)
{
    CMarker marker;
    marker.Draw(1, 1);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
