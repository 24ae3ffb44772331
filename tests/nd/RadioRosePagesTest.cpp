// The ROSE ILS and ROSE VOR pages: where each reads its layout of the ND
// record, when the course pointer, deviation bar and station data are
// drawn, the invalid heading, the traffic round the rose centre, and a
// golden picture of each page from a fixed record. What the two share runs
// on both through typed tests.
#include "nd/DisplayIls.h"
#include "nd/DisplayVor.h"

#include "support/NdPageTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

namespace {

template <typename Page>
struct RoseLayout;
template <>
struct RoseLayout<DisplayIls> {
    static constexpr COLORREF kColour = kMagenta;
    static constexpr std::size_t kRange = NdRecord::kIlsRange;
    static constexpr std::size_t kLatitude = NdRecord::kIlsLatitude;
    static constexpr std::size_t kLongitude = NdRecord::kIlsLongitude;
    static constexpr std::size_t kCourse = NdRecord::kIlsCourse;
    static constexpr std::size_t kIdent = NdRecord::kIlsIdent;
    static constexpr std::size_t kFrequency = NdRecord::kIlsFrequency;
    static constexpr std::size_t kRadio1 = NdRecord::kIlsRadio1;
    static constexpr std::size_t kRadio2 = NdRecord::kIlsRadio2;
    static constexpr const char* kLabel = "ILS 1";
    // The station and its deviation are shown and valid.
    static void Tune(NdRecordBuilder nd, double deviation)
    {
        nd.Set<unsigned char>(NdRecord::kIlsValid, 1)
            .Set<unsigned char>(NdRecord::kLocalizerValid, 1)
            .Set<double>(NdRecord::kLocalizerDeviation, deviation);
    }
};
template <>
struct RoseLayout<DisplayVor> {
    static constexpr COLORREF kColour = kCyan;
    static constexpr std::size_t kRange = NdRecord::kVorRange;
    static constexpr std::size_t kLatitude = NdRecord::kVorLatitude;
    static constexpr std::size_t kLongitude = NdRecord::kVorLongitude;
    static constexpr std::size_t kCourse = NdRecord::kVorCourse;
    static constexpr std::size_t kIdent = NdRecord::kVorIdent;
    static constexpr std::size_t kFrequency = NdRecord::kVorFrequency;
    static constexpr std::size_t kRadio1 = NdRecord::kVorRadio1;
    static constexpr std::size_t kRadio2 = NdRecord::kVorRadio2;
    static constexpr const char* kLabel = "VOR 1";
    static void Tune(NdRecordBuilder nd, double deviation)
    {
        nd.Set<unsigned char>(NdRecord::kVorDeviationValid, 1).Set<float>(NdRecord::kVorDeviation, deviation);
    }
};

// The rose pages' geometry on the 800-pixel square.
constexpr int kCx = 400;
constexpr int kCy = 400;
constexpr int kRadius = 304;
// The deviation bar runs 96 px either side of its centre, the outer dots
// 150 px from the centre.
constexpr int kBarHalf = 96;
constexpr int kOuterDot = 150;

class RoseRecordTest : public NdPageTest {
protected:
    // Heading, course and station of a tuned ILS or VOR straight ahead.
    template <typename Layout>
    void Fixed(int side)
    {
        Nd(side)
            .SetWithStatus(NdRecord::kHeading, 0.0f, 0)
            .SetWithStatus(NdRecord::kSelectedHeading, 0.0f, 1)
            .SetWithStatus(NdRecord::kTrack, 0.0f, 1)
            .SetWithStatus(NdRecord::kCourse, 0.0f, 1)
            .template Set<float>(Layout::kCourse, 0.0f)
            .template Set<float>(Layout::kFrequency, 110.3f)
            .SetText(Layout::kIdent, "ITBS", 7)
            .template Set<std::uint16_t>(Layout::kRange, 40)
            .template Set<float>(Layout::kLatitude, static_cast<float>(kLatitude))
            .template Set<float>(Layout::kLongitude, static_cast<float>(kLongitude));
        for (std::size_t radio : {Layout::kRadio1, Layout::kRadio2}) {
            Nd(side).template Set<int>(radio + RadioDataRecord::kKind, RadioDataRecord::kKindNone);
        }
    }
    // The deviation bar's centre x, when one vertical bar of that colour was drawn.
    int BarX(COLORREF colour) const
    {
        for (const Segment& s : SegmentsIn(colour)) {
            if (s.from.x == s.to.x && std::abs(s.from.y - s.to.y) == 2 * kBarHalf && s.from.y + s.to.y == 2 * kCy) {
                return s.from.x;
            }
        }
        return -1;
    }
};

template <typename Page>
class RadioRosePageTest : public RoseRecordTest {
protected:
    using Layout = RoseLayout<Page>;

    void SetUp() override
    {
        NdPageTest::SetUp();
        page = std::make_unique<Page>(tables);
        page->Initialise(Square(0, &ctx));
        Fixed<Layout>(0);
        rec.Clear();
    }
    void Draw()
    {
        rec.Clear();
        page->Update(Record(0));
    }

    std::unique_ptr<Page> page;
};

using RadioRosePages = ::testing::Types<DisplayIls, DisplayVor>;
TYPED_TEST_SUITE(RadioRosePageTest, RadioRosePages);

TYPED_TEST(RadioRosePageTest, RoseAtTheCentreWithItsInnerCircle)
{
    this->Draw();
    EXPECT_EQ(this->page->GetRoseCentre(), (DisplayPoint{kCx, kCy}));
    EXPECT_EQ(this->page->GetRoseRadius(), kRadius);
    const RoseInput& rose = this->page->GetRoseInput();
    EXPECT_EQ(rose.heading, 0.0);
    EXPECT_EQ(rose.arc, 0);
    // The track is invalid: no track line asked for.
    EXPECT_EQ(rose.trackLine, 0);
    EXPECT_EQ(this->TextsOf("33").size(), 1u);
    // The rose circle and the white inner circle at half its radius.
    const auto arcs = this->rec.Of(DcOp::Arc);
    EXPECT_TRUE(std::any_of(arcs.begin(), arcs.end(), [](const DcRecord* a) {
        return a->rect == DcRect{248, 248, 552, 552} && a->pen.colour == kWhite;
    }));
}

TYPED_TEST(RadioRosePageTest, DeviationBarAtFullScaleAndBeyond)
{
    using Layout = typename TestFixture::Layout;
    // ILS in dots, VOR in degrees: the bar is held at the outer dots.
    const bool vor = Layout::kColour == kCyan;
    const double full = vor ? 10.0 : 1.6;
    struct Case {
        double deviation;
        int barX;
    };
    const Case cases[] = {{0.0, kCx},
                          {full / 2, kCx - kOuterDot / 2},
                          {full, kCx - kOuterDot},
                          {-full, kCx + kOuterDot},
                          {vor ? 25.0 : 2.0, kCx - kOuterDot},
                          {vor ? -25.0 : -2.0, kCx + kOuterDot},
                          {1e30, kCx - kOuterDot},
                          // The clamp takes a value that is not a number to its lower end.
                          {std::nan(""), kCx + kOuterDot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviation);
        Layout::Tune(this->Nd(0), c.deviation);
        this->Draw();
        EXPECT_EQ(this->BarX(Layout::kColour), c.barX);
        EXPECT_TRUE(this->Drew(this->rec, Layout::kLabel));
    }
}

TYPED_TEST(RadioRosePageTest, InvalidHeadingRedRoseButLubberAndAircraftStay)
{
    this->Nd(0).template Set<int>(NdRecord::kHeadingStatus, 1);
    this->Draw();
    EXPECT_EQ(this->page->GetRoseInput().heading, -401.0);
    EXPECT_TRUE(this->TextsOf("33").empty());
    EXPECT_FALSE(this->SegmentsIn(kRed).empty());
    EXPECT_TRUE(this->HasSegment({kCx, 80}, {kCx, 112}, kAmber));
    EXPECT_TRUE(this->HasSegment({kCx - 20, kCy}, {kCx + 20, kCy}, kYellow));
    const auto arcs = this->rec.Of(DcOp::Arc);
    EXPECT_TRUE(std::any_of(arcs.begin(), arcs.end(), [](const DcRecord* a) {
        return a->rect == DcRect{248, 248, 552, 552} && a->pen.colour == kRed;
    }));
    // The traffic keeps the record's heading as it is.
    this->Nd(0).template Set<float>(NdRecord::kHeading, 30.0f);
    this->Draw();
    EXPECT_EQ(this->page->GetMapRecord().heading, 30.0);
}

TYPED_TEST(RadioRosePageTest, StationIdentIsCutToItsField)
{
    using Layout = typename TestFixture::Layout;
    Layout::Tune(this->Nd(0), 0.0);
    // Seven characters and the byte after the field, no terminator.
    std::memcpy(this->Record(0)->raw + Layout::kIdent, "ABCDEFGX", 8);
    this->Draw();
    EXPECT_TRUE(this->Drew(this->rec, "ABCDEFG"));
    EXPECT_FALSE(this->Drew(this->rec, "ABCDEFGX"));
}

TYPED_TEST(RadioRosePageTest, PointersAndRadioBlocksFromThePageLayout)
{
    using Layout = typename TestFixture::Layout;
    this->Nd(0)
        .template Set<unsigned char>(Layout::kRadio1 + RadioDataRecord::kShown, 1)
        .template Set<int>(Layout::kRadio1 + RadioDataRecord::kKind, RadioDataRecord::kKindVor)
        .template Set<float>(Layout::kRadio1 + RadioDataRecord::kBearing, 90.0f)
        .SetText(Layout::kRadio1 + RadioDataRecord::kIdent, "TOU", 5);
    this->Draw();
    const BearingPointerRecord& pointers = this->page->GetPointerRecord();
    EXPECT_EQ(pointers.first, this->Record(0)->Radio(Layout::kRadio1));
    EXPECT_EQ(pointers.second, this->Record(0)->Radio(Layout::kRadio2));
    EXPECT_EQ(pointers.outerRadius, kRadius);
    EXPECT_EQ(pointers.innerRadius, kRadius / 2);
    EXPECT_EQ(pointers.arc, 0);
    // The white single pointer's head at the right of the rose.
    EXPECT_EQ(this->page->GetMap().GetPointers().GetHeadPoint(0), (DisplayPoint{kCx + 297, kCy}));
    EXPECT_TRUE(this->Drew(this->rec, "TOU"));
}

TYPED_TEST(RadioRosePageTest, TrafficOverTheRoseAtTheRecordsRange)
{
    // An intruder 20 NM north: half way to the rim at 40 NM.
    const double north = 20.0 * kMetresPerNm / 6378137.0 * 57.29577951308232;
    BaseHsi store(this->tables);
    map_test::StreamIntruderSet(
        store, {map_test::Intruder(2, 0, TestFixture::kLatitude + north, TestFixture::kLongitude)});
    this->FmBlock(0)[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;
    this->Draw();
    const MapUpdateRecord& map = this->page->GetMapRecord();
    EXPECT_EQ(map.range, 40);
    EXPECT_EQ(map.latitude, static_cast<float>(TestFixture::kLatitude));
    EXPECT_EQ(map.longitude, static_cast<float>(TestFixture::kLongitude));
    EXPECT_EQ(map.showAirports + map.showWaypoints + map.showVors + map.showNdbs + map.showConstraints, 0);
    // The class-2 circle, amber, centred about 152 px above the centre.
    bool found = false;
    for (const DcRecord* e : this->rec.Of(DcOp::Ellipse)) {
        if (e->pen.colour != kWhite) {
            const int y = (e->rect.top + e->rect.bottom) / 2;
            EXPECT_NEAR(y, kCy - kRadius / 2, 2);
            EXPECT_EQ((e->rect.left + e->rect.right) / 2, kCx);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    map_test::StreamIntruderSet(store, {});
}

TYPED_TEST(RadioRosePageTest, TrafficIsTheLastCompleteSetOnEveryFrame)
{
    this->FmBlock(0)[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;
    // A store made after the page clears the block pointer the page reads through.
    BaseHsi store(this->tables);
    store.AttachSharedMemory(this->block.get());
    map_test::ExpectTheLastCompleteSetEveryFrame(store, this->page->GetMap(), this->rec, TestFixture::kLatitude,
                                                 TestFixture::kLongitude, 40, 0.0, [this] { this->Draw(); });
    map_test::StreamIntruderSet(store, {});
}

TYPED_TEST(RadioRosePageTest, FlagsOfTheSidesOwnBlockThisCycle)
{
    using Layout = typename TestFixture::Layout;
    // No map page runs: the TRU box and the TCAS message still follow the
    // side's flight-management block of this cycle.
    this->Nd(0).template Set<std::uint16_t>(Layout::kRange, 80);
    this->FmBlock(0)[NdFmBlock::kTrueReference] = 1;
    this->FmBlock(0)[NdFmBlock::kTcasFeed + TcasFeed::kTcasMode] = 1;
    this->Draw();
    EXPECT_TRUE(this->Drew(this->rec, "TRU"));
    EXPECT_TRUE(this->Drew(this->rec, "TCAS:REDUCE RANGE"));
    this->FmBlock(0)[NdFmBlock::kTrueReference] = 0;
    this->Nd(0).template Set<std::uint16_t>(Layout::kRange, 79);
    this->Draw();
    EXPECT_FALSE(this->Drew(this->rec, "TRU"));
    EXPECT_FALSE(this->Drew(this->rec, "TCAS:REDUCE RANGE"));
}

// ---- What the two pages do differently ----------------------------------------

class RoseIlsTest : public RoseRecordTest {
protected:
    void SetUp() override
    {
        NdPageTest::SetUp();
        page = std::make_unique<DisplayIls>(tables);
        page->Initialise(Square(0, &ctx));
        Fixed<RoseLayout<DisplayIls>>(0);
    }
    void Draw()
    {
        rec.Clear();
        page->Update(Record(0));
    }
    std::unique_ptr<DisplayIls> page;
};

TEST_F(RoseIlsTest, IlsValidGovernsPointerStationAndGlideSlopePointer)
{
    struct Case {
        unsigned char ilsValid;
        unsigned char localizerValid;
        bool pointer;
        bool bar;
    };
    const Case cases[] = {{1, 1, true, true}, {1, 0, true, false}, {0, 1, false, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ilsValid) << int(c.localizerValid));
        Nd(0)
            .Set<unsigned char>(NdRecord::kIlsValid, c.ilsValid)
            .Set<unsigned char>(NdRecord::kLocalizerValid, c.localizerValid)
            .Set<double>(NdRecord::kGlideSlopeDeviation, 0.4);
        Draw();
        // The pointer's head from the rim down to 121 px.
        EXPECT_EQ(HasSegment({kCx, kCy - kRadius}, {kCx, kCy - 121}, kMagenta), c.pointer);
        EXPECT_EQ(BarX(kMagenta) == kCx, c.bar);
        EXPECT_EQ(Drew(rec, "ILS 1"), c.pointer);
        EXPECT_EQ(Drew(rec, "ITBS"), c.pointer);
        // Without the ILS nothing magenta at all: no glide-slope pointer either.
        EXPECT_EQ(SegmentsIn(kMagenta).empty(), !c.pointer);
    }
    // The glide-slope scale stands at the right, vertical, its dots always drawn.
    EXPECT_TRUE(page->GetGlideSlope().IsVertical());
    EXPECT_EQ(page->GetGlideSlope().GetBoundingRect().left, 760);
    EXPECT_EQ(page->GetGlideSlope().GetBoundingRect().top, 120);
    EXPECT_EQ(page->GetGlideSlope().GetDivisions(), 4.0);
}

TEST_F(RoseIlsTest, NoArrowheadAndNoToFromOnTheIlsPointer)
{
    RoseLayout<DisplayIls>::Tune(Nd(0), 0.0);
    Draw();
    // Over the rose (the glide-slope pointer stands right of it): head,
    // tail, bar and cross tick, no arrowhead.
    const auto magenta = SegmentsIn(kMagenta);
    EXPECT_EQ(std::count_if(magenta.begin(), magenta.end(),
                            [](const Segment& s) { return s.from.x < 720 && s.to.x < 720; }),
              4);
}

class RoseVorTest : public RoseRecordTest {
protected:
    void SetUp() override
    {
        NdPageTest::SetUp();
        page = std::make_unique<DisplayVor>(tables);
        page->Initialise(Square(1, &ctx));
        Fixed<RoseLayout<DisplayVor>>(1);
    }
    void Draw()
    {
        rec.Clear();
        page->Update(Record(1));
    }
    std::unique_ptr<DisplayVor> page;
};

TEST_F(RoseVorTest, AlwaysDrawnWithTheToFromArrowOfTheRecord)
{
    // Deviation invalid: pointer and station, no bar.
    Draw();
    EXPECT_EQ(BarX(kCyan), -1);
    EXPECT_TRUE(HasSegment({kCx, kCy - kRadius}, {kCx, kCy - 121}, kCyan));
    EXPECT_TRUE(Drew(rec, "VOR 2"));
    // TO: the arrowhead at the bar's top end; FROM: at its bottom end.
    RoseLayout<DisplayVor>::Tune(Nd(1), 0.0);
    for (unsigned char toFrom : {1, 0}) {
        SCOPED_TRACE(int(toFrom));
        Nd(1).Set<unsigned char>(NdRecord::kVorToFrom, toFrom);
        Draw();
        const int tipY = toFrom ? kCy - kBarHalf : kCy + kBarHalf;
        const int wingY = toFrom ? tipY + 16 : tipY - 16;
        EXPECT_TRUE(HasSegment({kCx + 9, wingY}, {kCx, tipY}, kCyan) || HasSegment({kCx - 9, wingY}, {kCx, tipY}, kCyan));
    }
}

// ---- Pictures ----------------------------------------------------------------

// A page drawn from a fixed record: heading 20, selected heading 60, track
// 25, the station's course 50 with a deviation, a VOR and an ADF pointer,
// one intruder.
class RadioRosePicture : public RoseRecordTest {
protected:
    template <typename Page>
    void ExpectFixedPicture(const std::string& name)
    {
        using Layout = RoseLayout<Page>;
        // The intruder store first: an HSI base made after the page would
        // clear the block pointer the page's radio blocks read through.
        BaseHsi store(tables);
        auto canvas = std::make_unique<PageCanvas>();
        auto page = std::make_unique<Page>(tables);
        page->Initialise(Square(0, &canvas->ctx));
        Fixed<Layout>(0);
        Layout::Tune(Nd(0), Layout::kColour == kCyan ? -4.0 : 0.6);
        Nd(0)
            .SetWithStatus(NdRecord::kHeading, 20.0f, 0)
            .SetWithStatus(NdRecord::kSelectedHeading, 60.0f, 0)
            .SetWithStatus(NdRecord::kTrack, 25.0f, 0)
            .Set<float>(NdRecord::kGroundSpeed, 120.0f)
            .Set<float>(NdRecord::kTrueAirspeed, 130.0f)
            .Set<float>(NdRecord::kWindSpeed, 25.0f)
            .Set<float>(NdRecord::kWindDirection, 300.0f);
        Nd(0).Set<float>(Layout::kCourse, 50.0f);
        if constexpr (std::is_same_v<Page, DisplayIls>) {
            Nd(0).Set<double>(NdRecord::kGlideSlopeDeviation, -0.3);
        } else {
            Nd(0).Set<unsigned char>(NdRecord::kVorToFrom, 1);
        }
        const auto radio = [this](std::size_t at, int kind, float bearing, const char* ident) {
            Nd(0)
                .Set<unsigned char>(at + RadioDataRecord::kShown, 1)
                .Set<int>(at + RadioDataRecord::kKind, kind)
                .Set<float>(at + RadioDataRecord::kBearing, bearing)
                .Set<std::uint16_t>(at + RadioDataRecord::kDmeDistance, 1250)
                .SetText(at + RadioDataRecord::kIdent, ident, 5)
                .SetText(at + RadioDataRecord::kTag, "VD", 2);
        };
        radio(Layout::kRadio1, RadioDataRecord::kKindVor, 300.0f, "TOU");
        radio(Layout::kRadio2, 2, 140.0f, "FJR");
        map_test::StreamIntruderSet(store, {map_test::Intruder(1, -5, kLatitude + 0.2, kLongitude + 0.1)});
        FmBlock(0)[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;

        canvas->Clear();
        page->Update(Record(0));
        canvas->ExpectGolden(name);
        map_test::StreamIntruderSet(store, {});
    }
};

TEST_F(RadioRosePicture, RoseIlsFromAFixedRecord)
{
    ExpectFixedPicture<DisplayIls>("nd_rose_ils_page");
}

TEST_F(RadioRosePicture, RoseVorFromAFixedRecord)
{
    ExpectFixedPicture<DisplayVor>("nd_rose_vor_page");
}

} // namespace
