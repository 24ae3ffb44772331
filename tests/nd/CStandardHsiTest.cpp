/*
 * Exercises the data reading, message lines and wind record of CStandardHsi against a simulated
 * data block and a recording drawing context. Tests write values, status words or flag bytes into
 * the block, call a draw or read method, and compare the getters or the recorded texts with what
 * was written. The fixture's page sits on side 0 with its origin at zero and scale 0.5; tests that
 * need another side, another area or no initialisation build their own page. The recorder
 * accumulates, so it is cleared before a draw whose output is checked.
 */
#include "support/CNavDisplayTestSupport.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

class StandardHsiTest : public NdBlockTest {
protected:
    void SetUp() override
    {
        NdBlockTest::SetUp();
        UnitInitRecord r = Init(0, 0, 0, 400, 400, 0.5, &ctx);
        hsi.Initialise(r);
        // Drops whatever the set-up recorded, so a test that expects an empty recorder sees only
        // its own drawing.
        rec.Clear();
    }

    CStandardHsi hsi;
};

} // namespace

// Sides are limited to 0 and 1: 2 and INT_MAX become 1, while -1 and INT_MIN become 0. The side
// data pointer must follow the limited side, not the one asked for.
TEST_F(StandardHsiTest, InitialiseLimitsTheSideAndPointsAtItsRecord)
{
    struct Case {
        int side;
        int kept;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {INT_MAX, 1}, {-1, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        CStandardHsi page;
        page.Initialise(Init(c.side, 0, 0, 400, 400, 0.5, &ctx));
        EXPECT_EQ(page.GetSide(), c.kept) << c.side;
        EXPECT_EQ(page.GetSideData(), block->raw + NdRecordAt(c.kept) + 16) << c.side; // after the header
        EXPECT_EQ(page.GetContext(), &ctx);
        EXPECT_EQ(page.GetGenericSim(), block.get());
    }
    // The context is valid here and only the data block is null, so the empty recorder shows that
    // missing data alone stops both draws.
    CStandardHsi unattached;
    UnitInitRecord r = Init(0, 0, 0, 400, 400, 0.5, &ctx);
    r.genericSim = nullptr;
    unattached.Initialise(r);
    EXPECT_EQ(unattached.GetSideData(), nullptr);
    rec.Clear();
    unattached.DrawSpeedWind();
    unattached.DrawNavMessage(0);
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(StandardHsiTest, PlacesMessageLinesAndBottomLineInTheUnitArea)
{
    CStandardHsi page;
    page.Initialise(Init(1, 100, 200, 500, 600, 0.5, &ctx));
    // 30 % and 40 % of the 800-unit square at scale 0.5, from the origin.
    EXPECT_EQ(page.GetMessageLine1().GetTitlePoint(), (DcPoint{220, 360}));
    // Scale 0.5 makes the square 400 pixels: 100 + 120 = 220 and 200 + 160 = 360. Both message
    // lines share this place, so text in one would land on the other.
    EXPECT_EQ(page.GetMessageLine2().GetTitlePoint(), (DcPoint{220, 360}));
    EXPECT_EQ(page.GetMessageLine1().GetColour(), kRed);
    EXPECT_EQ(page.GetMessageLine2().GetColour(), kRed);
    // The anchor is 120 right of and 372 below the origin, and is also the top left corner of the
    // bounding rectangle.
    EXPECT_EQ(page.GetBottomLine().GetTextAnchor(), (DcPoint{220, 572}));
    EXPECT_EQ(page.GetBottomLine().GetBoundingRect(), (DcRect{220, 572, 580, 580}));
}

// Indices 1 to 4 are heading, selected heading, track and course. A nonzero status turns a value
// into -999.0, whereas an index outside that range gives 0.0.
TEST_F(StandardHsiTest, PageValuesAreMinus999WhenTheirStatusIsSet)
{
    // These values are exact in binary, so they survive the widening from float to double and can
    // be compared as doubles.
    Nd(0).SetWithStatus(NdRecord::kHeading, 123.5f, 0);
    Nd(0).SetWithStatus(NdRecord::kSelectedHeading, 90.25f, 0);
    Nd(0).SetWithStatus(NdRecord::kTrack, 180.0f, 0);
    Nd(0).SetWithStatus(NdRecord::kCourse, 270.75f, 0);
    hsi.ReadPageValues(Record());
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(1), 123.5);
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(2), 90.25);
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(3), 180.0);
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(4), 270.75);

    const std::size_t statuses[] = {NdRecord::kHeadingStatus, NdRecord::kSelectedHeading + 4, NdRecord::kTrack + 4,
                                    NdRecord::kCourse + 4};
    for (int i = 0; i < 4; ++i) {
        // Only the status words change; the good values from above stay in the record. The -7
        // shows that a negative status invalidates as well as a positive one.
        Nd(0).Set(statuses[i], i == 1 ? -7 : 1);
    }
    hsi.ReadPageValues(Record());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(hsi.GetPageValue(i), -999.0) << i;
    }
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(0), 0.0);
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(5), 0.0);
    hsi.ReadPageValues(nullptr);
    EXPECT_DOUBLE_EQ(hsi.GetPageValue(1), -999.0);
}

// The pairs hold ground speed, true airspeed, heading and track, in that order. Statuses are
// passed on as they are (6 stays 6), and the wind numbers are cut towards zero: 25.9 gives 25 and
// -10.7 gives -10.
TEST_F(StandardHsiTest, WindRecordComesFromTheSideRecord)
{
    CStandardHsi second;
    second.Initialise(Init(1, 0, 0, 400, 400, 0.5, &ctx));
    Nd(1).SetWithStatus(NdRecord::kGroundSpeed, 120.0f, 0);
    Nd(1).SetWithStatus(NdRecord::kTrueAirspeed, 130.0f, 6);
    Nd(1).SetWithStatus(NdRecord::kHeading, 45.0f, 1);
    Nd(1).SetWithStatus(NdRecord::kTrack, 50.0f, 4);
    Nd(1).Set(NdRecord::kWindSpeed, 25.9f);
    Nd(1).Set(NdRecord::kWindDirection, -10.7f);
    Nd(0).SetWithStatus(NdRecord::kGroundSpeed, 999.0f, 9); // the other side's record is not read
    second.DrawSpeedWind();
    const WindRecord& w = second.GetWindRecord();
    EXPECT_FLOAT_EQ(w.pairs[0].value, 120.0f);
    EXPECT_EQ(w.pairs[0].status, 0);
    EXPECT_FLOAT_EQ(w.pairs[1].value, 130.0f);
    EXPECT_EQ(w.pairs[1].status, 6);
    EXPECT_FLOAT_EQ(w.pairs[2].value, 45.0f);
    EXPECT_EQ(w.pairs[2].status, 1);
    EXPECT_FLOAT_EQ(w.pairs[3].value, 50.0f);
    EXPECT_EQ(w.pairs[3].status, 4);
    EXPECT_EQ(w.windSpeed, 25);
    EXPECT_EQ(w.windDirection, -10);

    // The PLAN form: the heading pair replaced, the rest as read.
    second.DrawSpeedWindWith(0.0);
    // The record still carries heading 45 with status 1, so both the value and the status must
    // come from the replacement.
    EXPECT_FLOAT_EQ(second.GetWindRecord().pairs[2].value, 0.0f);
    EXPECT_EQ(second.GetWindRecord().pairs[2].status, 0);
    EXPECT_FLOAT_EQ(second.GetWindRecord().pairs[3].value, 50.0f);
    // The argument is a double but the pair holds a float, so values beyond the float range are
    // held at its limits instead of becoming infinite.
    second.DrawSpeedWindWith(1e300);
    EXPECT_EQ(second.GetWindRecord().pairs[2].value, FLT_MAX);
    second.DrawSpeedWindWith(-1e300);
    EXPECT_EQ(second.GetWindRecord().pairs[2].value, -FLT_MAX);
}

// Not a number gives 0, and values beyond the int range stop at its ends. The fraction is cut, not
// rounded, apart from a tiny tolerance: 359.99 stays 359, but 29.9999 reads 30.
TEST_F(StandardHsiTest, WindSpeedAndDirectionAreSaturatedAndTruncatedAsShown)
{
    struct Case {
        float in;
        int out;
    } cases[] = {
        {NAN, 0}, {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}, {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {359.99f, 359},
        {29.9999f, 30},  // a hair below the whole knot or degree still reads it
    };
    for (const Case& c : cases) {
        Nd(0).Set(NdRecord::kWindSpeed, c.in);
        Nd(0).Set(NdRecord::kWindDirection, c.in);
        hsi.DrawSpeedWind();
        EXPECT_EQ(hsi.GetWindRecord().windSpeed, c.out) << c.in;
        EXPECT_EQ(hsi.GetWindRecord().windDirection, c.out) << c.in;
    }
}

// The flag bytes are tested in the order 128, 129, 130, 56, and one message at most is drawn. The
// last case sets other bytes, which must show nothing.
TEST_F(StandardHsiTest, NavMessageFirstSetFlagWins)
{
    struct Case {
        std::vector<std::size_t> set;
        const char* text;
        COLORREF colour;
        int column;  // where the line's letters start, in blanks from its anchor
    } cases[] = {
        {{}, nullptr, 0, 0},
        {{128}, "OFFSIDE FM CNTL", kWhite, 10},
        {{128, 129, 130, 56}, "OFFSIDE FM CNTL", kWhite, 10},
        {{129, 130}, "NAV ACCUR DOWNGRADE", kAmber, 10},
        {{130, 56}, "GPS PRIMARY LOST", kAmber, 10},
        {{56}, "TA ONLY", kWhite, 19},
        {{131, 120, 55, 57}, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // Flags left from the previous case could outrank the ones under test.
        std::memset(FmBlock(0), 0, kGsNdFmBlockSize);
        for (std::size_t offset : c.set) {
            // 0x80 here and 1 in the next test both count as set, so the byte is not judged by a
            // single bit.
            FmBlock(0)[offset] = 0x80;
        }
        rec.Clear();
        hsi.DrawNavMessage(0);
        const auto texts = TextsOf(rec);
        if (!c.text) {
            EXPECT_TRUE(texts.empty()) << c.set.size();
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].colour, c.colour);
        EXPECT_EQ(texts[0].background, kBlack);
        // Only the letters, where they stood in the line: no blank cells.
        const DisplayPoint anchor = hsi.GetBottomLine().GetTextAnchor();
        const int offset = ctx.TextWidth(kFontLarge, std::string(static_cast<std::size_t>(c.column), ' ').c_str());
        // A blank measured as zero wide would let the position check pass without proving any
        // shift.
        EXPECT_GT(offset, 0);
        EXPECT_EQ(texts[0].at, (DcPoint{anchor.x + offset, anchor.y}));
    }
}

// The side comes from the argument, not from the page: this page is on side 0, yet it shows side
// 1's flag. Out-of-range sides are limited as in Initialise.
TEST_F(StandardHsiTest, NavMessageReadsTheGivenSideLimited)
{
    FmBlock(1)[130] = 1;
    for (int side : {1, 2, INT_MAX}) {
        rec.Clear();
        hsi.DrawNavMessage(side);
        EXPECT_TRUE(Drew(rec, "GPS PRIMARY LOST")) << side;
    }
    for (int side : {0, -1, INT_MIN}) {
        rec.Clear();
        hsi.DrawNavMessage(side);
        EXPECT_TRUE(rec.Texts().empty()) << side;
    }
}

// REDUCE RANGE needs both a range of at least 80 and a set flag. 65535 must count as a large
// range, which it would not if it were read as a signed 16-bit number. CHANGE MODE has no
// condition of its own and uses the other message line.
TEST_F(StandardHsiTest, TcasMessagesInTheirMessageLines)
{
    struct Case {
        std::uint16_t range;
        unsigned char flag;
        bool shown;
    } cases[] = {{79, 1, false}, {80, 1, true}, {65535, 1, true}, {0, 1, false}, {80, 0, false}, {320, 0, false}};
    for (const Case& c : cases) {
        rec.Clear();
        hsi.DrawTcasMessage(c.range, c.flag);
        const auto texts = TextsOf(rec);
        ASSERT_EQ(texts.size(), c.shown ? 1u : 0u) << c.range << " " << int(c.flag);
        if (c.shown) {
            EXPECT_EQ(texts[0].text, "TCAS:REDUCE RANGE");
            EXPECT_EQ(texts[0].at, hsi.GetMessageLine2().GetTitlePoint());
            EXPECT_EQ(texts[0].colour, kRed);
        }
    }
    rec.Clear();
    hsi.DrawTcasChangeMode();
    const auto texts = TextsOf(rec);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "TCAS:CHANGE MODE");
    EXPECT_EQ(texts[0].at, hsi.GetMessageLine1().GetTitlePoint());
    EXPECT_EQ(texts[0].colour, kRed);
}

TEST_F(StandardHsiTest, PartialFlagStartsClearAndKeepsWhatIsSet)
{
    CStandardHsi page;
    EXPECT_EQ(page.IsPartialFlagSet(), 0);
    page.SetPartialFlag(1);
    EXPECT_EQ(page.IsPartialFlagSet(), 1);
    page.SetPartialFlag(0);
    EXPECT_EQ(page.IsPartialFlagSet(), 0);
}

// Range 200 with the flag set would draw on an initialised page, so the silence here comes from
// the missing Initialise.
TEST_F(StandardHsiTest, UninitialisedPageDrawsNothing)
{
    CStandardHsi page;
    page.DrawNavMessage(0);
    page.DrawTcasMessage(200, 1);
    page.DrawTcasChangeMode();
    page.DrawSpeedWind();
    page.ReadPageValues(Record());
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_EQ(page.GetSide(), 0);
}
