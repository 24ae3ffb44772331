/*
 * Drives a CNavDisplay with hand-written ND records and reads back what it drew, either as
 * recorded calls on a shared context or as pixels of a main picture that the unit copies its own
 * picture into. NavDisplayTest hands the unit the shared recording context; OwnContextTest hands
 * it none, so the unit builds its own. In both, the unit index and Initialise come first, and the
 * record's power bit, update flag and mode then decide what a draw shows. The unit carries its
 * last mode, the mode-change counter and the length of an outage from draw to draw, so results
 * depend on how many draws went before. Most tests therefore clear the recording between draws and
 * leave the unit as it is.
 */
#include "support/CNavDisplayTestSupport.h"
#include "support/MapTestData.h"

#include "nd/EgpwsMap.h"
#include "shm/NdCommonBlock.h"

#include "units/CNavDisplay.h"
#include "display/QnBitMap.h"
#include "foundation/ViewInitialise.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <climits>
#include <cmath>

namespace {

constexpr unsigned char kCaptainNdPower = 0x04; // unit index 2

// An ND unit on the shared drawing context (the recording one) at
// (100, 200)-(500, 600), scale 0.5, captain side, unit index 2.
class NavDisplayTest : public NdBlockTest {
protected:
    // The unit index has to agree with the power bits: index 2 reads bit 2, which is
    // kCaptainNdPower. The recording is cleared last, so a test that expects no records counts
    // only its own draws.
    void SetUp() override
    {
        NdBlockTest::SetUp();
        nd.SetUnitIndex(2);
        UnitInitRecord r = Init(0, 100, 200, 500, 600, 0.5, &ctx);
        nd.Initialise(r);
        SetHeader(kCaptainNdPower, 1, 2);
        rec.Clear();
    }

    // Set takes the width it writes from its argument's type, so the parameter types matter here:
    // one byte for power and update, an int for the mode. A plain literal passed straight to Set
    // for a byte field would write an int over its neighbours.
    void SetHeader(unsigned char power, unsigned char update, int mode, int side = 0)
    {
        Nd(side).Set(NdRecord::kPowerBits, power);
        Nd(side).Set(NdRecord::kUpdateFlag, update);
        Nd(side).Set(NdRecord::kMode, mode);
    }
    // One draw; true when it drew the text.
    bool DrawShows(const std::string& text)
    {
        // Clearing first leaves exactly one draw in rec, so callers may go on to inspect positions
        // and colours of that draw after this returns.
        rec.Clear();
        nd.Draw(Record(), &rec);
        return Drew(rec, text);
    }
    // Of the next n draws, how many show the text; they must be the first ones.
    int ShowsFor(const std::string& text, int n)
    {
        // While the text has shown on each draw so far, shown equals i. After a gap it lags
        // behind: shown on draws 0, 1 and 3 gives shown 2 at i 3, and the expectation fails. The
        // returned count therefore also says on which draw the text stopped.
        int shown = 0;
        for (int i = 0; i < n; ++i) {
            if (DrawShows(text)) {
                EXPECT_EQ(shown, i) << text << ": the shown draws must come first";
                ++shown;
            }
        }
        return shown;
    }

    CNavDisplay nd{tables};
};

} // namespace

// The two ways to set up a unit. With a context in the record, the record stays untouched and
// coordinates remain those of the main picture; without one, the unit creates a context, moves its
// area to (0, 0) and remembers the old corner as its origin.
TEST_F(NavDisplayTest, InitialiseWithOrWithoutAContext)
{
    unsigned char viewer[ViewerRecord::kSize] = {};
    // Registered after SetUp has already initialised nd, so only the two units built in this test
    // report to it. The message count of 2 at the end depends on that.
    ViewInitialise::SetRecord(viewer);

    // Shared context: the record stays as it is and the unit draws in place.
    CNavDisplay shared{tables};
    UnitInitRecord r = Init(1, 420, 1807, 790, 2177, 0.4625, &ctx);
    shared.Initialise(r);
    EXPECT_FALSE(shared.OwnsContext());
    EXPECT_EQ(shared.GetContext(), &ctx);
    EXPECT_EQ(r.context, &ctx);
    EXPECT_EQ((DcRect{r.left, r.top, r.right, r.bottom}), (DcRect{420, 1807, 790, 2177}));
    EXPECT_EQ(shared.GetArea(), (DcRect{420, 1807, 790, 2177}));
    // The clear rectangle is the area grown by two pixels on each side, e.g. 420 - 2 = 418 and 790
    // + 2 = 792.
    EXPECT_EQ(shared.GetClearRect(), (DcRect{418, 1805, 792, 2179}));
    EXPECT_STREQ(TextAt(viewer, ViewerRecord::kText), "ND QN-P-0001-03-1600 Main Display Version ");

    // Own context: built over the unit's picture, written back into the
    // record with the picture-origin rectangle, fonts at the record's scale.
    CNavDisplay own{tables};
    UnitInitRecord q = Init(0, 420, 1807, 790, 2177, 0.4625, nullptr);
    own.Initialise(q);
    EXPECT_TRUE(own.OwnsContext());
    ASSERT_NE(own.GetContext(), nullptr);
    EXPECT_EQ(q.context, own.GetContext());
    EXPECT_EQ(own.GetContext()->GetDC(), own.GetMemoryDC());
    EXPECT_DOUBLE_EQ(own.GetContext()->GetFontScale(), 0.4625);
    // The size is kept and only the corner moves: 790 - 420 = 370 and 2177 - 1807 = 370. Callers
    // that read the record after Initialise see the new rectangle and context.
    EXPECT_EQ((DcRect{q.left, q.top, q.right, q.bottom}), (DcRect{0, 0, 370, 370}));
    EXPECT_EQ(own.GetArea(), (DcRect{0, 0, 370, 370}));
    EXPECT_EQ(own.GetClearRect(), (DcRect{-2, -2, 372, 372}));
    EXPECT_EQ(own.GetOrigin(), (DcPoint{420, 1807}));
    EXPECT_EQ(own.GetWidth(), 370);
    EXPECT_EQ(own.GetHeight(), 370);
    EXPECT_EQ(own.GetSelfTestPosition(), (DcPoint{129, 185}));
    EXPECT_STREQ(TextAt(viewer, ViewerRecord::kText), "ND QN-P-0001-03-1600 Local Clipped Version ");
    EXPECT_EQ(ReadAt<int>(viewer, ViewerRecord::kMessageCount), 2);

    EXPECT_TRUE(own.IsInitialised());
    EXPECT_FALSE(own.IsSuspended());
    EXPECT_EQ(CBaseDisplayHead::GetGenericSim(), block.get());
    // The viewer array is local to this test, so its registration is withdrawn before the array
    // goes out of scope.
    ViewInitialise::SetRecord(nullptr);
}

// Sides beyond the range go to the nearer end (7 to 1, -4 to 0), as the side selects between two
// records. The positions are then worked out from the fixture's 400 x 400 area at (100, 200).
TEST_F(NavDisplayTest, SideIsLimitedAndGeometryFollowsTheMessageLines)
{
    struct Case {
        int side;
        int kept;
    } cases[] = {{0, 0}, {1, 1}, {7, 1}, {-4, 0}};
    for (const Case& c : cases) {
        CNavDisplay unit{tables};
        UnitInitRecord r = Init(c.side, 100, 200, 500, 600, 0.5, &ctx);
        unit.Initialise(r);
        EXPECT_EQ(unit.GetSide(), c.kept) << c.side;
    }
    // Message line 1 at (35 %, 40 %) of 400 pixels, 40 high: its left centre
    // (240, 380); the time box 125 left and 125 down from there, 40 x 10.
    EXPECT_EQ(nd.GetMessageLine1().GetTitlePoint(), (DcPoint{240, 360}));
    EXPECT_EQ(nd.GetMessageLine1().GetColour(), kGreen);
    // 80 right and 360 down from the corner, that is 20 % and 90 % of the 400 pixels.
    EXPECT_EQ(nd.GetMessageLine2().GetTitlePoint(), (DcPoint{180, 560}));
    EXPECT_EQ(nd.GetMessageLine2().GetColour(), kAmber);
    EXPECT_EQ(nd.GetTimeBox(), (DcRect{115, 505, 155, 515}));
    // Half the width and a quarter of the height from the corner: 100 + 200 and 200 + 100.
    EXPECT_EQ(nd.GetHeadingFlagPoint(), (DcPoint{300, 300}));
}

// The missing setup and the missing record are each enough to suppress even the black clear. The
// fresh unit has its index and a powered record, so only the skipped Initialise can hold it back.
TEST_F(NavDisplayTest, NothingBeforeInitialiseOrWithoutARecord)
{
    CNavDisplay fresh{tables};
    fresh.SetUnitIndex(2);
    fresh.Draw(Record(), &rec);
    EXPECT_FALSE(fresh.IsInitialised());
    nd.Draw(nullptr, &rec);
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(NavDisplayTest, UnpoweredDrawsOnlyTheBlackArea)
{
    SetHeader(0xFB, 1, 2); // every bit but the unit's own
    nd.Draw(Record(), &rec);
    ASSERT_EQ(rec.Of(DcOp::FillRect).size(), 1u);
    // The fill covers the area plus the two-pixel margin: 100 - 2, 200 - 2, 500 + 2, 600 + 2.
    EXPECT_EQ(rec.Of(DcOp::FillRect)[0]->rect, (DcRect{98, 198, 502, 602}));
    EXPECT_EQ(rec.Of(DcOp::FillRect)[0]->brush.colour, kBlack);
    EXPECT_TRUE(rec.Texts().empty());
    EXPECT_TRUE(rec.Of(DcOp::LineTo).empty());
    EXPECT_EQ(nd.GetModeChangeCounter(), 0); // the counter only runs while a page is drawn
}

// A powered unit without fresh data draws a single green diagonal instead of its page. Unlike
// CEwd, where either update flag is enough, the ND looks only at the one in the record.
TEST_F(NavDisplayTest, UpdateFlagClearDrawsOnlyTheNoDataMark)
{
    SetHeader(kCaptainNdPower, 0, 2);
    // This status would bring up the HDG flag on a drawn page, so the empty text list below shows
    // that the flag is held back too.
    Nd(0).Set(NdRecord::kHeadingStatus, 1);
    nd.SetUpdateFlag(1); // the unit's own flag is not consulted
    nd.Draw(Record(), &rec);
    EXPECT_TRUE(rec.Texts().empty());
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 1u);
    // The mark runs from bottom left to top right, ten pixels inside the area: 100 + 10 and 600 -
    // 10, up to 500 - 10 and 200 + 10.
    EXPECT_EQ(lines[0].from, (DcPoint{110, 590}));
    EXPECT_EQ(lines[0].to, (DcPoint{490, 210}));
    EXPECT_EQ(lines[0].pen.colour, kGreen);
    EXPECT_EQ(nd.GetModeChangeCounter(), 0);

    // The first draw with data counts as a mode change.
    Nd(0).Set(NdRecord::kUpdateFlag, static_cast<unsigned char>(1));
    EXPECT_TRUE(DrawShows("MODE CHANGE"));
}

// A change sets the counter to 20 and each page draw takes one off, the draw that finds the change
// included. After n draws it stands at 20 - n and the text shows while that is above zero, so the
// 19th draw is the last to show it and the 20th leaves 0.
TEST_F(NavDisplayTest, ModeChangeShowsForNineteenDrawsAndRestarts)
{
    // The detector starts at -1: the first draw is a change.
    EXPECT_EQ(ShowsFor("MODE CHANGE", 40), 19);
    EXPECT_EQ(nd.GetMode(), 2);

    Nd(0).Set(NdRecord::kMode, 3);
    EXPECT_EQ(ShowsFor("MODE CHANGE", 30), 19);

    // A change back within the count starts it again at 20.
    Nd(0).Set(NdRecord::kMode, 2);
    EXPECT_EQ(ShowsFor("MODE CHANGE", 5), 5);
    Nd(0).Set(NdRecord::kMode, 3);
    // Writing the new mode to the record changes nothing by itself. The counter still holds 20 - 5
    // from the previous five draws, and the next draw is the one that notices mode 3 and restarts
    // it.
    EXPECT_EQ(nd.GetModeChangeCounter(), 15);
    EXPECT_EQ(ShowsFor("MODE CHANGE", 30), 19);
    EXPECT_EQ(nd.GetModeChangeCounter(), 0);

    // The text is message line 1's, green; on the rose, while the new
    // page's "RANGE CHANGE" shows over that line, just below it.
    Nd(0).Set(NdRecord::kMode, 4);
    ASSERT_TRUE(DrawShows("MODE CHANGE"));
    const auto t = Find(TextsOf(rec), "MODE CHANGE");
    const auto range = Find(TextsOf(rec), "RANGE CHANGE");
    ASSERT_TRUE(t);
    ASSERT_TRUE(range);
    EXPECT_EQ(t->at, (DcPoint{nd.GetMessageLine1().GetTitlePoint().x,
                              range->at.y + ctx.TextHeight(SdTitle::kTitleFont, "RANGE CHANGE")}));
    EXPECT_EQ(t->colour, kGreen);
    // Back to the ARC page, whose range change ran out long ago: on its line.
    Nd(0).Set(NdRecord::kMode, 3);
    ASSERT_TRUE(DrawShows("MODE CHANGE"));
    // Without this check the position below could pass or fail for the wrong reason, since a
    // visible RANGE CHANGE pushes the mode text down.
    ASSERT_FALSE(Find(TextsOf(rec), "RANGE CHANGE"));
    EXPECT_EQ(Find(TextsOf(rec), "MODE CHANGE")->at, nd.GetMessageLine1().GetTitlePoint());
}

// The counter measures page draws, not calls or time. Five draws take it from 20 to 15, ten
// unpowered draws leave it there, and once powered again the text shows for the 14 draws that
// leave 14 down to 1.
TEST_F(NavDisplayTest, ModeChangeCountsOnlyTheUnitsOwnDraws)
{
    EXPECT_EQ(ShowsFor("MODE CHANGE", 5), 5);
    SetHeader(0, 1, 5); // unpowered: the change waits for the next page draw
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(DrawShows("MODE CHANGE"));
    }
    EXPECT_EQ(nd.GetModeChangeCounter(), 15);
    // Mode 2 is the last mode that was drawn, so the mode 5 held during the outage goes unnoticed
    // and the count resumes. A restart would have shown 19 draws instead of 14.
    SetHeader(kCaptainNdPower, 1, 2);
    EXPECT_EQ(ShowsFor("MODE CHANGE", 30), 14);
}

// -1 is also the detector's starting value, so a first draw in that mode compares equal and starts
// no count.
TEST_F(NavDisplayTest, FirstModeMinusOneIsNoChange)
{
    SetHeader(kCaptainNdPower, 1, -1);
    EXPECT_EQ(ShowsFor("MODE CHANGE", 3), 0);
}

// The message follows the flag of the page being shown, and the pages fall into two groups: VOR
// and ILS keep a flag set from outside, while ARC, NAV and PLAN overwrite theirs on each draw.
// Each group is therefore tested in its own way.
TEST_F(NavDisplayTest, MapPartiallyDisplayedWhileTheCurrentPagesFlagIsSet)
{
    // The ROSE VOR and ROSE ILS pages keep the flag they are given.
    const int modes[] = {1, 2, 3, 4, 5};
    for (int mode : {1, 2}) {
        for (int other : modes) {
            ASSERT_NE(nd.GetPage(other), nullptr);
            // The other pages' flags are set and the current one is cleared, so a unit that looked
            // at the wrong page, or at all of them, would show the message here.
            nd.GetPage(other)->SetPartialFlag(other == mode ? 0 : 1);
        }
        Nd(0).Set(NdRecord::kMode, mode);
        EXPECT_FALSE(DrawShows("MAP PARTIALLY DISPLAYED")) << "only other pages' flags set, mode " << mode;
        nd.GetPage(mode)->SetPartialFlag(1);
        EXPECT_TRUE(DrawShows("MAP PARTIALLY DISPLAYED")) << mode;
        const auto t = Find(TextsOf(rec), "MAP PARTIALLY DISPLAYED");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->colour, kAmber);
        EXPECT_EQ(t->at, nd.GetMessageLine2().GetTitlePoint());
    }

    // The ARC, ROSE NAV and PLAN pages take theirs from their map each draw:
    // set while it labels more than 100 fixes.
    std::vector<map_test::Station> fixes;
    // Lays out 150 fixes, more than the 100 limit, as ten rows of fifteen. i / 15 is meant to be
    // an integer division giving the row: latitudes run from 45.00 to 45.09 and longitudes from
    // 6.93 to 7.07, all close around the map position set below.
    for (int i = 0; i < 150; ++i) {
        fixes.push_back({"F" + std::to_string(i), 45.0 + 0.01 * (i / 15), 7.0 + 0.01 * (i % 15 - 7)});
    }
    map_test::Databases db({}, fixes, {}, {});
    ASSERT_TRUE(db.Ok());
    Nd(0)
        .Set<double>(NdRecord::kMapLatitude, 45.0)
        .Set<double>(NdRecord::kMapLongitude, 7.0)
        .Set<std::uint16_t>(NdRecord::kMapRange, 40);
    FmBlock(0)[NdFmBlock::kMapValid] = 1;
    for (int mode : {3, 4, 5}) {
        for (int other : modes) {
            // The flags start out the wrong way round: the current page's is set although no fixes
            // are shown. Finding it at 0 after the draw proves that the page wrote it afresh from
            // its map.
            nd.GetPage(other)->SetPartialFlag(other == mode ? 1 : 0);
        }
        Nd(0).Set(NdRecord::kMode, mode);
        Nd(0).Set<unsigned char>(NdRecord::kWaypointOption, 0);
        EXPECT_FALSE(DrawShows("MAP PARTIALLY DISPLAYED")) << "fixes not shown, mode " << mode;
        EXPECT_EQ(nd.GetPage(mode)->IsPartialFlagSet(), 0) << mode;
        // Switching the waypoint option on is the only change since the last draw, so it alone
        // takes the labelled fixes over the limit.
        Nd(0).Set<unsigned char>(NdRecord::kWaypointOption, 1);
        EXPECT_TRUE(DrawShows("MAP PARTIALLY DISPLAYED")) << mode;
        EXPECT_EQ(nd.GetPage(mode)->IsPartialFlagSet(), 1) << mode;
        const auto t = Find(TextsOf(rec), "MAP PARTIALLY DISPLAYED");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->colour, kAmber);
        EXPECT_EQ(t->at, nd.GetMessageLine2().GetTitlePoint());
    }
    Nd(0).Set<unsigned char>(NdRecord::kWaypointOption, 0);

    // Every other mode counts as not set, whatever the pages hold.
    for (int other : modes) {
        nd.GetPage(other)->SetPartialFlag(1);
    }
    // These modes have no page, so GetPage must answer null for them. The values just outside 1 to
    // 5 and the extremes of int check that the mode is range-tested before it selects a page; 32
    // is the engine display, a valid mode without a page.
    for (int mode : {0, 6, 7, 32, -1, INT_MIN, INT_MAX}) {
        Nd(0).Set(NdRecord::kMode, mode);
        EXPECT_FALSE(DrawShows("MAP PARTIALLY DISPLAYED")) << mode;
        EXPECT_EQ(nd.GetPage(mode), nullptr);
    }
}

// Mode 7 has no page of its own, which leaves just the parts common to the modes and makes their
// positions and colours easy to pick out.
TEST_F(NavDisplayTest, ModeSevenStillDrawsTimeBoxMessagesAndHeadingFlag)
{
    SetHeader(kCaptainNdPower, 1, 7);
    // The block holds four digits without a separator; the unit puts the colon in when it draws.
    std::memcpy(FmBlock(0) + NdFmBlock::kTime, "1234", 4);
    Nd(0).Set(NdRecord::kHeadingStatus, 5);
    rec.Clear();
    nd.Draw(Record(), &rec);
    const auto texts = TextsOf(rec);

    const auto time = Find(texts, "12:34");
    ASSERT_TRUE(time) << rec.Dump();
    // The text starts two pixels in from the time box's left edge at 115 and level with its top at
    // 505.
    EXPECT_EQ(time->at, (DcPoint{117, 505}));
    EXPECT_EQ(time->colour, kGreen);
    EXPECT_EQ(time->background, kGrey);

    EXPECT_TRUE(Find(texts, "MODE CHANGE"));

    const auto hdg = Find(texts, "HDG");
    ASSERT_TRUE(hdg);
    EXPECT_EQ(hdg->colour, kRed);
    EXPECT_EQ(hdg->background, kBlack);
    EXPECT_EQ(hdg->at.y, 300);
    // HDG is centred on the heading flag point: half the text's width is taken from x 300, while y
    // 300 is the top of the text.
    EXPECT_EQ(hdg->at.x, 300 - ctx.TextWidth(kFontEcam, "HDG") / 2);

    Nd(0).Set(NdRecord::kHeadingStatus, 0);
    EXPECT_FALSE(DrawShows("HDG"));
}

// Mode 32 draws the E/WD engine display from the E/WD record on the ND's own area.
TEST_F(NavDisplayTest, ModeThirtyTwoDrawsTheEngineDisplay)
{
    GenericSimBuilder(*block).Ewd().Set<int>(EwdEngineRecord::kEngineType, 0).SetWithStatus(
        EwdEngineRecord::kFuelOnBoard, 41200.0f, 0);
    // Draw is handed only the ND record, so the engine display has to reach the E/WD record
    // through the block registered here.
    CBaseDisplayHead::SetGenericSim(block.get());
    SetHeader(kCaptainNdPower, 1, CNavDisplay::kModeEngineDisplay);
    EXPECT_TRUE(DrawShows("FOB :"));
    const auto texts = TextsOf(rec);
    const auto fob = Find(texts, "FOB :");
    ASSERT_TRUE(fob);
    // [10] and [510] at the unit's scale 0.5 from its corner (100, 200).
    EXPECT_EQ(fob->at, (DcPoint{105, 455}));
    EXPECT_TRUE(Find(texts, "41200"));
    EXPECT_TRUE(nd.GetEngineDisplay().IsLaidOut());

    SetHeader(kCaptainNdPower, 1, CNavDisplay::kModeArc);
    EXPECT_FALSE(DrawShows("FOB :"));
}

// Two sources meet in one draw: power, update flag and mode come from the record passed in, here
// the captain's, while the time comes from the block of the unit's own side. The captain's 0000
// would show as 00:00 if the sides were mixed up.
TEST_F(NavDisplayTest, TimeBoxReadsTheUnitsSideBounded)
{
    CNavDisplay fo{tables};
    fo.SetUnitIndex(3);
    UnitInitRecord r = Init(1, 100, 200, 500, 600, 0.5, &ctx);
    fo.Initialise(r);
    // Index 3 reads bit 3, hence 0x08, although the header is written to side 0, whose record is
    // the one passed to Draw.
    SetHeader(0x08, 1, 2);
    std::memcpy(FmBlock(0) + NdFmBlock::kTime, "0000", 4);
    std::memcpy(FmBlock(1) + NdFmBlock::kTime, "2359", 4);
    rec.Clear();
    fo.Draw(Record(), &rec); // the argument's header, the side's block
    EXPECT_TRUE(Drew(rec, "23:59")) << rec.Dump();

    // No terminator in the block: still five characters.
    std::memset(FmBlock(1) + NdFmBlock::kTime, 0x7F, 20);
    rec.Clear();
    fo.Draw(Record(), &rec);
    EXPECT_TRUE(Drew(rec, "\x7F\x7F:\x7F\x7F"));

    // A NUL among them ends the text there.
    FmBlock(1)[NdFmBlock::kTime + 1] = 0;
    rec.Clear();
    fo.Draw(Record(), &rec);
    EXPECT_TRUE(Drew(rec, "\x7F"));
}

// The outage is counted in unpowered draws. After 201 of them the next 100 powered draws show the
// self-test text and nothing else; the page follows on draw 101. No page has been drawn before
// that, so its first draw still counts as a mode change.
TEST_F(NavDisplayTest, SelfTestAfterLongOutageThenThePage)
{
    SetHeader(0, 1, 2);
    for (int i = 0; i < 201; ++i) {
        nd.Draw(Record(), &rec);
    }
    SetHeader(kCaptainNdPower, 1, 2);
    for (int i = 0; i < 100; ++i) {
        rec.Clear();
        nd.Draw(Record(), &rec);
        ASSERT_EQ(rec.Texts(), (std::vector<std::string>{"SELF TEST IN PROGRESS"})) << i;
    }
    rec.Clear();
    nd.Draw(Record(), &rec);
    EXPECT_FALSE(Drew(rec, "SELF TEST IN PROGRESS"));
    EXPECT_TRUE(Drew(rec, "MODE CHANGE"));
}

// Apart from the width, the test asks only that setup and drawing finish on geometry whose plain
// int arithmetic would overflow, and on scales that are huge, negative, infinite or not a number.
TEST_F(NavDisplayTest, ExtremeInitialisationValuesSaturate)
{
    struct Case {
        int left, top, right, bottom;
        double scale;
    } cases[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1e300},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, -1e300},
        {0, 0, 370, 370, NAN},
        {0, 0, 370, 370, INFINITY},
    };
    for (const Case& c : cases) {
        for (bool own : {false, true}) {
            CNavDisplay unit{tables};
            // The index has to match the power bit set in SetUp, or each draw would stop at the
            // black area and leave the pages untried.
            unit.SetUnitIndex(2);
            UnitInitRecord r = Init(0, c.left, c.top, c.right, c.bottom, c.scale, own ? nullptr : &ctx);
            unit.Initialise(r);
            unit.SelectBitmap(131);
            const long long width = static_cast<long long>(c.right) - c.left;
            // The expected width is computed in long long and then limited: INT_MAX - INT_MIN is
            // 4294967295 and becomes INT_MAX, the reverse becomes INT_MIN, and the ordinary area
            // gives 370.
            EXPECT_EQ(unit.GetWidth(), width > INT_MAX ? INT_MAX : (width < INT_MIN ? INT_MIN : width));
            Image picture(50, 50);
            CairoDeviceContext target(&picture);
            // Every page on that geometry.
            for (int mode = 1; mode <= 5; ++mode) {
                Nd(0).Set(NdRecord::kMode, mode);
                for (int i = 0; i < 3; ++i) {
                    unit.Draw(Record(), own ? static_cast<DeviceContext*>(&target) : &rec);
                }
            }
        }
    }
}

// An id without a registered picture gives a black canvas of the standard size, and a registered
// one gives that picture at its own size. The memory context has to follow each change, because
// the unit draws through it.
TEST_F(NavDisplayTest, BitmapFromTheResourceOrABlankCanvas)
{
    CNavDisplay unit{tables};
    unit.SelectBitmap(131);
    EXPECT_EQ(unit.GetBitmap().Width(), CNavDisplay::kCanvasSize);
    EXPECT_EQ(unit.GetBitmap().Height(), CNavDisplay::kCanvasSize);
    EXPECT_EQ(unit.GetMemoryDC()->GetImage(), &unit.GetBitmap());
    EXPECT_EQ(unit.GetMemoryDC()->GetPixel(749, 749), kBlack);

    Image small(20, 10);
    small.Fill(0x00FF00);
    QnBitMap::RegisterResource(931, small);
    unit.SelectBitmap(931);
    EXPECT_EQ(unit.GetBitmap().Width(), 20);
    EXPECT_EQ(unit.GetMemoryDC()->GetImage(), &unit.GetBitmap());
    EXPECT_EQ(unit.GetMemoryDC()->GetPixel(19, 9), kGreen);
    // The registry is reached through the class and not through this unit, so the picture is
    // removed here to keep it from turning up in later tests.
    QnBitMap::ClearResources();
}

// The unit on its own context, drawing into its own picture and copying the
// area into a main picture at (100, 150).
class OwnContextTest : public NdBlockTest {
protected:
    // Mode 7 has no page, so a red pixel can be put down to the heading flag. The main picture
    // starts white so that the copied black area, and anything drawn outside it, stands out.
    void SetUp() override
    {
        NdBlockTest::SetUp();
        nd.SetUnitIndex(2);
        UnitInitRecord r = Init(0, 100, 150, 470, 520, 0.4625, nullptr);
        nd.Initialise(r);
        nd.SelectBitmap(131);
        main.Fill(0xFFFFFF);
        Nd(0).Set(NdRecord::kPowerBits, kCaptainNdPower);
        Nd(0).Set(NdRecord::kUpdateFlag, static_cast<unsigned char>(1));
        Nd(0).Set(NdRecord::kMode, 7);
    }

    // Looks through a square of 2 x reach + 1 pixels a side, 25 for a reach of 12. The loose
    // limits on red, green and blue also accept glyph edges that are blended with the black
    // background.
    bool RedNear(DcPoint p, int reach) const
    {
        for (int y = p.y - reach; y <= p.y + reach; ++y) {
            for (int x = p.x - reach; x <= p.x + reach; ++x) {
                const COLORREF c = target.GetPixel(x, y);
                if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) {
                    return true;
                }
            }
        }
        return false;
    }

    CNavDisplay nd{tables};
    Image main{600, 700};
    // Declared after main because it takes main's address; members are destroyed in reverse order,
    // so the picture outlives the context drawing on it.
    CairoDeviceContext target{&main};
};

TEST_F(OwnContextTest, FinishedAreaIsCopiedToTheUnitsPlace)
{
    // Records the calls and passes them on to target, so the same draw can be checked both as a
    // call and as pixels.
    RecordingDeviceContext copies(&target);
    nd.Draw(Record(), &copies);
    const auto blits = copies.Of(DcOp::BitBlt);
    // The copy is the only call that reaches the main picture; the clear, the texts and the lines
    // all went to the unit's own picture.
    ASSERT_EQ(copies.Records().size(), 1u);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->rect, (DcRect{100, 150, 470, 520}));
    // The second point is the copy's source corner. It is (0, 0) because the unit draws from the
    // corner of its own picture, whatever its place in the main one.
    EXPECT_EQ(blits[0]->points.at(1), (DcPoint{0, 0}));
    EXPECT_EQ(blits[0]->sourceContext, nd.GetMemoryDC());
    EXPECT_EQ(blits[0]->rop, Rop::SrcCopy);

    // Black inside the area, the main picture untouched around it.
    EXPECT_EQ(target.GetPixel(99, 150), kWhite);
    EXPECT_EQ(target.GetPixel(100, 149), kWhite);
    EXPECT_EQ(target.GetPixel(100, 150), kBlack);
    // Right and bottom are exclusive: 100 + 370 = 470 and 150 + 370 = 520, so (469, 519) is the
    // last copied pixel.
    EXPECT_EQ(target.GetPixel(469, 519), kBlack);
    EXPECT_EQ(target.GetPixel(470, 519), kWhite);
    EXPECT_EQ(target.GetPixel(469, 520), kWhite);
}

TEST_F(OwnContextTest, PageTextsArriveInTheMainPicture)
{
    Nd(0).Set(NdRecord::kHeadingStatus, 1);
    nd.Draw(Record(), &target);
    const DcPoint flag = nd.GetHeadingFlagPoint();
    // Half and a quarter of 370, cut to whole pixels: 185, and 92 from 92.5.
    EXPECT_EQ(flag, (DcPoint{185, 92}));
    // The flag point is the top of the text, so the search aims six pixels lower, into the
    // letters. With the unit's corner added its centre is (285, 248).
    EXPECT_TRUE(RedNear({100 + flag.x, 150 + flag.y + 6}, 12));
    // Nothing red where the heading flag would be in the unit's own
    // coordinates: the picture is moved to the unit's place.
    EXPECT_FALSE(RedNear({flag.x, flag.y + 6}, 12));

    Nd(0).Set(NdRecord::kHeadingStatus, 0);
    main.Fill(0xFFFFFF);
    nd.Draw(Record(), &target);
    EXPECT_FALSE(RedNear({100 + flag.x, 150 + flag.y + 6}, 12));
}

// The copy takes place on each draw, whatever the unit had to show, so an unpowered unit blackens
// its place and does not leave the last page standing.
TEST_F(OwnContextTest, UnpoweredAndSelfTestStillCopy)
{
    // Drawn text from a powered draw is cleared by an unpowered one.
    Nd(0).Set(NdRecord::kHeadingStatus, 1);
    nd.Draw(Record(), &target);
    const DcPoint flag = nd.GetHeadingFlagPoint();
    ASSERT_TRUE(RedNear({100 + flag.x, 150 + flag.y + 6}, 12));

    Nd(0).Set(NdRecord::kPowerBits, static_cast<unsigned char>(0));
    RecordingDeviceContext inside(nd.GetMemoryDC());
    // Puts a recorder between the unit's context and its picture: drawing still lands in the
    // picture, and the texts can now be read back as well.
    nd.GetContext()->SetDCOnly(&inside);
    // 250 unpowered draws are more than the 201 that SelfTestAfterLongOutageThenThePage uses, so
    // the first powered draw below starts the self-test.
    for (int i = 0; i < 250; ++i) {
        // Painted white again on each turn, so a black corner afterwards must come from this
        // draw's copy and not from an earlier one.
        main.Fill(0xFFFFFF);
        inside.Clear();
        nd.Draw(Record(), &target);
        ASSERT_TRUE(inside.Texts().empty());
        ASSERT_EQ(target.GetPixel(100, 150), kBlack) << i;
    }
    EXPECT_FALSE(RedNear({100 + flag.x, 150 + flag.y + 6}, 12));

    // Back on: the self-test text in the unit's picture, copied over.
    Nd(0).Set(NdRecord::kPowerBits, kCaptainNdPower);
    inside.Clear();
    nd.Draw(Record(), &target);
    EXPECT_EQ(inside.Texts(), (std::vector<std::string>{"SELF TEST IN PROGRESS"}));
    EXPECT_EQ(inside.Of(DcOp::TextOut).at(0)->points.at(0), nd.GetSelfTestPosition());
    EXPECT_EQ(target.GetPixel(100, 150), kBlack);
    // The recorder is a local object while the context belongs to the fixture's unit, so the
    // context gets its own memory context back before the recorder is destroyed.
    nd.GetContext()->SetDCOnly(nd.GetMemoryDC());
}

// Without a target the unit still draws its page into its own picture and only the copy is left
// out. RedNear reads the main picture, so the unit's picture is searched here by hand, in its own
// coordinates.
TEST_F(OwnContextTest, NullTargetDrawsOnlyTheUnitsPicture)
{
    Nd(0).Set(NdRecord::kHeadingStatus, 1);
    nd.Draw(Record(), nullptr);
    EXPECT_EQ(target.GetPixel(100, 150), kWhite);
    const DcPoint flag = nd.GetHeadingFlagPoint();
    bool red = false;
    for (int y = flag.y; y <= flag.y + 20 && !red; ++y) {
        for (int x = flag.x - 12; x <= flag.x + 12; ++x) {
            const COLORREF c = nd.GetMemoryDC()->GetPixel(x, y);
            red = red || (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60);
        }
    }
    EXPECT_TRUE(red);
}

// The header and the page take their data from different places. Power, update flag and mode come
// from the record passed to Draw, while the pages use the unit's side fixed at Initialise.
TEST_F(NavDisplayTest, MapModesDrawTheirPageFromTheSidesOwnRecord)
{
    // The first officer's unit, handed the captain's record: the header is
    // the argument's, the page draws from side 1's record and centre id.
    auto fo = std::make_unique<CNavDisplay>(tables);
    fo->SetUnitIndex(3);
    UnitInitRecord r = Init(1, 100, 200, 500, 600, 0.5, &ctx);
    fo->Initialise(r);
    EXPECT_EQ(fo->GetNavPage().GetMap().GetSide(), 1);
    EXPECT_EQ(fo->GetArchPage().GetMap().GetSide(), 1);
    EXPECT_EQ(fo->GetPlanPage().GetMap().GetSide(), 1);
    map_test::StreamRoute(block.get(), fo->GetPlanPage().GetMap(),
                          {map_test::Waypoint(FIRST_WAYPOINT, "FIRST", 45.0, 7.0),
                           map_test::Waypoint(STANDARD_WAYPOINT, "NEXT", 45.1, 7.0),
                           map_test::Waypoint(STANDARD_WAYPOINT, "THIRD", 45.2, 7.1)},
                          3);
    Nd(1).Set<double>(NdRecord::kMapLatitude, 44.0).Set<double>(NdRecord::kMapLongitude, 6.0);
    Nd(1).Set<std::uint16_t>(NdRecord::kMapRange, 40);
    // The centre ids are shorts stored one after the other, the captain's first, so the first
    // officer's is two bytes further on. His 102 leads to the route's third waypoint at latitude
    // 45.2, which the centre check below relies on.
    GenericSimBuilder(*block).Set<short>(kGsPlanCentreWaypoint, 101).Set<short>(kGsPlanCentreWaypoint + 2, 102);
    struct Case {
        int mode;
        const char* text; // drawn by that page only
    } cases[] = {{3, "01"}, {4, "18"}, {5, "N"}};
    for (const Case& c : cases) {
        SetHeader(0x08, 1, c.mode);
        for (int draw = 0; draw < 2; ++draw) {
            // Cleared before both draws, so the texts checked below come from the second one
            // alone.
            rec.Clear();
            fo->Draw(Record(0), &rec);
        }
        EXPECT_TRUE(Drew(rec, c.text)) << c.mode;
        for (const Case& other : cases) {
            if (other.mode != c.mode) {
                EXPECT_FALSE(Drew(rec, other.text)) << c.mode << " " << other.text;
            }
        }
    }
    EXPECT_TRUE(fo->GetPlanPage().IsCentredOnWaypoint());
    // Compared in float precision because 45.2 has no exact binary value. The 44.0 in the next two
    // checks has one and can be compared exactly; it was written to side 1 only, which shows whose
    // record the pages used.
    EXPECT_FLOAT_EQ(static_cast<float>(fo->GetPlanPage().GetCentreLatitude()), 45.2f);
    EXPECT_EQ(fo->GetArchPage().GetMapRecord().latitude, 44.0);
    EXPECT_EQ(fo->GetNavPage().GetMapRecord().latitude, 44.0);
}

TEST_F(NavDisplayTest, TrackerAndTerrainBitmapsReachTheMapPages)
{
    // A direct-to: the tracker starts the first leg at the record's aircraft.
    GenericSimBuilder(*block).Set<unsigned char>(kGsNdCommonBlock + NdCommonBlock::kDirectTo, 1);
    Nd(0).Set<double>(NdRecord::kMapLatitude, 44.5).Set<double>(NdRecord::kMapLongitude, 6.5);
    nd.TrackActiveWaypoint(Record(0));
    // 44.5 and 6.5 are exact in float, so the position read back from the waypoint can be compared
    // without a tolerance.
    EXPECT_EQ(nd.GetNavPage().GetMap().GetTrackerCurrent().FloatAt(HsiWaypoint::kLatitude), 44.5f);
    EXPECT_EQ(nd.GetNavPage().GetMap().GetTrackerCurrent().FloatAt(HsiWaypoint::kLongitude), 6.5f);
    nd.GetNavPage().GetMap().ResetRouteTracker();

    TerrainBitmapSet set;
    // A null set switches the terrain picture off on both map pages, and a real one switches it on
    // again. The unit passes either on to each page, so both pages are checked after each step.
    nd.SetTerrainData(nullptr);
    EXPECT_TRUE(nd.GetNavPage().GetMap().GetTerrainPicture().IsDisabled());
    EXPECT_TRUE(nd.GetArchPage().GetMap().GetTerrainPicture().IsDisabled());
    nd.SetTerrainDataEx(&set, 1);
    EXPECT_FALSE(nd.GetNavPage().GetMap().GetTerrainPicture().IsDisabled());
    EXPECT_FALSE(nd.GetArchPage().GetMap().GetTerrainPicture().IsDisabled());
    // Taken away once more so that the enabled state below is due to SetTerrainData and is not
    // left over from SetTerrainDataEx.
    nd.SetTerrainData(nullptr);
    nd.SetTerrainData(&set);
    EXPECT_FALSE(nd.GetNavPage().GetMap().GetTerrainPicture().IsDisabled());
    EXPECT_FALSE(nd.GetArchPage().GetMap().GetTerrainPicture().IsDisabled());
}

namespace {

// The first draw in PLAN is both a mode change and a range change, so the two messages compete for
// the same line. The test checks their recorded boxes instead of fixed positions.
TEST_F(NavDisplayTest, PlanRangeAndModeChangeTextsDoNotMeet)
{
    // Switching to PLAN and to 160 NM at once shows both messages.
    SetHeader(kCaptainNdPower, 1, 5);
    Nd(0).Set<std::uint16_t>(NdRecord::kMapRange, 160);
    rec.Clear();
    nd.Draw(Record(), &rec);
    const DcRecord* range = nullptr;
    const DcRecord* mode = nullptr;
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        range = t->text == "RANGE CHANGE" ? t : range;
        mode = t->text == "MODE CHANGE" ? t : mode;
    }
    ASSERT_TRUE(range && mode);
    auto box = [](const DcRecord* t) {
        const DcPoint p = t->points.at(0);
        // The box is built from the recorded top-left corner and the text's measured extent, so it
        // follows the font in use.
        return DcRect{p.x, p.y, p.x + t->extent.cx, p.y + t->extent.cy};
    };
    const DcRect a = box(range);
    const DcRect b = box(mode);
    // Two boxes overlap only if they do so both horizontally and vertically. The comparisons are
    // strict, so boxes that merely share an edge count as apart, which is just how the next line
    // expects them to lie.
    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
    EXPECT_EQ(b.top, a.bottom); // moved no further than it must
    EXPECT_EQ(mode->points.at(0).x, nd.GetMessageLine1().GetTitlePoint().x);
    EXPECT_EQ(mode->textColour, kGreen);
}

} // namespace
