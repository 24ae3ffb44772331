// The PLAN page: its centre (the aircraft or a route waypoint, handed to the
// map without touching the host's record), the fixed north-up rose, the
// aircraft symbol where the aircraft is, its messages and its picture.
#include "nd/DisplayPlan.h"

#include "support/NdPageTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using map_test::Waypoint;

namespace {

class PlanPageTest : public NdPageTest {
protected:
    void SetUp() override
    {
        NdPageTest::SetUp();
        page = std::make_unique<DisplayPlan>(tables);
        page->Initialise(Square(0, &ctx));
        page->SetSide(0);
        MapRecord(0, kLatitude, kLongitude, 90.0f, 40);
        StreamTestRoute(page->GetMap());
        rec.Clear();
    }

    // Unique Ids 100 to 104; the third record is 0.1 degree north of the
    // aircraft, the last one far beyond any range.
    void StreamTestRoute(MapDisplay& map)
    {
        map_test::StreamRoute(block.get(), map,
                              {Waypoint(FIRST_WAYPOINT, "FIRST", kLatitude - 0.05, kLongitude),
                               Waypoint(STANDARD_WAYPOINT, "WPT1", kLatitude + 0.05, kLongitude + 0.05),
                               Waypoint(STANDARD_WAYPOINT, "THIRD", kLatitude + 0.1, kLongitude),
                               Waypoint(STANDARD_WAYPOINT, "WPT3", kLatitude + 0.2, kLongitude + 0.1),
                               Waypoint(STANDARD_WAYPOINT, "FAR", kLatitude + 5.0, kLongitude)},
                              ++routeVersion);
    }

    int routeVersion = 0;

    std::unique_ptr<DisplayPlan> page;
};

TEST_F(PlanPageTest, CentresOnTheAircraftOrOnTheChosenRouteRecord)
{
    const float thirdLatitude = static_cast<float>(kLatitude + 0.1);
    const float thirdLongitude = static_cast<float>(kLongitude);
    struct Case {
        int id;
        bool onThird;
    } cases[] = {
        {0, false}, {-3, false}, {102, true},
        // An id that no live record carries.
        {999, false},
    };
    for (const Case& c : cases) {
        unsigned char hostPosition[NdRecord::kMapPositionSize];
        std::memcpy(hostPosition, Record(0)->raw + NdRecord::kMapPosition, sizeof hostPosition);
        rec.Clear();
        page->Update(Record(0), c.id);

        EXPECT_EQ(page->IsCentredOnWaypoint(), c.onThird) << c.id;
        const GeoPosition& centre = page->GetMap().GetMap().GetPolarCentre();
        EXPECT_EQ(centre.latitude, c.onThird ? thirdLatitude : kLatitude) << c.id;
        EXPECT_EQ(centre.longitude, c.onThird ? thirdLongitude : kLongitude) << c.id;
        EXPECT_EQ(page->GetMapRecord().heading, 0.0) << c.id;
        // The host's record keeps the aircraft position.
        EXPECT_EQ(std::memcmp(hostPosition, Record(0)->raw + NdRecord::kMapPosition, sizeof hostPosition), 0) << c.id;

        // Heading 90: the fuselage lies across, 36 pixels either side of the
        // aircraft; on the circle centre, or 6 NM (46 pixels at 40 NM) below it.
        const auto yellow = SegmentsIn(kYellow);
        ASSERT_EQ(yellow.size(), 3u) << c.id;
        const DrawnSegment& fuselage = yellow[0];
        EXPECT_EQ(fuselage.from.y, fuselage.to.y) << c.id;
        EXPECT_EQ(fuselage.from.x, 436) << c.id;
        EXPECT_EQ(fuselage.to.x, 364) << c.id;
        if (c.onThird) {
            EXPECT_GE(fuselage.from.y, 444) << c.id;
            EXPECT_LE(fuselage.from.y, 447) << c.id;
        } else {
            EXPECT_EQ(fuselage.from.y, 400) << c.id;
        }
    }
}

TEST_F(PlanPageTest, LeavesOutAnAircraftOffThePage)
{
    // Centred on the far record, the aircraft lies about 300 NM away.
    page->Update(Record(0), 104);
    EXPECT_TRUE(page->IsCentredOnWaypoint());
    EXPECT_TRUE(SegmentsIn(kYellow).empty());
}

TEST_F(PlanPageTest, FixedNorthUpCircleWithItsMarksAndLetters)
{
    // Turning the aircraft does not turn the rose.
    Nd(0).Set<float>(NdRecord::kHeading, 137.0f);
    page->Update(Record(0), 0);
    EXPECT_EQ(page->GetCircleCentre(), (DisplayPoint{400, 400}));
    EXPECT_EQ(page->GetCircleRadius(), 304);
    bool circle = false;
    for (const DcRecord* e : rec.Of(DcOp::Ellipse)) {
        circle = circle || (e->rect == DcRect{96, 96, 704, 704} && e->pen.colour == kWhite);
    }
    EXPECT_TRUE(circle);
    // Each triangle's apex points outwards.
    EXPECT_TRUE(HasSegment({400, 96}, {420, 136}, kWhite));
    EXPECT_TRUE(HasSegment({400, 696}, {380, 656}, kWhite));
    EXPECT_TRUE(HasSegment({96, 400}, {136, 380}, kWhite));
    EXPECT_TRUE(HasSegment({696, 400}, {656, 420}, kWhite));
    struct Letter {
        const char* text;
        int centreX;
        int top;
    } letters[] = {{"N", 400, 151}, {"S", 400, 616}, {"W", 161, 388}, {"E", 631, 388}};
    for (const Letter& l : letters) {
        const auto drawn = TextsOf(l.text);
        ASSERT_EQ(drawn.size(), 1u) << l.text;
        EXPECT_EQ(drawn[0]->points[0].y, l.top) << l.text;
        EXPECT_NEAR(drawn[0]->points[0].x + drawn[0]->extent.cx / 2.0, l.centreX, 1.0) << l.text;
        EXPECT_EQ(drawn[0]->textColour, kWhite) << l.text;
    }
}

TEST_F(PlanPageTest, TerrainAndTcasTellTheCrewToChangeMode)
{
    struct Case {
        unsigned char warning;
        unsigned char caution;
        COLORREF colour; // black: no message
    } cases[] = {{1, 1, kRed}, {1, 0, kRed}, {0, 1, kAmber}, {0, 0, kBlack}};
    for (const Case& c : cases) {
        SetTerrainFlags(0, c.warning, c.caution);
        rec.Clear();
        page->Update(Record(0), 0);
        const auto texts = TextsOf("TERR:CHANGE MODE");
        if (c.colour == kBlack) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << int(c.warning) << int(c.caution);
        EXPECT_EQ(texts[0]->textColour, c.colour);
        EXPECT_EQ(texts[0]->mode, BkMode::Transparent);
        EXPECT_EQ(texts[0]->points[0].y, 400);
        EXPECT_NEAR(texts[0]->points[0].x + texts[0]->extent.cx / 2.0, 400, 1.0);
        // The background mode is set back afterwards.
        EXPECT_EQ(rec.GetBkMode(), BkMode::Opaque);
    }
    EXPECT_TRUE(TextsOf("TCAS:CHANGE MODE").empty());
    SetTcasMode(0, 1);
    rec.Clear();
    page->Update(Record(0), 0);
    EXPECT_EQ(TextsOf("TCAS:CHANGE MODE").size(), 1u);
}

TEST_F(PlanPageTest, ReadsTheSideItIsGiven)
{
    // The first officer's page: its own record and its own terrain flags.
    auto owned = std::make_unique<DisplayPlan>(tables);
    DisplayPlan& other = *owned;
    other.Initialise(Square(1, &ctx));
    other.SetSide(1);
    MapRecord(1, kLatitude + 1.0, kLongitude, 0.0f, 10);
    SetTerrainFlags(1, 0, 1);
    rec.Clear();
    other.Update(Record(1), 0);
    EXPECT_EQ(other.GetMap().GetMap().GetPolarCentre().latitude, kLatitude + 1.0);
    ASSERT_EQ(TextsOf("TERR:CHANGE MODE").size(), 1u);
    EXPECT_EQ(TextsOf("TERR:CHANGE MODE")[0]->textColour, kAmber);
}

TEST_F(PlanPageTest, UndefinedAircraftValuesLeaveTheSymbolOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double latitude;
        double longitude;
        float heading;
    } cases[] = {{nan, kLongitude, 0.0f}, {kLatitude, -inf, 0.0f}, {kLatitude, kLongitude, std::nanf("")},
                 {kLatitude, kLongitude, std::numeric_limits<float>::infinity()}};
    for (const Case& c : cases) {
        Nd(0)
            .Set<double>(NdRecord::kMapLatitude, c.latitude)
            .Set<double>(NdRecord::kMapLongitude, c.longitude)
            .Set<float>(NdRecord::kHeading, c.heading);
        for (int id : {0, 102}) {
            rec.Clear();
            page->Update(Record(0), id);
            EXPECT_TRUE(SegmentsIn(kYellow).empty()) << c.latitude << " " << c.longitude << " " << c.heading;
        }
    }
}

TEST_F(PlanPageTest, PictureCentredOnTheThirdRecord)
{
    auto canvas = std::make_unique<PageCanvas>();
    // A page's map clears the shared route tables when it is made: the route again.
    auto owned = std::make_unique<DisplayPlan>(tables);
    DisplayPlan& plan = *owned;
    plan.Initialise(Square(0, &canvas->ctx));
    plan.SetSide(0);
    StreamTestRoute(plan.GetMap());
    MapRecord(0, kLatitude, kLongitude, 30.0f, 20);
    Nd(0).Set<unsigned char>(NdRecord::kLateralModeFlag, 1).Set<unsigned char>(NdRecord::kConstraintOption, 1);
    // Past the range-change message.
    for (int i = 0; i < MapDisplay::kRangeChangeCycles; ++i) {
        canvas->Clear();
        plan.Update(Record(0), 102);
    }
    canvas->ExpectGolden("nd_plan_third_record");
}

} // namespace
