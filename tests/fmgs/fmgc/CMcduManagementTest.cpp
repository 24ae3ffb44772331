#include "McduManagerFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "support/GenericSimBuilder.h"

#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace McduKey;

bool Mentions(const char* errorText, const char* text)
{
    return std::string(errorText).find(text) != std::string::npos;
}

}  // namespace

TEST(CMcduManagementInit, RefusesBadSidesAndMissingLinks)
{
    auto shm = GenericSimBuilder::NewBlock();
    auto fmc = std::make_unique<RoutePageInterface>();
    CRouteManager route;
    CPerformanceManager perf;
    struct Case {
        GenericSimBlock* shm;
        CRouteManager* route;
        CPerformanceManager* perf;
        int side;
        const char* text;
    };
    const Case cases[] = {
        {shm.get(), &route, &perf, -1, "Side Less than zero"},
        {shm.get(), &route, &perf, 3, "Side > CENTER"},
        {nullptr, &route, &perf, 0, "Shared Memory pointer is NULL"},
        {shm.get(), nullptr, &perf, 0, "Route Manager pointer is NULL"},
        {shm.get(), &route, nullptr, 0, "Performance Manager pointer is NULL"},
    };
    for (const Case& c : cases) {
        auto mcdu = std::make_unique<CMcduManagement>();
        mcdu->SetRoutePageInterface(fmc.get());
        EXPECT_FALSE(mcdu->InitialiseMcduManager(c.shm, c.route, c.perf, c.side)) << c.text;
        EXPECT_TRUE(Mentions(mcdu->GetErrorText(), c.text)) << mcdu->GetErrorText();
        // Nothing was initialised: a frame draws no page.
        mcdu->Update();
        EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 0), std::string(25, ' ')) << c.text;
    }
    auto mcdu = std::make_unique<CMcduManagement>();
    EXPECT_FALSE(mcdu->InitialiseSecFltPlan(&route, nullptr));
    EXPECT_TRUE(Mentions(mcdu->GetErrorText(), "2nd Flt Plan Performance Manager pointer is NULL"));
    EXPECT_TRUE(mcdu->InitialiseSecFltPlan(&route, &perf));
}

// A held key reaches the page once; the first frame after construction
// passes a held key on.
TEST_F(McduManagerTest, KeyReachesThePageOnlyOnItsFirstFrame)
{
    struct Step {
        int held;
        int passed;
    };
    const std::vector<Step> steps = {
        {kL5, kL5}, {kL5, kNoKey}, {kL5, kNoKey},   // held from the first frame
        {kNoKey, kNoKey}, {kL5, kL5},           // released one frame, pressed again
        {kR3, kNoKey},                   // a new key without a release between
        {kNoKey, kNoKey}, {kNoKey, kNoKey}, {kNextPage, kNextPage}, {kNoKey, kNoKey},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].held);
        EXPECT_EQ(mcdu->GetKeyPassed(), steps[i].passed) << "frame " << i;
    }
}

TEST_F(McduManagerTest, ScratchpadTextIsCopiedBoundedIntoThePlanRecord)
{
    std::memset(KeyRecord() + kMcduKeyScratchpadText, 'A', kMcduKeyScratchpadTextSize);  // no terminator
    Frame(kNoKey);
    EXPECT_EQ(std::string(fmc->scratchpadCopy), std::string(24, 'A'));
}

TEST_F(McduManagerTest, ModeKeysLeadToTheirPages)
{
    const int pages[12] = {McduPageId::kAcStatus,   McduPageId::kDirTo,       McduPageId::kProgress,
                           McduPageId::kPerformance, McduPageId::kInitA,     McduPageId::kFlightPlan,
                           McduPageId::kSecIndex,    McduPageId::kRadNav,    McduPageId::kFuelPred,
                           McduPageId::kMcduMenu,    McduPageId::kAirportKey, McduPageId::kDataIndex1};
    // Checked in the frame of the key: the page shown may leave on its own
    // next frame (DIR TO without a position goes to F-PLN).
    for (int m = 1; m <= 11; ++m) {
        Frame(kNoKey, m);
        EXPECT_EQ(mcdu->GetCurrentPage(), pages[m]) << "mode key " << m;
        Frame(kNoKey, 0);
    }
    mcdu->SetCurrentPage(McduPageId::kProgress);
    Frame(kNoKey, 12);  // not a mode key
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
}

TEST_F(McduManagerTest, HeldModeKeyActsOnceAndAChangedOneAtOnce)
{
    Frame(kNoKey, 2);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
    mcdu->SetCurrentPage(McduPageId::kAcStatus);
    Frame(kNoKey, 2);  // still held
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kAcStatus);
    Frame(kNoKey, 7);  // another key while the first is held
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kRadNav);
    Frame(kNoKey, 0);
    Frame(kNoKey, 7);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kRadNav);
    EXPECT_EQ(mcdu->GetPreviousPage(), McduPageId::kAcStatus);
}

TEST_F(McduManagerTest, BackGoesToThePageShownBeforeTheLastChange)
{
    ShowByModeKey(2);  // PROG
    ShowByModeKey(7);  // RAD NAV
    EXPECT_EQ(mcdu->GetPreviousPage(), McduPageId::kProgress);
    mcdu->SetCurrentPage(McduPageId::kBack);
    Frame(kNoKey);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
    // Set from outside twice in a row, the back id has no page to go to:
    // A/C STATUS rather than the test page for good.
    mcdu->SetCurrentPage(McduPageId::kBack);
    Frame(kNoKey);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kAcStatus);
    Frame(kNoKey);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kAcStatus);
}

TEST_F(McduManagerTest, ModeKeyWinsOverTheDispatchedResult)
{
    ShowByModeKey(2);
    mcdu->SetCurrentPage(McduPageId::kBack);
    Frame(kNoKey, 11);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kDataIndex1);
    EXPECT_EQ(mcdu->GetPreviousPage(), McduPageId::kBack);
}

TEST_F(McduManagerTest, IdsWithoutAPageShowTheTestPageAndStay)
{
    for (int id : {5, 6, 7, 8, 68, 105, 1000, -3}) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(kNoKey);
        Frame(kNoKey);
        EXPECT_EQ(mcdu->GetCurrentPage(), id);
        EXPECT_EQ(fmc->pageIdOfSide[0], id);
        for (int row = 0; row < kMcduScreenRows; ++row) {
            EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, row), "123456789012345678901234 ") << id;
            EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row)), "GGGGGGGGGGGGGGGGGGGGGGGG.");
            EXPECT_EQ(mcdu_dump::LabelLine(shm.get(), 0, row), "123456789012345678901234 ") << id;
        }
    }
}

// The CLR-entry column: 1 where the page takes CLR as an entry.
TEST_F(McduManagerTest, ClrEntryFollowsThePageDispatched)
{
    const std::vector<int> clrPages = {4,  17, 18, 19, 21, 22, 23, 25, 26, 44, 45, 50,  51,  61,  62,
                                       63, 64, 73, 78, 86, 87, 88, 90, 91, 93, 94, 95, 101, 102, 103};
    for (int id = 0; id <= McduPageId::kLast; ++id) {
        if (id == McduPageId::kBack)
            continue;
        fmc->clrToScratchpad[0] = 7;
        mcdu->SetCurrentPage(id);
        Frame(kNoKey);
        const bool expected = std::find(clrPages.begin(), clrPages.end(), id) != clrPages.end();
        EXPECT_EQ(fmc->clrToScratchpad[0], expected ? 1 : 0) << "page " << id;
        // Pages that move on by themselves over an empty plan on the ground:
        // DIR TO without a position to F-PLN, ARRIVAL to its first page, PERF
        // to the page of the phase, VIA without vias to TRANS, the AIRPORT key to F-PLN.
        const std::map<int, int> movesOn = {{3, 26}, {34, 54}, {53, 18}, {56, 57}, {66, 26}};
        const auto moved = movesOn.find(id);
        EXPECT_EQ(mcdu->GetCurrentPage(), moved != movesOn.end() ? moved->second : id) << "page " << id;
        EXPECT_EQ(fmc->pageIdOfSide[0], id);
    }
}

// The A320 fits show the A320 layout of FUEL PRED (its ZFW/ZFWCG label) and
// take CLR as an entry there; the others the A330 page.
TEST_F(McduManagerTest, FuelPredTakesClrOnlyOnTheA320Page)
{
    struct Case {
        void (CMcduManagement::*select)(int);
        int fit;
        int clr;
        bool a320Layout;
    };
    const Case cases[] = {
        {&CMcduManagement::SetLimitsFits10To13, 10, 1, true},
        {&CMcduManagement::SetLimitsFits7To9, 8, 0, false},
        {&CMcduManagement::SetLimitsFits5To6, 5, 0, false},
    };
    for (const Case& c : cases) {
        (mcdu.get()->*c.select)(c.fit);
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        ShowByModeKey(8);
        EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kFuelPred);
        EXPECT_EQ(fmc->clrToScratchpad[0], c.clr) << "fit " << c.fit;
        EXPECT_EQ(mcdu_dump::LabelLine(shm.get(), 0, 2).find("ZFW/ZFWCG") != std::string::npos, c.a320Layout)
            << "fit " << c.fit;
        ShowByModeKey(2);
    }
}

TEST_F(McduManagerTest, PreviousPageSeenByPagesIsTheIdOfTheLastDispatch)
{
    ShowByModeKey(2);
    Frame(kNoKey);
    EXPECT_EQ(CMcduBasePage::GetPreviousPage(), McduPageId::kProgress);
    mcdu->SetCurrentPage(McduPageId::kRadNav);
    Frame(kNoKey);
    EXPECT_EQ(CMcduBasePage::GetPreviousPage(), McduPageId::kProgress);
    EXPECT_EQ(fmc->pageIdOfSide[0], 23);
}

TEST_F(McduManagerTest, ResetRequestOfTheSideIsServedOnce)
{
    fmc->resetAllPagesRequest[0][0] = 1;
    fmc->resetAllPagesRequest[1][0] = 1;
    fmc->returnRecord.navaidIndex = 12;
    fmc->returnRecord.set = 1;
    Frame(kNoKey);
    EXPECT_EQ(fmc->resetAllPagesRequest[0][0], 0);
    EXPECT_EQ(fmc->resetAllPagesRequest[1][0], 1);  // the other side's dispatch serves it
    // The reset empties the RAD NAV return record.
    EXPECT_EQ(fmc->returnRecord.navaidIndex, 0);
    EXPECT_EQ(fmc->returnRecord.set, 0);
    // Served: a later frame leaves a new record alone.
    fmc->returnRecord.set = 1;
    Frame(kNoKey);
    EXPECT_EQ(fmc->returnRecord.set, 1);
}

TEST_F(McduManagerTest, ScreenWordMarksTheDataLinkPagesInFlight)
{
    auto word = [&] { return ReadAt<std::int32_t>(Screen(), kMcduScreenWords); };
    struct Case {
        int page;
        std::uint8_t onGround;
        int before;
        int expected;
    };
    const Case cases[] = {
        {McduPageId::kAtsu, 0, 0, 2}, {McduPageId::kNoPage8, 0, 0, 2}, {McduPageId::kNotYetDone, 0, 0, 2},
        {McduPageId::kComm, 0, 0, 2},
        {McduPageId::kMcduMenu, 0, 2, 0}, {McduPageId::kProgress, 0, 2, 0},
        {McduPageId::kAtsu, 1, 5, 5},  // on ground the top object owns the word
    };
    for (const Case& c : cases) {
        fmc->fmsInputs.onGround = c.onGround;
        WriteAt<std::int32_t>(Screen(), kMcduScreenWords, c.before);
        mcdu->SetCurrentPage(c.page);
        Frame(kNoKey);
        EXPECT_EQ(word(), c.expected) << "page " << c.page;
    }
}

TEST_F(McduManagerTest, WeightFactorFollowsTheUnitsOption)
{
    shm->raw[kGsUnitsOption] = 0;
    Frame(kNoKey);
    EXPECT_DOUBLE_EQ(CMcduBasePage::GetWeightUnitFactor(), CMcduBasePage::kPoundsPerKilogram);
    shm->raw[kGsUnitsOption] = 1;
    Frame(kNoKey);
    EXPECT_DOUBLE_EQ(CMcduBasePage::GetWeightUnitFactor(), 1.0);
}

TEST_F(McduManagerTest, ScrollArrowsFollowTheSideSlewByte)
{
    Screen()[kMcduScrollArrows] = 1;
    fmc->slewActive[0] = 1;
    Frame(kNoKey);
    // Reset at the start of the frame; no page set it again.
    EXPECT_EQ(Screen()[kMcduScrollArrows], 0);
    EXPECT_EQ(fmc->slewActive[0], 0);
}

// The flight-plan, revision, hold, step and INIT A pages answer their ids,
// the secondary ones once the secondary plan is given (here after the
// manager's own initialisation). Over an empty plan some pages write no
// title, but none shows the test page's ruler.
TEST_F(McduManagerTest, PlanPagesAnswerTheirIdsActiveAndSecondary)
{
    const std::string ruler = "123456789012345678901234 ";
    struct Case {
        int id;
        int next;           // DIR TO without a position leaves for F-PLN
        const char* title;  // trimmed; "" for none
    } const cases[] = {
        {McduPageId::kInitA, McduPageId::kInitA, "INIT         }"}, {McduPageId::kDirTo, McduPageId::kFlightPlan, ""},
        {McduPageId::kFlightPlan, McduPageId::kFlightPlan, "FROM                 }"},
        {McduPageId::kLatRev, McduPageId::kLatRev, "LAT REV FROM      {"},
        {McduPageId::kStandardLatRev, McduPageId::kStandardLatRev, "LAT REV FROM"},
        {McduPageId::kDestinationLatRev, McduPageId::kDestinationLatRev, "LAT REV FROM"},
        {McduPageId::kFromLatRev, McduPageId::kFromLatRev, "LAT REV FROM PPOS"},
        {McduPageId::kVerticalRevision, McduPageId::kVerticalRevision, ""},
        {McduPageId::kStepAlts, McduPageId::kStepAlts, "STEP ALTS FROM"}, {McduPageId::kHold, McduPageId::kHold, ""},
        {McduPageId::kSecInitA, McduPageId::kSecInitA, "SEC INIT       }"},
        {McduPageId::kSecFlightPlan, McduPageId::kSecFlightPlan, "FROM                 }"},
        {McduPageId::kSecLatRev, McduPageId::kSecLatRev, "LAT REV FROM      {"},
        {McduPageId::kSecStandardLatRev, McduPageId::kSecStandardLatRev, "LAT REV FROM"},
        {McduPageId::kSecHold, McduPageId::kSecHold, ""},
        {McduPageId::kSecDestinationLatRev, McduPageId::kSecDestinationLatRev, "LAT REV FROM"},
        {McduPageId::kSecStepAlts, McduPageId::kSecStepAlts, "STEP ALTS FROM"},
        {McduPageId::kSecVerticalRevision, McduPageId::kSecVerticalRevision, ""},
        {McduPageId::kSecFromLatRev, McduPageId::kSecFromLatRev, "LAT REV FROM PPOS"},
    };
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    auto show = [&](int id) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(kNoKey);
    };

    // Without the secondary plan its ids stay on the test page.
    for (int id : {76, 78, 81, 82, 89, 96, 101, 102, 103}) {
        show(id);
        EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 0), ruler) << id;
        EXPECT_EQ(mcdu->GetCurrentPage(), id);
    }

    auto secRoute = std::make_unique<CRouteManager>();
    auto secPerf = std::make_unique<CPerformanceManager>();
    ASSERT_TRUE(mcdu->InitialiseSecFltPlan(secRoute.get(), secPerf.get())) << mcdu->GetErrorText();
    for (const Case& c : cases) {
        show(c.id);
        EXPECT_EQ(mcdu->GetCurrentPage(), c.next) << c.id;
        EXPECT_EQ(trimmed(mcdu_dump::TitleLine(shm.get(), 0)), c.title) << c.id;
        for (int row = 0; row < kMcduScreenRows; ++row)
            EXPECT_NE(mcdu_dump::DataLine(shm.get(), 0, row), ruler) << c.id << " row " << row;
    }
}

// A completed direct-to drops an offset in force; without the direct-to, or
// without an offset, nothing changes.
TEST_F(McduManagerTest, DirectToWithAnOffsetCancelsTheOffset)
{
    struct Case {
        std::uint8_t directToDone, offsetActive, offsetAfter;
    } const cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        fmc->directToDone = c.directToDone;
        fmc->offsetActive = c.offsetActive;
        fmc->offsetPending = 1;
        Frame(kNoKey);
        EXPECT_EQ(fmc->offsetActive, c.offsetAfter) << int(c.directToDone) << int(c.offsetActive);
        EXPECT_EQ(fmc->offsetPending, c.offsetActive != 0 && c.directToDone != 0 ? 0 : 1);
    }
}

// The ALIGN IRS prompt of INIT A is what the manager reports, and only while
// INIT A offers it (an IRS aligning, the position entered, preflight).
TEST_F(McduManagerTest, AlignIrsIsAvailableWhileInitAOffersIt)
{
    const std::size_t aligning =
        kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord1) + offsetof(FmsIrsRecord, aligning);
    fmc->initLatitude.valid = 1;
    fmc->initLongitude.valid = 1;
    fmc->fmsInputs.phaseOfFlight = 1;
    EXPECT_FALSE(mcdu->IsAlignIrsAvailable());
    for (const bool irsAligning : {true, false}) {
        shm->raw[aligning] = irsAligning ? 1 : 0;
        mcdu->SetCurrentPage(McduPageId::kInitA);
        Frame(kNoKey);
        EXPECT_EQ(mcdu->IsAlignIrsAvailable(), irsAligning);
        EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 2).substr(14, 10), irsAligning ? "ALIGN IRS>" : "          ");
    }
}

// INIT A's page-reset request resets the active pages on the next dispatch
// (STEP ALTS opens row 1 only, INIT A its defaults); the secondary pages are
// reset by ResetSecPages, where STEP ALTS is not among them.
TEST_F(McduManagerTest, PageResetsReachThePagesOfTheirPlan)
{
    auto secRoute = std::make_unique<CRouteManager>();
    auto secPerf = std::make_unique<CPerformanceManager>();
    ASSERT_TRUE(mcdu->InitialiseSecFltPlan(secRoute.get(), secPerf.get())) << mcdu->GetErrorText();
    auto disturb = [](RoutePageInterface& r) {
        for (auto& open : r.stepRowOpen)
            open = 1;
        r.tropopauseEntry.valid = 0;
        r.alignIrsRequest = 1;
    };
    disturb(*fmc);
    disturb(*secFmc);

    fmc->resetAllPagesRequest[0][0] = 1;
    Frame(kNoKey);
    EXPECT_EQ(fmc->resetAllPagesRequest[0][0], 0);
    EXPECT_EQ(fmc->stepRowOpen[0], 1);
    EXPECT_EQ(fmc->stepRowOpen[1] + fmc->stepRowOpen[2] + fmc->stepRowOpen[3], 0);
    EXPECT_EQ(fmc->tropopauseEntry.valid, 1);
    EXPECT_EQ(fmc->alignIrsRequest, 0);
    EXPECT_EQ(secFmc->tropopauseEntry.valid, 0);  // the secondary plan's pages keep theirs

    mcdu->ResetSecPages();
    EXPECT_EQ(secFmc->tropopauseEntry.valid, 1);
    EXPECT_EQ(secFmc->alignIrsRequest, 0);
    EXPECT_EQ(secFmc->stepRowOpen[3], 1);
}

// The service, PERF, wind and procedure pages answer their ids (SEC INDEX
// and the second instances once the secondary plan is given). Over an empty
// plan on the ground some pages move on at once (the next id) and write no
// title of their own; some titles are bare ("/" of ALTERNATE, "----" of
// REPORT) or empty.
TEST_F(McduManagerTest, ServicePerfAndProcedurePagesAnswerTheirIdsActiveAndSecondary)
{
    mcdu->SetLimitsFits7To9(8);
    const std::string ruler = "123456789012345678901234 ";
    struct Case {
        int id;
        int next;
        const char* title;  // trimmed
    } const cases[] = {
        {McduPageId::kProgress, McduPageId::kProgress, ""}  /* no phase yet */,
        {McduPageId::kAcStatus, McduPageId::kAcStatus, "A330-200"},  // the fit chosen below
        {McduPageId::kAtsu, McduPageId::kAtsu, "ATSU DATA LINK"},
        {McduPageId::kCmsMenu, McduPageId::kCmsMenu, "CMS MENUE"},
        {McduPageId::kNotYetDone, McduPageId::kNotYetDone, "IN DEVELOPMENT"},
        {McduPageId::kMcduMenu, McduPageId::kMcduMenu, "MCDU MENU"},
        {McduPageId::kComm, McduPageId::kComm, "COMM MENU"},
        {McduPageId::kDataIndex1, McduPageId::kDataIndex1, "DATA INDEX   1/2   }"},
        {McduPageId::kNotYetDone2, McduPageId::kNotYetDone2, "IN DEVELOPMENT"},
        {McduPageId::kDataIndex2, McduPageId::kDataIndex2, "DATA INDEX 2/2    {"},
        {McduPageId::kRouteData, McduPageId::kRouteData, "ROUTE"},
        {McduPageId::kNoFunction, McduPageId::kNoFunction, "NO FUNCTION"},
        {McduPageId::kCmsFlt, McduPageId::kCmsFlt, "CMS FLIGHT DATA"},
        {McduPageId::kCmsFmgs, McduPageId::kCmsFmgs, "ROUTE INFO"},
        {McduPageId::kCmsWaypoint, McduPageId::kCmsWaypoint, "WYPT ::        }"},
        {McduPageId::kNoFunction2, McduPageId::kNoFunction2, "NO FUNCTION"},
        {McduPageId::kAirportKey, McduPageId::kFlightPlan, ""},  // the AIRPORT key draws nothing
        {McduPageId::kCmsMass, McduPageId::kCmsMass, "CMS A/C MASS DATA"},
        {McduPageId::kStatus, McduPageId::kStatus, "P/N XLOAD  1/7"},
        {McduPageId::kWayPointData, McduPageId::kWayPointData, "WAYPOINT"},
        {McduPageId::kNearestAirport, McduPageId::kNearestAirport, "AIRPORTS"},
        {McduPageId::kRadNav, McduPageId::kRadNav, "RADIO NAV"},
        {McduPageId::kIrsMonitor, McduPageId::kIrsMonitor, "IRS MONITOR"},
        {McduPageId::kIrsData, McduPageId::kIrsData, "IRS L"},
        {McduPageId::kPositionMonitor, McduPageId::kPositionMonitor, "POSITION MONITOR"},
        {McduPageId::kFltPlanSave, McduPageId::kFltPlanSave, "FLT PLAN SAVE"},
        {McduPageId::kSecIndex, McduPageId::kSecIndex, "SEC INDEX"},
        {McduPageId::kNavAidData, McduPageId::kNavAidData, "NAVAID"},
        {McduPageId::kRunwayData, McduPageId::kRunwayData, "RUNWAY"},
        {McduPageId::kAirways, McduPageId::kAirways, "AIRWAYS FROM"},
        {McduPageId::kFixInfo, McduPageId::kFixInfo, "FIX INFO     1/2   }"},
        {McduPageId::kRouteSelection, McduPageId::kRouteSelection, ""},
        {McduPageId::kReport, McduPageId::kReport, "----"},
        {McduPageId::kEquiTimePoint, McduPageId::kEquiTimePoint, "EQUI-TIME POINT"},
        {McduPageId::kPrint, McduPageId::kPrint, "PRINT FUNCTION"},
        {McduPageId::kGps, McduPageId::kGps, "GPS MONITOR"},
        {McduPageId::kAlternate, McduPageId::kAlternate, "/"},
        {McduPageId::kAltnRteSel, McduPageId::kAltnRteSel, ""},
        {McduPageId::kAcars, McduPageId::kAcars, "ACARS FUNCTION 1/2 }"},
        {McduPageId::kRta, McduPageId::kRta, "RTA"},
        {McduPageId::kSecRouteSelection, McduPageId::kSecRouteSelection, ""},
        {McduPageId::kSecAlternate, McduPageId::kSecAlternate, "/"},
        {McduPageId::kSecAirways, McduPageId::kSecAirways, "AIRWAYS FROM"},
        {McduPageId::kInitB, McduPageId::kInitB, "INIT        {"},
        {McduPageId::kFuelPred, McduPageId::kFuelPred, "FUEL PRED"},
        {McduPageId::kTakeOff, McduPageId::kTakeOff, "TAKE OFF"},
        {McduPageId::kClimb, McduPageId::kClimb, "CLB"},
        {McduPageId::kCruise, McduPageId::kCruise, "CRZ"},
        {McduPageId::kDescent, McduPageId::kDescent, "DES"},
        {McduPageId::kApproach, McduPageId::kApproach, "APPROACH"},
        {McduPageId::kWind, McduPageId::kWind, "HISTORY WIND"},  // the bare WIND page
        {McduPageId::kDeparture, McduPageId::kDeparture, "DEPARTURES FROM"},
        {McduPageId::kArrivalTop, McduPageId::kArrival, ""},
        {McduPageId::kPerformance, McduPageId::kTakeOff, ""},
        {McduPageId::kArrival, McduPageId::kArrival, "ARRIVAL TO      }"},
        {McduPageId::kArrivalStar, McduPageId::kArrivalStar, "ARRIVAL TO      }"},
        {McduPageId::kArrivalVia, McduPageId::kArrivalTrans, "APPROACH VIAS    }"},
        {McduPageId::kArrivalTrans, McduPageId::kArrivalTrans, "ARRIVAL TO      }"},
        {McduPageId::kClimbWind, McduPageId::kClimbWind, "CLIMB WIND"},
        {McduPageId::kDescentWind, McduPageId::kDescentWind, "DESCENT WIND"},
        {McduPageId::kCruiseWind, McduPageId::kCruiseWind, "CRUISE WIND AT"},
        {McduPageId::kWindHistory, McduPageId::kWindHistory, "HISTORY WIND"},
        {McduPageId::kGoAround, McduPageId::kGoAround, "GO AROUND"},
        {McduPageId::kSecInitB, McduPageId::kSecInitB, "SEC INIT       {"},
        {McduPageId::kSecDeparture, McduPageId::kSecDeparture, "DEPARTURES FROM"},
        {McduPageId::kSecArrival, McduPageId::kSecArrival, "SEC ARRIVAL TO      }"},
        {McduPageId::kSecArrivalStar, McduPageId::kSecArrivalStar, "SEC ARRIVAL TO      }"},
        {McduPageId::kSecArrivalVia, McduPageId::kSecArrivalTrans, "SEC APPROACH VIAS  }"},
        {McduPageId::kSecClimbWind, McduPageId::kSecClimbWind, "SEC CLIMB WIND"},
        {McduPageId::kSecDescentWind, McduPageId::kSecDescentWind, "SEC DESCENT WIND"},
        {McduPageId::kSecCruiseWind, McduPageId::kSecCruiseWind, "CRUISE WIND AT"},
        {McduPageId::kSecTakeOff, McduPageId::kSecTakeOff, "SEC TAKE OFF"},
        {McduPageId::kSecClimb, McduPageId::kSecClimb, "SEC CLB"},
        {McduPageId::kSecCruise, McduPageId::kSecCruise, "SEC CRZ"},
        {McduPageId::kSecDescent, McduPageId::kSecDescent, "SEC DES"},
        {McduPageId::kSecApproach, McduPageId::kSecApproach, "SEC APPROACH"},
        {McduPageId::kSecGoAround, McduPageId::kSecGoAround, "SEC GO AROUND"},
        {McduPageId::kSecArrivalTrans, McduPageId::kSecArrivalTrans, "SEC ARRIVAL TO      }"},
        {McduPageId::kSecArrivalTop, McduPageId::kSecArrival, ""},
        {McduPageId::kSecPerformance, McduPageId::kSecTakeOff, ""},
    };
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    auto show = [&](int id) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(kNoKey);
    };

    for (const Case& c : cases) {
        if (c.id < 76)
            continue;
        show(c.id);
        EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 0), ruler) << c.id;
        EXPECT_EQ(mcdu->GetCurrentPage(), c.id);
    }

    auto secRoute = std::make_unique<CRouteManager>();
    auto secPerf = std::make_unique<CPerformanceManager>();
    ASSERT_TRUE(mcdu->InitialiseSecFltPlan(secRoute.get(), secPerf.get())) << mcdu->GetErrorText();
    for (const Case& c : cases) {
        show(c.id);
        EXPECT_EQ(mcdu->GetCurrentPage(), c.next) << c.id;
        EXPECT_EQ(trimmed(mcdu_dump::TitleLine(shm.get(), 0)), c.title) << c.id;
        for (int row = 0; row < kMcduScreenRows; ++row)
            EXPECT_NE(mcdu_dump::DataLine(shm.get(), 0, row), ruler) << c.id << " row " << row;
    }
}

// ALTN RTE SEL has no way out but ALTERNATE: RETURN lands there, INSERT
// only with a route to insert. The ids are the ones the host reads.
TEST_F(McduManagerTest, AltnRteSelLeadsBackToTheAlternatePage)
{
    fmc->fromToEntry.valid = 1;
    std::strcpy(fmc->fromToEntry.text, "LFBO/LFML");
    std::memcpy(fmc->alternateIdent, "LFML", 4);
    struct Case {
        int key;
        int page;
        bool alternateShown;  // its OTHER ALTN row, drawn the frame after the key
    } const cases[] = {
        {kL6, McduPageId::kAlternate, true},
        {kR6, McduPageId::kAltnRteSel, false},  // no company route for the pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(McduPageId::kAltnRteSel);
        Frame(kNoKey);
        Frame(kNoKey);
        ASSERT_EQ(mcdu->GetCurrentPage(), McduPageId::kAltnRteSel);
        EXPECT_EQ(mcdu_dump::TitleLine(shm.get(), 0).substr(0, 9), "   LFML /");
        Frame(c.key);
        Frame(kNoKey);
        EXPECT_EQ(mcdu->GetCurrentPage(), c.page);
        EXPECT_EQ(fmc->pageIdOfSide[0], c.page);
        EXPECT_EQ(mcdu_dump::LabelLine(shm.get(), 0, 2).find("OTHER ALTN") != std::string::npos, c.alternateShown)
            << mcdu_dump::DumpMcduScreen(shm.get(), 0);
    }
}

// The top object's forwarders reach their pages: the phase change spends
// only its own preselection; the end of the flight keeps the descent winds
// as history winds, and leaving it puts them back after the reset in between
// has emptied the plan.
TEST_F(McduManagerTest, ForwardersReachThePerfAndHistoryWindPages)
{
    struct Case {
        void (CMcduManagement::*clear)();
        std::uint8_t climbAfter, cruiseAfter;
    } const cases[] = {
        {&CMcduManagement::ClearClimbPreselectedSpeed, 0, 1},
        {&CMcduManagement::ClearCruisePreselectedSpeed, 1, 0},
    };
    for (const Case& c : cases) {
        fmc->climbPreselectSet = 1;
        fmc->cruisePreselectSet = 1;
        (mcdu.get()->*c.clear)();
        EXPECT_EQ(fmc->climbPreselectSet, c.climbAfter);
        EXPECT_EQ(fmc->cruisePreselectSet, c.cruiseAfter);
    }

    fmgs::WindSet descent{};
    descent.entries[0] = {90.0, 15.0, 3000.0, "270/30", 1, 1};
    descent.entries[1] = {120.0, 20.0, 6000.0, "300/40", 1, 1};
    fmc->windTable[2] = descent;
    fmc->descentWindSetting = 2;
    mcdu->OnFlightDone();
    EXPECT_EQ(std::memcmp(&fmc->historyWinds, &descent, sizeof descent), 0);
    EXPECT_EQ(fmc->historyWindCount, 2);

    std::memset(&fmc->windTable, 0, sizeof fmc->windTable);
    std::memset(&fmc->historyWinds, 0, sizeof fmc->historyWinds);
    fmc->historyWindCount = 0;
    mcdu->OnLeaveFlightDone();
    EXPECT_EQ(std::memcmp(&fmc->historyWinds, &descent, sizeof descent), 0);
    EXPECT_EQ(fmc->historyWindCount, 2);
}

// The hold steering's call deletes the RTA of the active plan: the record
// is cleared, whether or not its waypoint is still in the plan.
TEST_F(McduManagerTest, DeleteRtaClearsTheRtaRecord)
{
    fmc->rtaRecord.active = 1;
    fmc->rtaRecord.entered = 1;
    fmc->rtaRecord.uniqueId = 42;
    fmc->rtaRecord.values[0] = 36000;
    mcdu->DeleteRta();
    EXPECT_EQ(fmc->rtaRecord.active, 0);
    EXPECT_EQ(fmc->rtaRecord.entered, 0);
    EXPECT_EQ(fmc->rtaRecord.uniqueId, -1);
    EXPECT_EQ(fmc->rtaRecord.values[0], 0);
}

// The take-off and go-around acceleration altitudes start at their default
// on both plans and a page reset puts the active ones back; the secondary
// ones come back with ResetSecPages.
TEST_F(McduManagerTest, AccelerationAltitudesStartAtTheDefaultAndComeBackOnAReset)
{
    auto secRoute = std::make_unique<CRouteManager>();
    auto secPerf = std::make_unique<CPerformanceManager>();
    ASSERT_TRUE(mcdu->InitialiseSecFltPlan(secRoute.get(), secPerf.get())) << mcdu->GetErrorText();
    auto altitudes = [](const RoutePageInterface& r) {
        return std::vector<double>{r.thrustReductionAltitudeEntry, r.accelerationAltitudeEntry,
                                   r.engineOutAccelAltitudeEntry, r.goAroundThrustReductionAltitude,
                                   r.goAroundAccelerationAltitude, r.goAroundValue};
    };
    const std::vector<double> defaults(6, CAccelAlts::kDefaultHeight);
    EXPECT_EQ(altitudes(*fmc), defaults);
    EXPECT_EQ(altitudes(*secFmc), defaults);

    auto disturb = [](RoutePageInterface& r) {
        r.thrustReductionAltitudeEntry = r.accelerationAltitudeEntry = r.engineOutAccelAltitudeEntry = 900.0;
        r.goAroundThrustReductionAltitude = r.goAroundAccelerationAltitude = r.goAroundValue = 900.0;
    };
    disturb(*fmc);
    disturb(*secFmc);
    fmc->resetAllPagesRequest[0][0] = 1;
    Frame(kNoKey);
    EXPECT_EQ(altitudes(*fmc), defaults);
    EXPECT_EQ(altitudes(*secFmc), std::vector<double>(6, 900.0));
    mcdu->ResetSecPages();
    EXPECT_EQ(altitudes(*secFmc), defaults);
}
