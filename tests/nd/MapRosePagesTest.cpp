// The ARC and ROSE NAV pages: what they hand their map and their rose from
// the side's ND record, the symbols and messages that follow the record's
// flags, their geometry and their pictures. Behaviour the two share runs on
// both through typed tests.
#include "nd/DisplayArch.h"
#include "nd/DisplayNav.h"

#include "nd/EgpwsMap.h"
#include "support/NdPageTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using map_test::Waypoint;

namespace {

// The rose geometry of each page on the full 800-pixel square.
template <typename Page>
struct PageTraits;
// A page type without a specialisation fails to compile, as the primary template has no body. The
// top of this arc lies at y 720 - 600 = 120.
template <>
struct PageTraits<DisplayArch> {
    static constexpr DisplayPoint kCentre{400, 720};
    static constexpr int kRadius = 600;
    static constexpr unsigned char kArc = 1;
};
template <>
struct PageTraits<DisplayNav> {
    static constexpr DisplayPoint kCentre{400, 400};
    static constexpr int kRadius = 304;
    static constexpr unsigned char kArc = 0;
};

// Runs one page on side 0 against the shared memory of the base fixture. A test changes the side's
// records, calls Draw, then reads what the page handed to map and rose, or the recorded drawing
// calls.
template <typename Page>
class MapRosePageTest : public NdPageTest {
protected:
    using Traits = PageTraits<Page>;

    void SetUp() override
    {
        NdPageTest::SetUp();
        page = std::make_unique<Page>(tables);
        page->Initialise(Square(0, &ctx));
        page->SetSide(0);
        MapRecord(0, kLatitude, kLongitude, 0.0f, 40);
        // Forgets whatever initialising drew, so that records found later come from the test's own
        // updates.
        rec.Clear();
    }
    void Draw()
    {
        rec.Clear();
        page->Update(Record(0));
    }
    // Recognised by colour and place: an amber segment with both ends on the centre column,
    // whatever its length.
    bool DrewLubberLine() const
    {
        const int x = Traits::kCentre.x;
        const auto amber = SegmentsIn(kAmber);
        return std::any_of(amber.begin(), amber.end(), [x](const Segment& s) { return s.from.x == x && s.to.x == x; });
    }
    // Looks for the yellow horizontal stroke of 40 pixels through the rose centre, on the NAV page
    // from (380, 400) to (420, 400).
    bool DrewAircraftSymbol() const
    {
        const DcPoint c{Traits::kCentre.x, Traits::kCentre.y};
        return HasSegment({c.x - 20, c.y}, {c.x + 20, c.y}, kYellow);
    }

    // The page drawn on a picture from a fixed record: a route ahead,
    // heading 20, the selected heading 80, track 25 with its line, course 10.
    void ExpectFixedPicture(const std::string& name)
    {
        // A second page draws on a canvas of its own, while the block, the tables and the record
        // stay those of the fixture. The canvas is declared first so that it outlives the page
        // that was given its context.
        auto canvas = std::make_unique<PageCanvas>();
        // Made before the route is streamed: a page's map clears the shared tables.
        auto drawn = std::make_unique<Page>(tables);
        drawn->Initialise(Square(0, &canvas->ctx));
        drawn->SetSide(0);
        map_test::StreamRoute(block.get(), drawn->GetMap(),
                              {Waypoint(FIRST_WAYPOINT, "DEP", kLatitude - 0.05, kLongitude),
                               Waypoint(STANDARD_WAYPOINT, "ALPHA", kLatitude + 0.15, kLongitude + 0.05),
                               Waypoint(STANDARD_WAYPOINT, "BRAVO", kLatitude + 0.3, kLongitude + 0.25),
                               Waypoint(STANDARD_WAYPOINT, "CHARL", kLatitude + 0.5, kLongitude + 0.2)},
                              7);
        MapRecord(0, kLatitude, kLongitude, 20.0f, 40);
        Nd(0)
            .SetWithStatus(NdRecord::kSelectedHeading, 80.0f, 0)
            .SetWithStatus(NdRecord::kTrack, 25.0f, 0)
            .SetWithStatus(NdRecord::kCourse, 10.0f, 0);
        // The count is the map's own constant, so the last cycle is past the range-change message.
        // Clearing before each update leaves that cycle alone on the canvas.
        for (int i = 0; i < MapDisplay::kRangeChangeCycles; ++i) {
            canvas->Clear();
            drawn->Update(Record(0));
        }
        canvas->ExpectGolden(name);
    }

    std::unique_ptr<Page> page;
};

using MapRosePages = ::testing::Types<DisplayArch, DisplayNav>;
// Each typed test is compiled once per page. The fixture is then a dependent base, which is why
// its members need this-> and its template calls the template keyword.
TYPED_TEST_SUITE(MapRosePageTest, MapRosePages);

TYPED_TEST(MapRosePageTest, RoseAndMapShareTheRoseCentreAndRadius)
{
    using Traits = typename TestFixture::Traits;
    // The geometry is checked before the first draw, as Initialise left it, and again below in the
    // records that a draw hands over.
    EXPECT_EQ(this->page->GetRoseCentre(), Traits::kCentre);
    EXPECT_EQ(this->page->GetRoseRadius(), Traits::kRadius);
    EXPECT_EQ(this->page->GetRose().IsArcMode(), Traits::kArc);
    EXPECT_EQ(this->page->GetMap().IsArcMode(), Traits::kArc != 0);
    this->Draw();
    const MapUpdateRecord& map = this->page->GetMapRecord();
    EXPECT_EQ((DisplayPoint{map.centreX, map.centreY}), Traits::kCentre);
    EXPECT_EQ(map.radius, Traits::kRadius);
    const RoseInput& rose = this->page->GetRoseInput();
    EXPECT_EQ((DisplayPoint{rose.centreX, rose.centreY}), Traits::kCentre);
    EXPECT_EQ(rose.radius, Traits::kRadius);
    EXPECT_EQ(rose.arc, Traits::kArc);
}

TYPED_TEST(MapRosePageTest, MapTakesPositionRangeValidityAndTheLayersOfTheRecord)
{
    // 45.25, -1.5 and 33 have exact binary forms, so they compare equal even after passing between
    // float and double.
    this->MapRecord(0, 45.25, -1.5, 33.0f, 160);
    this->Draw();
    const MapUpdateRecord& map = this->page->GetMapRecord();
    EXPECT_EQ(map.latitude, 45.25);
    EXPECT_EQ(map.longitude, -1.5);
    EXPECT_EQ(map.range, 160);
    EXPECT_EQ(map.heading, 33.0);
    EXPECT_EQ(map.cutDirection, 33.0);
    EXPECT_EQ(map.mapValid, 1);
    EXPECT_EQ(map.context, &this->ctx);

    struct Layer {
        std::size_t option;
        unsigned char MapUpdateRecord::*shown;
    } layers[] = {{NdRecord::kAirportOption, &MapUpdateRecord::showAirports},
                  {NdRecord::kWaypointOption, &MapUpdateRecord::showWaypoints},
                  {NdRecord::kVorOption, &MapUpdateRecord::showVors},
                  {NdRecord::kNdbOption, &MapUpdateRecord::showNdbs},
                  {NdRecord::kConstraintOption, &MapUpdateRecord::showConstraints}};
    // One layer is switched on at a time and all five are checked. With airports alone on, the
    // expected values are 1, 0, 0, 0, 0. Two swapped options show up this way, but would not if
    // all were on together.
    for (const Layer& only : layers) {
        for (const Layer& l : layers) {
            this->Record(0)->raw[l.option] = &l == &only ? 1 : 0;
        }
        this->Draw();
        for (const Layer& l : layers) {
            EXPECT_EQ(this->page->GetMapRecord().*l.shown, &l == &only ? 1 : 0) << only.option << " " << l.option;
        }
    }

    // The side's flight-management block says the map is not available.
    this->FmBlock(0)[NdFmBlock::kMapValid] = 0;
    this->Draw();
    EXPECT_EQ(this->page->GetMapRecord().mapValid, 0);
    EXPECT_TRUE(this->Drew(this->rec, "MAP NOT AVAIL"));
}

TYPED_TEST(MapRosePageTest, MapValidityIsTheSidesOwnOfThisCycle)
{
    // The first officer's map is not available, the captain's is; the
    // first officer's page draws in between.
    auto other = std::make_unique<TypeParam>(this->tables);
    other->Initialise(this->Square(1, &this->ctx));
    other->SetSide(1);
    this->MapRecord(1, NdPageTest::kLatitude, NdPageTest::kLongitude, 0.0f, 40);
    this->FmBlock(1)[NdFmBlock::kMapValid] = 0;
    // The second round also puts the first officer's update after the captain's, so a validity
    // leaking either way would show. Draw clears the recorder first, so the message on the first
    // officer's page does not count against the captain's.
    for (int cycle = 0; cycle < 2; ++cycle) {
        other->Update(this->Record(1));
        EXPECT_EQ(other->GetMapRecord().mapValid, 0) << cycle;
        this->Draw();
        EXPECT_EQ(this->page->GetMapRecord().mapValid, 1) << cycle;
        EXPECT_FALSE(this->Drew(this->rec, "MAP NOT AVAIL")) << cycle;
    }
}

TYPED_TEST(MapRosePageTest, InvalidHeadingsGoToTheMapAndTheRoseSeparately)
{
    struct Case {
        int mapInvalid;
        int headingInvalid;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The two headings differ, 20 for the map and 0 for the rose, so a value taken from the wrong
    // field is seen. The four cases show that each status acts on its own heading. An invalid
    // heading reaches map and rose as -401, while the page value reports it as -999.
    for (const Case& c : cases) {
        this->Nd(0)
            .template Set<float>(NdRecord::kMapHeading, 20.0f)
            .template Set<int>(NdRecord::kMapHeadingInvalid, c.mapInvalid)
            .template Set<float>(NdRecord::kHeading, 0.0f)
            .template Set<int>(NdRecord::kHeadingStatus, c.headingInvalid);
        this->Draw();
        const std::string which = std::to_string(c.mapInvalid) + std::to_string(c.headingInvalid);
        // The map keeps its own heading, and its terrain cut the value as read.
        EXPECT_EQ(this->page->GetMapRecord().heading, c.mapInvalid ? -401.0 : 20.0) << which;
        EXPECT_EQ(this->page->GetMapRecord().cutDirection, 20.0) << which;
        EXPECT_EQ(this->page->GetRoseInput().heading, c.headingInvalid ? -401.0 : 0.0) << which;
        // An invalid heading: no labels, no lubber line, no aircraft symbol.
        EXPECT_EQ(this->TextsOf("3").size(), c.headingInvalid ? 0u : 1u) << which;
        EXPECT_EQ(this->DrewLubberLine(), !c.headingInvalid) << which;
        EXPECT_EQ(this->DrewAircraftSymbol(), !c.headingInvalid) << which;
        EXPECT_EQ(this->page->GetPageValue(1), c.headingInvalid ? -999.0 : 0.0) << which;
    }
}

TYPED_TEST(MapRosePageTest, LateralModeShowsTheCrossTrackErrorInPlaceOfTheTrackLine)
{
    // 0.5 NM right of the route.
    this->Common(NdCommonBlock::kCrossTrackError, static_cast<float>(0.5 * kMetresPerNm));
    // The track line needs both lateral mode off and a valid track, so the first case alone has
    // it. Lateral mode hides the line but leaves the track value: in the third case the rose still
    // gets 10. An invalid track gives -999 in either mode.
    struct Case {
        unsigned char lateral;
        int trackInvalid;
        unsigned char trackLine;
    } cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        this->Nd(0)
            .template Set<unsigned char>(NdRecord::kLateralModeFlag, c.lateral)
            .template SetWithStatus(NdRecord::kTrack, 10.0f, c.trackInvalid);
        this->Draw();
        const std::string which = std::to_string(c.lateral) + std::to_string(c.trackInvalid);
        EXPECT_EQ(this->page->GetRoseInput().trackLine, c.trackLine) << which;
        EXPECT_EQ(this->page->GetRoseInput().track, c.trackInvalid ? -999.0 : 10.0) << which;
        EXPECT_EQ(this->TextsOf("0.5").size(), c.lateral ? 1u : 0u) << which;
    }
}

TYPED_TEST(MapRosePageTest, PageValuesTrueReferenceAndTcasMessage)
{
    this->Nd(0)
        .SetWithStatus(NdRecord::kSelectedHeading, 15.0f, 0)
        .SetWithStatus(NdRecord::kCourse, 350.0f, 1);
    this->FmBlock(0)[NdFmBlock::kTrueReference] = 1;
    this->Draw();
    EXPECT_EQ(this->page->GetRoseInput().selectedHeading, 15.0);
    EXPECT_EQ(this->page->GetRoseInput().course, -999.0);
    EXPECT_EQ(this->page->GetRoseInput().trueReference, 1);
    EXPECT_EQ(this->TextsOf("TRU").size(), 1u);

    // The first two cases sit on either side of the limit, 80 showing the message and 79 not. The
    // third shows that a long range without the flag is not enough.
    struct Case {
        std::uint16_t range;
        unsigned char flag;
        bool shown;
    } cases[] = {{80, 1, true}, {79, 1, false}, {320, 0, false}};
    for (const Case& c : cases) {
        this->Nd(0).template Set<std::uint16_t>(NdRecord::kMapRange, c.range);
        this->SetTcasMode(0, c.flag);
        this->Draw();
        EXPECT_EQ(this->Drew(this->rec, "TCAS:REDUCE RANGE"), c.shown) << c.range << " " << int(c.flag);
    }
}

TYPED_TEST(MapRosePageTest, TrafficIsTheLastCompleteSetOnEveryFrame)
{
    this->FmBlock(0)[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;
    // A store made after the page clears the block pointer the page reads through.
    BaseHsi store(this->tables);
    store.AttachSharedMemory(this->block.get());
    // The range 40 and heading 0 repeat what SetUp wrote to the record. Frames are drawn through
    // the page, so the check covers its update and not the map alone.
    map_test::ExpectTheLastCompleteSetEveryFrame(store, this->page->GetMap(), this->rec, TestFixture::kLatitude,
                                                 TestFixture::kLongitude, 40, 0.0, [this] { this->Draw(); });
}

TYPED_TEST(MapRosePageTest, TerrainBitmapsReachTheMapsTerrainPicture)
{
    TerrainBitmapSet set;
    // Starting from no set, and going back to none between the two setters, makes each setter
    // prove by itself that it enables the picture.
    this->page->SetTerrainData(nullptr);
    EXPECT_TRUE(this->page->GetMap().GetTerrainPicture().IsDisabled());
    this->page->SetTerrainData(&set);
    EXPECT_FALSE(this->page->GetMap().GetTerrainPicture().IsDisabled());
    this->page->SetTerrainData(nullptr);
    this->page->SetTerrainDataEx(&set, 1);
    EXPECT_FALSE(this->page->GetMap().GetTerrainPicture().IsDisabled());
}

TYPED_TEST(MapRosePageTest, ExtremeRecordValuesStayDefined)
{
    // Run under the sanitizers: every value a host might leave in the
    // record's floats and doubles, at the smallest and largest ranges.
    const float values[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, std::numeric_limits<float>::max()};
    const std::size_t floats[] = {NdRecord::kMapHeading, NdRecord::kHeading, NdRecord::kGroundSpeed,
                                  NdRecord::kTrueAirspeed, NdRecord::kSelectedHeading, NdRecord::kTrack,
                                  NdRecord::kCourse, NdRecord::kWindSpeed, NdRecord::kWindDirection};
    // Six values at two ranges give twelve draws. The status fields are left alone, so the page
    // has to cope with the values themselves and still draw the lubber line.
    for (float v : values) {
        for (std::size_t offset : floats) {
            this->Nd(0).template Set<float>(offset, v);
        }
        this->Nd(0).template Set<double>(NdRecord::kMapLatitude, v).template Set<double>(NdRecord::kMapLongitude, v);
        for (std::uint16_t range : {std::uint16_t{0}, std::uint16_t{65535}}) {
            this->Nd(0).template Set<std::uint16_t>(NdRecord::kMapRange, range);
            this->Draw();
            EXPECT_EQ(this->page->GetMapRecord().range, range) << v;
            EXPECT_TRUE(this->DrewLubberLine()) << v;
        }
    }
}

TYPED_TEST(MapRosePageTest, NothingWithoutARecord)
{
    // Relies on SetUp having cleared the recorder as its last step.
    this->page->Update(nullptr);
    EXPECT_TRUE(this->rec.Records().empty());
}

using ArcPageTest = MapRosePageTest<DisplayArch>;
using NavPageTest = MapRosePageTest<DisplayNav>;

TEST_F(ArcPageTest, SmallLabelsNearTheTopOfTheArcOnly)
{
    // The rose knows its radius from its first cycle on.
    Draw();
    Draw();
    // Labels count tens of degrees, so at heading 0 the label 35 stands 10 degrees left and 04
    // stands 40 degrees right. The small ones are expected 10 and 20 degrees to either side and
    // must be gone at 40 and 50; the marks at 30 are not checked here.
    for (const char* label : {"01", "02", "34", "35"}) {
        EXPECT_EQ(TextsOf(label).size(), 1u) << label;
    }
    for (const char* label : {"04", "05", "31", "32"}) {
        EXPECT_TRUE(TextsOf(label).empty()) << label;
    }
}

TEST_F(NavPageTest, FullRoseWithoutTheSmallArcLabels)
{
    Draw();
    // At heading 0 the label 18 lies directly behind the aircraft, so finding it shows that the
    // rose goes all the way round.
    for (const char* label : {"3", "9", "18", "27"}) {
        EXPECT_EQ(TextsOf(label).size(), 1u) << label;
    }
    EXPECT_TRUE(TextsOf("01").empty());
}

TEST_F(NavPageTest, TrackerTakesTheAircraftPositionOfTheRecord)
{
    // A direct-to: the first leg runs from the aircraft given to the tracker.
    Common<unsigned char>(NdCommonBlock::kDirectTo, 1);
    MapRecord(0, 44.125, 2.25, 0.0f, 40);
    page->TrackActiveWaypoint(Record(0));
    const HsiWaypoint& current = page->GetMap().GetTrackerCurrent();
    EXPECT_EQ(current.FloatAt(HsiWaypoint::kLatitude), 44.125f);
    EXPECT_EQ(current.FloatAt(HsiWaypoint::kLongitude), 2.25f);
    // Without a record the tracker keeps the position it had.
    page->TrackActiveWaypoint(nullptr);
    EXPECT_EQ(page->GetMap().GetTrackerCurrent().FloatAt(HsiWaypoint::kLatitude), 44.125f);
}

TEST_F(ArcPageTest, PictureFromAFixedRecord)
{
    // The selected heading 60 degrees right of the heading is written at the
    // right end of the arc.
    ExpectFixedPicture("nd_arc_page");
}

TEST_F(NavPageTest, PictureFromAFixedRecord)
{
    ExpectFixedPicture("nd_rose_nav_page");
}

} // namespace
