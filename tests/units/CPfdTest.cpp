/*
 * Checks when the PFD unit draws its content and when it shows a cleared area, a self-test banner
 * or a no-data mark instead, then the labels and metric altitude boxes it draws itself. A typical
 * test writes bytes into the side's record or the generic sim block, runs one update and searches
 * the recorded calls by text, colour or place. Power, the banner and the update flags can each
 * hold back the content, so the fixture sets power and update flag first and a test changes just
 * what it is about. The recorder keeps its calls until cleared, which Draw does before each
 * update.
 */
#include "support/PfdUnitTestSupport.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

class PfdTest : public PfdUnitTest {
protected:
    void SetUp() override
    {
        PfdUnitTest::SetUp();
        Record().Set<unsigned char>(PfdRecord::kPowerBits, 0x3F);
        Record().Set<unsigned char>(PfdRecord::kUpdateFlag, 1);
        rec.Clear();
    }
    void Draw()
    {
        rec.Clear();
        pfd.Update(*record, *fma);
    }
};

TEST_F(PfdTest, NothingBeforeInitialise)
{
    CPfd fresh;
    fresh.SetUnitIndex(0);
    fresh.Update(*record, *fma);
    // Not even the background is cleared, unlike a unit that is initialised but without power.
    // This check needs the recorder emptied in SetUp.
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_FALSE(fresh.IsInitialised());
    EXPECT_TRUE(pfd.IsInitialised());
}

TEST_F(PfdTest, ClearsExactlyItsAreaFirst)
{
    Draw();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0]->rect, (DcRect{kLeft, kTop, kLeft + kSize, kTop + kSize}));
    EXPECT_EQ(fills[0]->brush.colour, 0x000000u);
}

TEST_F(PfdTest, PowerBitOfItsOwnUnitIndex)
{
    struct Case {
        int index;
        unsigned char power;
        bool drawn;
    } cases[] = {
        {0, 0x01, true}, {0, 0x3E, false}, {1, 0x02, true},  {1, 0x01, false},
        {2, 0x04, true}, {3, 0x08, true},  {3, 0xF7, false}, {6, 0xFF, false},
    };
    Record().Set<unsigned char>(PfdRecord::kUpdateFlag, 0); // a powered unit then draws the no-data mark
    for (const Case& c : cases) {
        CPfd unit;
        unit.SetUnitIndex(c.index);
        unit.Initialise(InitRecord());
        Record().Set<unsigned char>(PfdRecord::kPowerBits, c.power);
        rec.Clear();
        unit.Update(*record, *fma);
        EXPECT_EQ(HasNoDataMark(), c.drawn) << c.index << " " << int(c.power);
        EXPECT_EQ(rec.Of(DcOp::FillRect).size(), 1u) << "the area is cleared either way";
    }
}

TEST_F(PfdTest, SelfTestAfterLongOutage)
{
    Record().Set<unsigned char>(PfdRecord::kPowerBits, 0x00);
    // The outage is counted in updates, so 201 calls without power stand for a long one. The
    // banner then lasts exactly 100 draws, and the content returns on the next. The ILS label
    // serves as the sign of content.
    EXPECT_EQ(SelfTestDraws(rec, 201, [&] { pfd.Update(*record, *fma); }), 0);
    Record().Set<unsigned char>(PfdRecord::kPowerBits, 0x01);
    Record().Set<unsigned char>(PfdRecord::kIlsLabel, 1);
    int contentDraws = 0;
    for (int i = 0; i < 100; ++i) {
        Draw();
        EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 1) << i;
        contentDraws += Count("ILS");
    }
    EXPECT_EQ(contentDraws, 0) << "no content while the banner shows";
    Draw();
    EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 0);
    EXPECT_EQ(Count("ILS"), 1);
}

TEST_F(PfdTest, NoDataMarkOnlyWhenBothUpdateFlagsAreClear)
{
    Record().Set<unsigned char>(PfdRecord::kIlsLabel, 1);
    Record().Set<unsigned char>(PfdRecord::kUpdateFlag, 0);
    Draw();
    EXPECT_TRUE(HasNoDataMark());
    EXPECT_EQ(Count("ILS"), 0);

    // Either flag is enough: the unit's own or the one in the record. The 7 below shows that any
    // non-zero byte counts, not just 1.
    pfd.SetUpdateFlag(1);
    Draw();
    EXPECT_FALSE(HasNoDataMark());
    EXPECT_EQ(Count("ILS"), 1);

    pfd.SetUpdateFlag(0);
    Record().Set<unsigned char>(PfdRecord::kUpdateFlag, 7);
    Draw();
    EXPECT_FALSE(HasNoDataMark());
}

TEST_F(PfdTest, LabelPointsFollowTheItemBoxes)
{
    EXPECT_EQ(pfd.GetIlsPoint(), (DcPoint{360, 497}));
    EXPECT_EQ(pfd.GetVdevPoint(), (DcPoint{373 + 5 - ctx.TextWidth(kFontSmall, "V/VDEV"), 281}));
    // The "M" leaves room for six wide digits in the large font: it starts 4 pixels after their
    // width, counted from 396.
    EXPECT_EQ(pfd.GetMetricLabelPoint(), (DcPoint{ctx.TextWidth(kFontLarge, "888888") + 396 + 4, 537}));
}

TEST_F(PfdTest, IlsLabelUnlessOptionByteSet)
{
    Record().Set<unsigned char>(PfdRecord::kIlsLabel, 1);
    Draw();
    const DcRecord* ils = Text("ILS");
    ASSERT_NE(ils, nullptr);
    EXPECT_EQ(ils->points[0], pfd.GetIlsPoint());
    EXPECT_EQ(ils->textColour, 0x2D8DFBu);

    GenericSimBuilder(block->raw).Set<unsigned char>(kGsSecondSimFlag, 1);
    Draw();
    EXPECT_EQ(Count("ILS"), 0);
}

TEST_F(PfdTest, VerticalDeviationLabelByApproachMode)
{
    struct Case {
        unsigned char mode;
        unsigned char option;
        int shown;
        COLORREF colour;
    } cases[] = {
        {0, 0, 0, 0},          {3, 0, 0, 0},         {1, 0, 0, 0},           {1, 1, 0, 0},
        {2, 0, 0, 0},          {128, 0, 0, 0},       {128, 1, 1, 0x2D8DFB},  {4, 0, 1, 0xD30ED3},
        {4, 1, 1, 0xD30ED3},   {255, 1, 0, 0},
    };
    const int smallWidth = ctx.TextWidth(kFontSmall, "V/DEV");
    for (const Case& c : cases) {
        Record().Set<unsigned char>(PfdRecord::kApproachMode, c.mode);
        GenericSimBuilder(block->raw).Set<unsigned char>(kGsSecondSimFlag, c.option);
        Draw();
        EXPECT_EQ(Count("V/DEV"), c.shown) << int(c.mode) << " " << int(c.option);
        if (c.shown) {
            const DcRecord* r = Text("V/DEV");
            EXPECT_EQ(r->textColour, c.colour);
            EXPECT_EQ(r->points[0], pfd.GetVdevPoint());
            EXPECT_EQ(r->extent.cx, smallWidth) << "small font";
        }
    }
}

TEST_F(PfdTest, MetricAltitudeBoxes)
{
    Record().Set<unsigned char>(PfdRecord::kMetricAltitude, 1);
    // The target is in hundreds of feet: 100 is 10000 ft, times 0.3048 gives 3048 m. The altitude
    // is not converted, just cut to whole metres, so 1234.9 shows as 1234.
    Record().Set<unsigned short>(PfdRecord::kSelectedAltitude, 100);
    Record().Set<float>(PfdRecord::kAltitude, 1234.9f);
    Record().Set<int>(PfdRecord::kAltitudeStatus, 0);
    Draw();
    ASSERT_NE(Text("3048"), nullptr);
    EXPECT_EQ(Text("3048")->textColour, 0xFFE682u);
    ASSERT_NE(Text("1234"), nullptr);
    EXPECT_EQ(Text("1234")->textColour, 0x00FF00u);
    const DcRecord* m = Text("M");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textColour, 0xFFE682u);
    EXPECT_EQ(m->points[0], pfd.GetMetricLabelPoint());
    bool amberFrame = false;
    for (const auto& s : Segments()) {
        amberFrame = amberFrame || s.pen.colour == 0x2D8DFB;
    }
    EXPECT_TRUE(amberFrame);

    // Magenta target; failed altitude: no second box, the label stays.
    Record().Set<unsigned char>(PfdRecord::kSelectedAltitudeColour, 1);
    Record().Set<int>(PfdRecord::kAltitudeStatus, 1);
    Draw();
    EXPECT_EQ(Text("3048")->textColour, 0xD30ED3u);
    EXPECT_EQ(Text("1234"), nullptr);
    EXPECT_NE(Text("M"), nullptr);
    // The amber frame belongs to the altitude box and must go with it.
    for (const auto& s : Segments()) {
        EXPECT_NE(s.pen.colour, 0x2D8DFBu);
    }

    Record().Set<unsigned char>(PfdRecord::kMetricAltitude, 0);
    Draw();
    EXPECT_EQ(Text("3048"), nullptr);
    EXPECT_EQ(Text("M"), nullptr);
}

TEST_F(PfdTest, MetricAltitudeSaturatesHostValues)
{
    Record().Set<unsigned char>(PfdRecord::kMetricAltitude, 1);
    Record().Set<unsigned short>(PfdRecord::kSelectedAltitude, 65535);
    struct Case {
        float altitude;
        const char* text;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0000"},
        {std::numeric_limits<float>::infinity(), "2147483647"},
        {-3.0e38f, "-2147483648"},
        {-12.7f, "-012"},
    };
    for (const Case& c : cases) {
        Record().Set<float>(PfdRecord::kAltitude, c.altitude);
        Draw();
        EXPECT_NE(Text(c.text), nullptr) << c.text;
        EXPECT_NE(Text("1997506"), nullptr) << "65535 hundreds of feet in metres";
    }
}

TEST_F(PfdTest, RandomRecordsDrawWithinBounds)
{
    // The fixed seed makes a failing record repeatable. Random bytes can form any float,
    // infinities included, and the same unit takes all the records in turn, so its state carries
    // over between them.
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        for (unsigned char& b : record->raw) {
            b = static_cast<unsigned char>(random());
        }
        block->raw[kGsSecondSimFlag] = static_cast<unsigned char>(random() & 1);
        Draw();
        for (const std::string& t : rec.Texts()) {
            EXPECT_LT(t.size(), static_cast<std::size_t>(CTextBox::kTextLength));
        }
    }
}

} // namespace
