#include "McduManagerFixture.h"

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
        {5, 5}, {5, 0}, {5, 0},   // held from the first frame
        {0, 0}, {5, 5},           // released one frame, pressed again
        {9, 0},                   // a new key without a release between
        {0, 0}, {0, 0}, {16, 16}, {0, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].held);
        EXPECT_EQ(mcdu->GetKeyPassed(), steps[i].passed) << "frame " << i;
    }
}

TEST_F(McduManagerTest, ScratchpadTextIsCopiedBoundedIntoThePlanRecord)
{
    std::memset(KeyRecord() + kMcduKeyScratchpadText, 'A', kMcduKeyScratchpadTextSize);  // no terminator
    Frame(0);
    EXPECT_EQ(std::string(fmc->scratchpadCopy), std::string(24, 'A'));
}

TEST_F(McduManagerTest, ModeKeysLeadToTheirPages)
{
    const int pages[12] = {0, 3, 4, 53, 2, 26, 37, 23, 42, 12, 66, 14};
    // Checked in the frame of the key: the page shown may leave on its own
    // next frame (DIR TO without a position goes to F-PLN).
    for (int m = 1; m <= 11; ++m) {
        Frame(0, m);
        EXPECT_EQ(mcdu->GetCurrentPage(), pages[m]) << "mode key " << m;
        Frame(0, 0);
    }
    mcdu->SetCurrentPage(4);
    Frame(0, 12);  // not a mode key
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
}

TEST_F(McduManagerTest, HeldModeKeyActsOnceAndAChangedOneAtOnce)
{
    Frame(0, 2);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
    mcdu->SetCurrentPage(0);
    Frame(0, 2);  // still held
    EXPECT_EQ(mcdu->GetCurrentPage(), 0);
    Frame(0, 7);  // another key while the first is held
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kRadNav);
    Frame(0, 0);
    Frame(0, 7);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kRadNav);
    EXPECT_EQ(mcdu->GetPreviousPage(), 0);
}

TEST_F(McduManagerTest, BackGoesToThePageShownBeforeTheLastChange)
{
    ShowByModeKey(2);  // PROG
    ShowByModeKey(7);  // RAD NAV
    EXPECT_EQ(mcdu->GetPreviousPage(), 4);
    mcdu->SetCurrentPage(1);
    Frame(0);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kProgress);
    // Set from outside twice in a row, the back id has no page to go to:
    // A/C STATUS rather than the test page for good.
    mcdu->SetCurrentPage(1);
    Frame(0);
    EXPECT_EQ(mcdu->GetCurrentPage(), 0);
    Frame(0);
    EXPECT_EQ(mcdu->GetCurrentPage(), 0);
}

TEST_F(McduManagerTest, ModeKeyWinsOverTheDispatchedResult)
{
    ShowByModeKey(2);
    mcdu->SetCurrentPage(1);
    Frame(0, 11);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kDataIndex1);
    EXPECT_EQ(mcdu->GetPreviousPage(), 1);
}

TEST_F(McduManagerTest, IdsWithoutAPageShowTheTestPageAndStay)
{
    for (int id : {5, 6, 7, 8, 68, 105, 1000, -3}) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(0);
        Frame(0);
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
        Frame(0);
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
    Frame(0);
    EXPECT_EQ(CMcduBasePage::GetPreviousPage(), 4);
    mcdu->SetCurrentPage(23);
    Frame(0);
    EXPECT_EQ(CMcduBasePage::GetPreviousPage(), 4);
    EXPECT_EQ(fmc->pageIdOfSide[0], 23);
}

TEST_F(McduManagerTest, ResetRequestOfTheSideIsServedOnce)
{
    fmc->resetAllPagesRequest[0][0] = 1;
    fmc->resetAllPagesRequest[1][0] = 1;
    fmc->returnRecord.navaidIndex = 12;
    fmc->returnRecord.set = 1;
    Frame(0);
    EXPECT_EQ(fmc->resetAllPagesRequest[0][0], 0);
    EXPECT_EQ(fmc->resetAllPagesRequest[1][0], 1);  // the other side's dispatch serves it
    // The reset empties the RAD NAV return record.
    EXPECT_EQ(fmc->returnRecord.navaidIndex, 0);
    EXPECT_EQ(fmc->returnRecord.set, 0);
    // Served: a later frame leaves a new record alone.
    fmc->returnRecord.set = 1;
    Frame(0);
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
        {9, 0, 0, 2}, {8, 0, 0, 2}, {11, 0, 0, 2}, {13, 0, 0, 2},
        {12, 0, 2, 0}, {4, 0, 2, 0},
        {9, 1, 5, 5},  // on ground the top object owns the word
    };
    for (const Case& c : cases) {
        fmc->fmsInputs.onGround = c.onGround;
        WriteAt<std::int32_t>(Screen(), kMcduScreenWords, c.before);
        mcdu->SetCurrentPage(c.page);
        Frame(0);
        EXPECT_EQ(word(), c.expected) << "page " << c.page;
    }
}

TEST_F(McduManagerTest, WeightFactorFollowsTheUnitsOption)
{
    shm->raw[kGsUnitsOption] = 0;
    Frame(0);
    EXPECT_DOUBLE_EQ(CMcduBasePage::GetWeightUnitFactor(), CMcduBasePage::kPoundsPerKilogram);
    shm->raw[kGsUnitsOption] = 1;
    Frame(0);
    EXPECT_DOUBLE_EQ(CMcduBasePage::GetWeightUnitFactor(), 1.0);
}

TEST_F(McduManagerTest, ScrollArrowsFollowTheSideSlewByte)
{
    Screen()[kMcduScrollArrows] = 1;
    fmc->slewActive[0] = 1;
    Frame(0);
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
        {2, 2, "INIT         }"},          {3, 26, ""},
        {26, 26, "FROM                 }"}, {27, 27, "LAT REV FROM      {"},
        {35, 35, "LAT REV FROM"},        {36, 36, "LAT REV FROM"},
        {44, 44, "LAT REV FROM PPOS"},   {50, 50, ""},
        {51, 51, "STEP ALTS FROM"},      {67, 67, ""},
        {76, 76, "SEC INIT       }"},    {78, 78, "FROM                 }"},
        {81, 81, "LAT REV FROM      {"}, {82, 82, "LAT REV FROM"},
        {89, 89, ""},                    {96, 96, "LAT REV FROM"},
        {101, 101, "STEP ALTS FROM"},    {102, 102, ""},
        {103, 103, "LAT REV FROM PPOS"},
    };
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    auto show = [&](int id) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(0);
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
        Frame(0);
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
        mcdu->SetCurrentPage(2);
        Frame(0);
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
    Frame(0);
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
        {4, 4, ""}  /* no phase yet */,
        {0, 0, "A330-200"},  // the fit chosen below
        {9, 9, "ATSU DATA LINK"},
        {10, 10, "CMS MENUE"},
        {11, 11, "IN DEVELOPMENT"},
        {12, 12, "MCDU MENU"},
        {13, 13, "COMM MENU"},
        {14, 14, "DATA INDEX   1/2   }"},
        {24, 24, "IN DEVELOPMENT"},
        {29, 29, "DATA INDEX 2/2    {"},
        {40, 40, "ROUTE"},
        {41, 41, "NO FUNCTION"},
        {48, 48, "CMS FLIGHT DATA"},
        {49, 49, "ROUTE INFO"},
        {52, 52, "WYPT ::        }"},
        {58, 58, "NO FUNCTION"},
        {66, 26, ""},  // the AIRPORT key draws nothing
        {71, 71, "CMS A/C MASS DATA"},
        {75, 75, "P/N XLOAD  1/7"},
        {15, 15, "WAYPOINT"},
        {16, 16, "AIRPORTS"},
        {23, 23, "RADIO NAV"},
        {30, 30, "IRS MONITOR"},
        {31, 31, "IRS L"},
        {32, 32, "POSITION MONITOR"},
        {33, 33, "FLT PLAN SAVE"},
        {37, 37, "SEC INDEX"},
        {38, 38, "NAVAID"},
        {39, 39, "RUNWAY"},
        {43, 43, "AIRWAYS FROM"},
        {45, 45, "FIX INFO     1/2   }"},
        {46, 46, ""},
        {47, 47, "----"},
        {59, 59, "EQUI-TIME POINT"},
        {60, 60, "PRINT FUNCTION"},
        {65, 65, "GPS MONITOR"},
        {69, 69, "/"},
        {70, 70, ""},
        {72, 72, "ACARS FUNCTION 1/2 }"},
        {74, 74, "RTA"},
        {77, 77, ""},
        {99, 99, "/"},
        {104, 104, "AIRWAYS FROM"},
        {17, 17, "INIT        {"},
        {42, 42, "FUEL PRED"},
        {18, 18, "TAKE OFF"},
        {19, 19, "CLB"},
        {20, 20, "CRZ"},
        {21, 21, "DES"},
        {22, 22, "APPROACH"},
        {25, 25, "HISTORY WIND"},  // the bare WIND page
        {28, 28, "DEPARTURES FROM"},
        {34, 54, ""},
        {53, 18, ""},
        {54, 54, "ARRIVAL TO      }"},
        {55, 55, "ARRIVAL TO      }"},
        {56, 57, "APPROACH VIAS    }"},
        {57, 57, "ARRIVAL TO      }"},
        {61, 61, "CLIMB WIND"},
        {62, 62, "DESCENT WIND"},
        {63, 63, "CRUISE WIND AT"},
        {64, 64, "HISTORY WIND"},
        {73, 73, "GO AROUND"},
        {79, 79, "SEC INIT       {"},
        {80, 80, "DEPARTURES FROM"},
        {83, 83, "SEC ARRIVAL TO      }"},
        {84, 84, "SEC ARRIVAL TO      }"},
        {85, 97, "SEC APPROACH VIAS  }"},
        {86, 86, "SEC CLIMB WIND"},
        {87, 87, "SEC DESCENT WIND"},
        {88, 88, "CRUISE WIND AT"},
        {90, 90, "SEC TAKE OFF"},
        {91, 91, "SEC CLB"},
        {92, 92, "SEC CRZ"},
        {93, 93, "SEC DES"},
        {94, 94, "SEC APPROACH"},
        {95, 95, "SEC GO AROUND"},
        {97, 97, "SEC ARRIVAL TO      }"},
        {98, 83, ""},
        {100, 90, ""},
    };
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    auto show = [&](int id) {
        std::memset(Screen(), 0, kMcduScreenBlockSize);
        mcdu->SetCurrentPage(id);
        Frame(0);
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
    Frame(0);
    EXPECT_EQ(altitudes(*fmc), defaults);
    EXPECT_EQ(altitudes(*secFmc), std::vector<double>(6, 900.0));
    mcdu->ResetSecPages();
    EXPECT_EQ(altitudes(*secFmc), defaults);
}
