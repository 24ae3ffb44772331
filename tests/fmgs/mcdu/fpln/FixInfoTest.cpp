// FIX INFO over the test navaids (ONE single, DUP twice, ABC seven times)
// and a plan AAAA-BBBB-CCCC-DDDD; the route manager's background answers
// are written into the record as the searches would.
#include "fmgs/mcdu/fpln/FixInfo.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"

#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "foundation/BlockAccess.h"
#include "navdb/Terrain.h"
#include "shm/NdExtraRecord.h"

namespace {

using namespace McduKey;

// Passed to Update both as the page to run and as the page expected back, so a key that led off
// FIX INFO would fail the check in Frame.
constexpr int kId = McduPageId::kFixInfo;

// The links are built from *route in the member initialisers, before SetUp runs, so the base
// fixture must already own a route manager when it is constructed.
struct FixInfoTest : FplnFixture {
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CFixInfoPage fixInfo;

    void SetUp() override
    {
        FplnFixture::SetUp();
        // AAAA takes slot 0 and BBBB slot 1. ONE, at 45.5 / 0.5, lies beside this first leg, so
        // the tests that insert a point on the leg look for it in slot 1.
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}, {"CCCC", 47.0, 1.0}, {"DDDD", 48.0, 1.0}});
        const McduPageLinks links{0,          0,          fmc.get(), &NavAids(), &route->GetAirportManager(),
                                  reinterpret_cast<CRunwayManager*>(0x20), &routeLink, &perfLink};
        ASSERT_TRUE(fixInfo.Initialise(shm.get(), links));
        fixInfo.SetPlanManagers(route.get(), nullptr);
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    }

    // The previous page is set after the update, so the first Frame after SetUp counts as arriving
    // from the F-PLN and later ones as staying on FIX INFO. Setting another previous page between
    // frames imitates leaving and coming back.
    void Frame(int key, const char* text = "")
    {
        EXPECT_EQ(fixInfo.Update(key, text, kId), kId);
        CMcduBasePage::SetPreviousPage(kId);
    }
    // The second frame has neither key nor text, so checks made after Press read the display and
    // records as they stand once the key is up.
    void Press(int key, const char* text = "")
    {
        Frame(key, text);
        Frame(kNoKey);
    }
    FixInfoFields Fix(int page = 0) const { return LoadFixInfo(fmc->fixInfoRecords[page]); }
    // Loads the whole record, applies the edit and stores it again, so fields the edit leaves
    // alone keep what the page wrote.
    template <class Edit>
    void EditFix(Edit edit, int page = 0)
    {
        FixInfoFields f = Fix(page);
        edit(f);
        StoreFixInfo(fmc->fixInfoRecords[page], f);
    }
    int ShownFlag(int record) const
    {
        return fmc->symbolRecords[record][NdExtraRecord::kPayload + ExtraLinePayload::kShown];
    }
    // The background radial search's answer: the point 10 km along the leg
    // from the plan's first waypoint.
    void AnswerRadial(int n, int state = kFixInfoFound)
    {
        // Call this after the radial has been entered and run a frame afterwards, since the page
        // takes up the answer only in its own update. The leg is named by the unique id of its
        // first waypoint, not by its slot.
        EditFix([&](FixInfoFields& f) {
            f.radialStates[n] = state;
            f.intersections[n] = FixInfoPoint{45.05, 0.05};
            f.radials[n].legStartId = route->GetUniqueIdAtSlot(0);
            f.radials[n].legDistance = 10000.0;
        });
    }
};

TEST_F(FixInfoTest, EmptyPageShowsBoxesAndThePageArrow)
{
    Frame(kNoKey);
    EXPECT_EQ(Title(), "    FIX INFO     1/2   } ");
    EXPECT_EQ(Label(0).substr(0, 8), " REF FIX");
    EXPECT_EQ(Data(0).substr(0, 7), "@@@@@@@");
    EXPECT_EQ(Label(1).substr(0, 7), "       ");
    Press(kNextPage);
    EXPECT_EQ(Title(), "    FIX INFO     2/2   { ");
    // Coming back from another page shows 1/2 again.
    CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    Frame(kNoKey);
    // The page number is compared through the page id constants: page 1/2 is the one that equals
    // kAcStatus.
    EXPECT_EQ(fixInfo.GetCurrentPage(), McduPageId::kAcStatus);
}

TEST_F(FixInfoTest, SingleIdentBecomesTheFixAndAsksForTheAbeamPoint)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    const FixInfoFields f = Fix();
    EXPECT_EQ(f.valid, 1);
    EXPECT_STREQ(f.ident, "ONE");
    EXPECT_EQ(f.fixIndex, IndexOf("ONE"));
    EXPECT_DOUBLE_EQ(f.latitude, 45.5);
    EXPECT_EQ(f.abeamState, kFixInfoRequested);
    // Until a search answers, the abeam point holds -99.0, which lies outside the latitude range
    // of -90 to 90 and so cannot pass for a position.
    EXPECT_DOUBLE_EQ(f.abeamPoint.latitude, -99.0);
    EXPECT_EQ(fmc->symbolRecords[1][NdExtraRecord::kKind], 1);
    EXPECT_EQ(Data(0).substr(0, 3), "ONE");
    EXPECT_EQ(Label(1), " RADIAL   UTC  DTG  ALT  ");
    EXPECT_EQ(Label(4).substr(0, 6), " ABEAM");
    EXPECT_EQ(Data(4), " 090     ---- ---- ----  ");
    EXPECT_EQ(Data(1).substr(0, 5), " [  ]");
}

TEST_F(FixInfoTest, UnknownIdentLeavesTheFixAsItWas)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    Press(kL1, "XYZ");
    EXPECT_EQ(Posted(), "XYZ NOT IN DATA BASE");
    EXPECT_STREQ(Fix().ident, "ONE");
    EXPECT_EQ(Fix().fixIndex, IndexOf("ONE"));
}

TEST_F(FixInfoTest, DuplicateNamesPickOrReturn)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    Press(kL1, "DUP");
    EXPECT_TRUE(fixInfo.IsChoicePending());
    EXPECT_EQ(Title().substr(5, 15), "DUPLICATE NAMES");
    // RETURN: nothing changes.
    Press(kL6);
    EXPECT_FALSE(fixInfo.IsChoicePending());
    EXPECT_STREQ(Fix().ident, "ONE");
    EXPECT_EQ(Fix().fixIndex, IndexOf("ONE"));
    // A pick sets the fix and the page comes back.
    Press(kL1, "DUP");
    Press(kL2);
    EXPECT_FALSE(fixInfo.IsChoicePending());
    EXPECT_STREQ(Fix().ident, "DUP");
    // Either DUP record satisfies the check, so this test does not depend on the order in which
    // the choices are listed.
    EXPECT_TRUE(Fix().fixIndex == IndexOf("DUP", 0) || Fix().fixIndex == IndexOf("DUP", 1));
    EXPECT_EQ(Title().substr(4, 8), "FIX INFO");
}

TEST_F(FixInfoTest, RadialEntriesOutsideOneTo360ChangeNothing)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    // The order matters: the refused entries run while the radial is still 0, so an expected 0
    // means nothing was stored. 0 and 361 lie just outside the range, and 360 is its upper end.
    struct Case {
        const char* entry;
        int entered;
    } cases[] = {{"0", 0}, {"361", 0}, {"12A", 0}, {"360", 360}};
    for (const Case& c : cases) {
        Press(kL2, c.entry);
        EXPECT_EQ(Fix().enteredRadials[0], c.entered) << c.entry;
        EXPECT_EQ(Fix().radialStates[0], c.entered != 0 ? kFixInfoRequested : 0) << c.entry;
    }
    EXPECT_EQ(Data(1).substr(1, 3), "360");
    // Symbol record 5 carries the line of radial 1, with the entered value rather than the true
    // radial.
    EXPECT_EQ(ShownFlag(5), 1);
    EXPECT_EQ(ReadAt<std::int32_t>(fmc->symbolRecords[5], NdExtraRecord::kPayload + ExtraLinePayload::kRadial), 360);
    // Radial 2 shows once radial 1 is entered.
    EXPECT_EQ(Data(2).substr(0, 5), " [  ]");
    Press(kL2, "CLR");
    EXPECT_EQ(ShownFlag(5), 0);
}

TEST_F(FixInfoTest, FoundRadialIsInsertedOnceUnderItsName)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    // The magnetic radial whose true value truncates to 090 at ONE.
    Terrain terrain;
    // Entries are magnetic but the waypoint's name uses the true radial, so the entry that gives
    // 090 is searched for instead of being written down. The loop stops at 360 without testing it,
    // which is why the assertion below takes 360 as not found.
    int radial = 1;
    while (radial < 360 && static_cast<int>(terrain.ToTrueBearing(radial, 45.5, 0.5)) != 90)
        ++radial;
    ASSERT_LT(radial, 360);
    Press(kL2, std::to_string(radial).c_str());
    EXPECT_EQ(Fix().trueRadials[0], 90);
    EXPECT_EQ(Fix().radialStates[0], kFixInfoRequested);

    AnswerRadial(0);
    Frame(kNoKey);
    // Taking the answer moves the state on to kFixInfoCancelled; the result itself lives on in the
    // found flag, which is what later frames go by.
    EXPECT_EQ(Fix().radialStates[0], kFixInfoCancelled);
    EXPECT_EQ(Fix().radials[0].found, 1);
    Frame(kNoKey);
    EXPECT_EQ(Data(1).substr(0, 1), "*");
    EXPECT_NE(Data(1).substr(14, 4), "----");

    const int count = route->GetNumberOfWayPoints();
    // An empty scratchpad on a starred row inserts the found point instead of entering a radial.
    Press(kL2, "");
    EXPECT_EQ(route->GetNumberOfWayPoints(), count + 1);
    // The name joins the ident and the three-digit true radial, ONE and 090. The leg started at
    // slot 0, so the new waypoint takes slot 1.
    EXPECT_STREQ(route->GetNameAtSlot(1), "ONE090");
    EXPECT_GT(Fix().radials[0].insertedId, 0);
    // The links are 16-bit ids side by side: the abeam point's at offset 0 and radial 1's at
    // offset 2.
    EXPECT_EQ(ReadAt<std::uint16_t>(fmc->symbolRecords[1], NdExtraRecord::kPayload + ExtraSymbolPayload::kLinks + 2),
              Fix().radials[0].insertedId);
    EXPECT_EQ(fmc->symbolRecords[1][NdExtraRecord::kPayload + ExtraSymbolPayload::kShown], 1);
    Press(kL2, "");
    EXPECT_EQ(route->GetNumberOfWayPoints(), count + 1);
    EXPECT_EQ(Data(1).substr(0, 1), " ");
}

TEST_F(FixInfoTest, AbeamNotFoundPostsAMessageAndInsertsNothing)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    EditFix([](FixInfoFields& f) { f.abeamState = kFixInfoFailed; });
    Frame(kNoKey);
    EXPECT_EQ(Posted(), "NO INTERSECTION FOUND");
    EXPECT_EQ(Fix().abeamState, kFixInfoCancelled);
    const int count = route->GetNumberOfWayPoints();
    // The failed search left no point, so the key on the abeam row has nothing to insert.
    Press(kL5);
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
}

TEST_F(FixInfoTest, FoundAbeamPointIsInsertedAsAbAndTheFix)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    EditFix([&](FixInfoFields& f) {
        f.abeamState = kFixInfoFound;
        f.abeamPoint = FixInfoPoint{45.1, 0.1};
        f.abeam.legStartId = route->GetUniqueIdAtSlot(0);
        f.abeam.legDistance = 12000.0;
    });
    Frame(kNoKey);
    // The first frame takes up the answer; the star is checked after a second one.
    Frame(kNoKey);
    EXPECT_EQ(Data(4).substr(0, 4), "*090");
    Press(kL5);
    EXPECT_STREQ(route->GetNameAtSlot(1), "ABONE");
    EXPECT_EQ(ReadAt<std::uint16_t>(fmc->symbolRecords[1], NdExtraRecord::kPayload + ExtraSymbolPayload::kLinks),
              Fix().abeam.insertedId);
    // Predicted from the inserted waypoint from now on; no second insertion.
    const int count = route->GetNumberOfWayPoints();
    Press(kL5);
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
    EXPECT_EQ(Data(4).substr(0, 1), " ");
}

TEST_F(FixInfoTest, ClrClearsTheFixOfTheShownPageOnly)
{
    Frame(kNoKey);
    Press(kL1, "ONE");
    Press(kNextPage);
    Press(kL1, "DUP");
    // With the duplicate list showing, this key picks its first entry instead of acting on the REF
    // FIX field.
    Press(kL1);
    ASSERT_EQ(Fix(1).valid, 1);
    Press(kL1, "CLR");
    EXPECT_EQ(Fix(1).valid, 0);
    EXPECT_EQ(Fix(0).valid, 1);
    EXPECT_EQ(Data(0).substr(0, 7), "@@@@@@@");
}

}  // namespace
