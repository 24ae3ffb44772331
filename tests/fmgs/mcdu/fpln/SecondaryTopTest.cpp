/*
 * Runs the secondary index page over two full sets of state, active and secondary, each with a
 * page record, a performance record, a route manager and a performance manager. The page is
 * initialised on the secondary set and gets the active one through SetActivePlanLinks, so COPY
 * ACTIVE carries data one way and ACTIVATE SEC the other. The tests send keys through Update, then
 * compare both plans, both records and the screen. Each record also points to text buffers of its
 * own, and those pointers must outlast a copy, a deletion and an activation.
 */
#include "fmgs/mcdu/fpln/SecondaryTop.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include <string>
#include <vector>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kSecIndex;

struct SecondaryTopTest : PlanPageFixture {
    std::unique_ptr<RoutePageInterface> secFmc = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePerfInterface> secPerfRecord = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> secPlan = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> secPerf = std::make_unique<CPerformanceManager>();
    CSecondaryTopPage secIndex;
    // Only the addresses of these buffers matter: SetUp links each record to its own set and
    // ExpectOwnLinks compares the pointers.
    char activeReasons[600] = {};
    char secReasons[600] = {};
    char activeMessages[2][8] = {};
    char secMessages[2][8] = {};

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        secFmc->fmsInputs.phaseOfFlight = 1;
        ASSERT_TRUE(secPlan->InitialiseRouteManagement({secFmc.get(), secPerfRecord.get()}));
        const McduPageLinks links{0, 1, secFmc.get(), navAids, &airports, runways, &route, &perf};
        ASSERT_TRUE(secIndex.Initialise(shm.get(), links));
        secIndex.SetPlanManagers(secPlan.get(), secPerf.get());
        secIndex.SetActivePlanLinks(plan.get(), perfManager.get(), fmc.get());
        fmc->debugTextBuffer = activeReasons;
        secFmc->debugTextBuffer = secReasons;
        for (int s = 0; s < 2; ++s) {
            fmc->messageBufferLinks[s] = activeMessages[s];
            secFmc->messageBufferLinks[s] = secMessages[s];
        }
        // Only the active plan is built, so each test starts with an empty secondary plan.
        Build({{"LFPG", 49.0, 2.5, FIRST_WAYPOINT},
               {"ALPHA", 49.5, 3.5},
               {"BRAVO", 50.0, 4.5},
               {"EDDF", 50.0, 8.5, END_WAYPOINT}});
        MakeComplete(*fmc);
    }

    // Marks city pair, cruise altitude, cost index and ZFW as entered. SetUp does this for the
    // active record alone; the secondary one gets the values through COPY ACTIVE.
    static void MakeComplete(RoutePageInterface& record)
    {
        record.fromToEntry.valid = 1;
        std::strcpy(record.fromToEntry.text, "LFPG/EDDF");
        record.cruiseAltitudeEntered = 1;
        record.costIndexEntered = 1;
        record.zfwEntry.valid = 1;
    }
    int Frame(int key = kNoKey) { return secIndex.Update(key, "", kId); }
    // The second frame carries no key: it releases the key, so that the next press counts as new,
    // and draws the result. The value returned is the page asked for by the press itself.
    int Press(int key)
    {
        const int next = Frame(key);
        Frame();
        return next;
    }
    static std::vector<std::string> Names(CRouteManager& route)
    {
        std::vector<std::string> names;
        for (int slot = 0; slot < route.GetWayPointCount(); ++slot) {
            waypoint r{};
            if (route.GetWayPointData(slot, r))
                names.emplace_back(r.ident);
        }
        return names;
    }
    // A plain copy of a whole record would bring the source's pointers along, and both records
    // would then write to the same buffers.
    void ExpectOwnLinks()
    {
        EXPECT_EQ(fmc->debugTextBuffer, activeReasons);
        EXPECT_EQ(secFmc->debugTextBuffer, secReasons);
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(fmc->messageBufferLinks[s], activeMessages[s]);
            EXPECT_EQ(secFmc->messageBufferLinks[s], secMessages[s]);
        }
    }
};

TEST_F(SecondaryTopTest, EmptySecondaryOffersOnlyCopyFplnAndInit)
{
    Frame();
    EXPECT_EQ(Title(), "        SEC INDEX        ");
    EXPECT_EQ(Data(0), "<-COPY ACTIVE      INIT> ");
    EXPECT_EQ(Data(1).substr(0, 10), "<SEC F-PLN");
    EXPECT_EQ(Data(1).find("PERF>"), std::string::npos);
    EXPECT_EQ(Data(2).find_first_not_of(' '), std::string::npos);
    // The keys without a prompt must neither leave the page nor put anything into the plan.
    EXPECT_EQ(Press(kR2), kId);
    EXPECT_EQ(Press(kL3), kId);
    EXPECT_EQ(Press(kL4), kId);
    EXPECT_EQ(secPlan->GetWayPointCount(), 0);
}

TEST_F(SecondaryTopTest, KeysLeadToTheSecondaryPages)
{
    struct Case {
        bool complete;
        int key;
        int next;
    };
    // R2 opens the performance page only when there is a secondary plan; R3 leads nowhere even
    // then.
    const Case cases[] = {{false, kL2, McduPageId::kSecFlightPlan}, {false, kR1, McduPageId::kSecInitA},
                          {false, kR2, kId}, {true, kL2, McduPageId::kSecFlightPlan},
                          {true, kR1, McduPageId::kSecInitA},  {true, kR2, McduPageId::kSecPerformance}, {true, kR3, kId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One page serves all the rows, so each row first makes its own state: a copy of the
        // active plan, or an emptied secondary one.
        if (c.complete) {
            Press(kL1);
        } else {
            Press(kL3);
            secIndex.ClearSecondary();
        }
        // A frame without a key before the press and another after the held key keep the rows
        // apart.
        Frame();
        EXPECT_EQ(Frame(c.key), c.next);
        // Held on the next frame, the key does nothing more.
        EXPECT_EQ(Frame(c.key), kId);
        Frame();
    }
}

TEST_F(SecondaryTopTest, CopyActiveMakesACompleteCopyThatKeepsItsOwnLinks)
{
    Frame();
    Press(kL1);
    EXPECT_EQ(Names(*secPlan), Names(*plan));
    EXPECT_STREQ(secPlan->GetDestinationName(), plan->GetDestinationName());
    EXPECT_TRUE(secPlan->IsOriginEntered());
    EXPECT_STREQ(secFmc->fromToEntry.text, "LFPG/EDDF");
    ExpectOwnLinks();
    EXPECT_EQ(Data(1), "<SEC F-PLN         PERF> ");
    EXPECT_EQ(Data(2).substr(0, 12), "<-DELETE SEC");
    EXPECT_EQ(Data(3).substr(0, 13), "*ACTIVATE SEC");
    // The active plan is untouched.
    EXPECT_EQ(Names(*plan), (std::vector<std::string>{"LFPG", "ALPHA", "BRAVO", "EDDF"}));
}

TEST_F(SecondaryTopTest, DeleteSecEmptiesThePlanButNotItsLinks)
{
    Press(kL1);
    Press(kL3);
    EXPECT_EQ(secPlan->GetWayPointCount(), 0);
    EXPECT_EQ(secFmc->fromToEntry.valid, 0);
    ExpectOwnLinks();
    EXPECT_EQ(Data(0), "<-COPY ACTIVE      INIT> ");
}

TEST_F(SecondaryTopTest, ActivateSecMakesTheSecondaryPlanActive)
{
    Press(kL1);
    // The secondary plan now differs from the active one in its waypoints and its city pair, so
    // the checks below can tell that both were carried over.
    secPlan->DeleteThisWayPoint(secPlan->GetUniqueIdAtSlot(secPlan->FindSlotByName("ALPHA")));
    std::strcpy(secFmc->fromToEntry.text, "LFPG/EDDX");
    // The plan was edited outside the page, so the page gets a frame to take it in before the flag
    // is read and L4 pressed.
    Frame();
    ASSERT_EQ(secFmc->secActivateAllowed, 1);
    Press(kL4);
    EXPECT_EQ(Names(*plan), (std::vector<std::string>{"LFPG", "BRAVO", "EDDF"}));
    EXPECT_STREQ(fmc->fromToEntry.text, "LFPG/EDDX");
    EXPECT_TRUE(plan->IsOriginEntered());
    ExpectOwnLinks();
    // The secondary plan stays as it was.
    EXPECT_EQ(Names(*secPlan), Names(*plan));
}

}  // namespace
