// RTA: the waypoint and time entries, the day an RTA or ETT lands on (the
// same under any time zone), the RTA error and its cap, the ETT field of
// PREFLIGHT and the manager's calls.
#include "fmgs/mcdu/pages/RtaPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace McduKey;

constexpr int kRta = McduPageId::kRta;
constexpr int kDay = CRtaPage::kSecondsPerDay;

// Phase 4 is set by default, in which the page refuses an ETT; the test of that field changes the
// phase itself. The RTA record is cleared after initialisation so that no waypoint or time is
// present at the start.
class RtaPageTest : public PerfPageFixture {
protected:
    CRtaPage rta;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(rta.Initialise(shm.get(), Links()));
        rta.SetPlanManagers(route.get(), manager.get());
        rta.ClearRtaRecord();
        SetPhase(4);
    }
    int Press(int key, const char* text) { return PerfPageFixture::Press(rta, key, text, kRta); }
    int Frame() { return PerfPageFixture::Frame(rta, kRta); }
    // BRAVO under RTA at the given time text, with the ETA it has.
    void RtaAtBravo(int eta, const char* time)
    {
        // The order matters. The day of the RTA is chosen against the ETA at the moment the time
        // is typed, and a time is ignored until a waypoint has been entered.
        Named("BRAVO")->SetEta(eta);
        Press(kL1, "BRAVO");
        Press(kR1, time);
    }
};

// Switches the time zone of the whole process for one scope and puts the old one back at its end.
// A TZ that was unset is removed again and not left as an empty string, as the two mean different
// things.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        if (const char* old = std::getenv("TZ"); old != nullptr) {
            // Copied at once, since the pointer from getenv may no longer be valid after setenv.
            saved = old;
            hadZone = true;
        }
        setenv("TZ", zone, 1);
        // The C library reads TZ again only when told to, so tzset follows each change.
        tzset();
    }
    ~ZoneGuard()
    {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved;
    bool hadZone = false;
};

TEST_F(RtaPageTest, RtaLandsOnTheNearerDayWhateverTheTimeZone)
{
    struct Case {
        int eta;
        const char* entry;
        int expected;
    };
    // Times count in seconds from midnight of day zero. In the first case the ETA is 85800 and
    // 00:10 could be 600 or 87000; the second is only 1200 s away and wins. In the second case
    // 23:30 of the day before would be nearer, but it would be negative, so the same day is used.
    const Case cases[] = {
        {23 * 3600 + 50 * 60, "001000", kDay + 600},                // just after midnight: next day
        {15 * 60, "233000", 23 * 3600 + 30 * 60},                   // never the day before
        {kDay + 10 * 3600, "120000", kDay + 12 * 3600},             // a second day of flight
        {10 * 3600, "+220000", 22 * 3600},                          // 12 h either way: the first
        {10 * 3600, "-215959", 21 * 3600 + 59 * 60 + 59},
        {22 * 3600, "100000", kDay + 10 * 3600},                    // 12 h before or after: the later
    };
    // The zones lie on both sides of UTC and two of them have summer time. A calculation that went
    // through local time would shift by hours in at least one of them.
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        ZoneGuard guard(zone);
        for (const Case& c : cases) {
            // The steps of SetUp are repeated after Renew, so no case starts with the RTA of the
            // one before.
            Renew();
            ASSERT_TRUE(rta.Initialise(shm.get(), Links()));
            rta.SetPlanManagers(route.get(), manager.get());
            rta.ClearRtaRecord();
            RtaAtBravo(c.eta, c.entry);
            ASSERT_TRUE(Named("BRAVO")->HasRta()) << zone << " " << c.entry;
            EXPECT_EQ(Named("BRAVO")->GetRta(), c.expected) << zone << " " << c.entry;
            // The waypoint and the page record each hold the time, and the two must agree.
            EXPECT_EQ(page->rtaRecord.values[CRtaPage::kRtaTime], c.expected);
        }
    }
}

TEST_F(RtaPageTest, SignedTimesSetTheRtaKindAndText)
{
    const struct {
        const char* entry;
        int kind;
        // The sign chooses the kind: none gives 2, minus gives 3 and plus gives 4. The text keeps
        // a column for it, so an unsigned time starts with a blank.
        const char* text;
    } cases[] = {{"103000", 2, " 10:30:00"}, {"-103000", 3, "-10:30:00"}, {"+103000", 4, "+10:30:00"}};
    for (const auto& c : cases) {
        RtaAtBravo(10 * 3600, c.entry);
        Frame();
        EXPECT_EQ(page->rtaRecord.mode, c.kind) << c.entry;
        EXPECT_EQ(Named("BRAVO")->GetRtaCstrType(), c.kind);
        EXPECT_EQ(DataAt(0, 15, 9), c.text);
    }
}

TEST_F(RtaPageTest, WaypointEntryRefusesUnknownAndUnfitWaypoints)
{
    EXPECT_EQ(Press(kL1, "ZULU"), kRta);
    EXPECT_EQ(Posted(), "NOT ALLOWED");
    EXPECT_NE(Reason().find("Waypoint >ZULU< not in the flight plan"), std::string::npos);
    EXPECT_EQ(page->rtaRecord.active, 0);
    // Both refusals post the same text, so the first one is cleared to make the second check
    // count.
    ClearPosted();
    Press(kL1, "LFPG");  // the origin cannot carry an RTA
    EXPECT_EQ(Posted(), "NOT ALLOWED");
    EXPECT_NE(Reason().find("not allowed for RTA"), std::string::npos);
    EXPECT_EQ(page->rtaRecord.active, 0);

    // A time without a waypoint changes nothing.
    Press(kR1, "120000");
    EXPECT_EQ(page->rtaRecord.entered, 0);

    Press(kL1, "BRAVO");
    // Two flags follow the entry: active is set as soon as a waypoint is accepted, and entered
    // waits for a time. In between, the time field shows its empty brackets.
    EXPECT_EQ(page->rtaRecord.active, 1);
    EXPECT_EQ(page->rtaRecord.uniqueId, Named("BRAVO")->GetUniqueId());
    EXPECT_EQ(page->rtaRecord.entered, 0);
    Frame();
    EXPECT_EQ(LabelAt(0, 1, 21), "AT       DIST     RTA");
    EXPECT_EQ(DataAt(0, 1, 5), "BRAVO");
    EXPECT_EQ(DataAt(0, 16, 8), "[     ]*");
}

TEST_F(RtaPageTest, NewWaypointDeletesTheOldRta)
{
    RtaAtBravo(10 * 3600, "103000");
    ASSERT_TRUE(Named("BRAVO")->HasRta());
    ClearPosted();
    // Choosing another waypoint takes the RTA off the old one and does not carry the time over, so
    // entered falls back to 0 until a new time is typed.
    Press(kL1, "CHARL");
    EXPECT_FALSE(Named("BRAVO")->HasRta());
    EXPECT_EQ(Posted(), "RTA DELETED");
    EXPECT_EQ(page->rtaRecord.uniqueId, Named("CHARL")->GetUniqueId());
    EXPECT_EQ(page->rtaRecord.entered, 0);
}

TEST_F(RtaPageTest, ShowsDistanceEtaAndTheCappedRtaError)
{
    // The error is the RTA minus the ETA, so plus means ahead of the time: 10:10:00 - 10:00:00
    // gives +10:00. An unsigned time counts as met within 30 s on either side, minus forgives an
    // early arrival and plus a late one. The case with 09:30 at or before misses by 30 minutes and
    // shows -30:00.
    const struct {
        int eta;
        const char* entry;
        const char* error;  // empty: met, no error line
    } cases[] = {
        {10 * 3600, "101000", "+10:00"},
        {10 * 3600, "095950", ""},       // 10 s early, inside the 30 s tolerance
        {12 * 3600, "100000", "-59:19"},  // two hours late, shown capped
        {10 * 3600, "-110000", ""},       // at or before: early is met
        {10 * 3600, "+090000", ""},       // at or after: late is met
        {10 * 3600, "-093000", "-30:00"},
    };
    for (const auto& c : cases) {
        Named("BRAVO")->SetPlanDistance(200.0 / kMetresToNm);
        RtaAtBravo(c.eta, c.entry);
        Frame();
        EXPECT_EQ(DataAt(0, 9, 5), "  200") << c.entry;
        EXPECT_EQ(LabelAt(1, 19, 3), "ETA");
        EXPECT_EQ(DataAt(1, 16, 8), rta.FormatTimeHh_mm_ss(c.eta));
        if (c.error[0] == 0) {
            EXPECT_EQ(LabelAt(2, 15, 9), "         ") << c.entry;
        } else {
            EXPECT_EQ(LabelAt(2, 15, 9), "RTA ERROR") << c.entry;
            EXPECT_EQ(DataAt(2, 17, 6), c.error) << c.entry;
        }
    }
}

TEST_F(RtaPageTest, DistanceStaysBlankBehindTheAircraft)
{
    // A negative distance along the plan means that the waypoint has been passed.
    Named("BRAVO")->SetPlanDistance(-5000.0);
    RtaAtBravo(10 * 3600, "100000");
    Frame();
    EXPECT_EQ(DataAt(0, 9, 5), "     ");
}

TEST_F(RtaPageTest, EttOnlyInPreflightAndRowFiveFollowsThePhase)
{
    page->fmsInputs.timeOfDay = 8 * 3600;
    // In phase 4 the key must leave the ETT unset, and the row keeps showing the clock.
    Press(kR6, "093000");
    EXPECT_EQ(page->rtaRecord.values[CRtaPage::kEttSet], 0);
    Frame();
    EXPECT_EQ(LabelAt(5, 19, 3), "UTC");
    EXPECT_EQ(DataAt(5, 16, 8), "08:00:00");

    SetPhase(1);
    Frame();
    EXPECT_EQ(LabelAt(5, 19, 3), "ETT");
    EXPECT_EQ(DataAt(5, 16, 8), "[     ]*");
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        ZoneGuard guard(zone);
        Press(kR6, "093000");
        EXPECT_EQ(page->rtaRecord.takeOffTime, 9 * 3600 + 30 * 60) << zone;
    }
    // The ETT follows the day of the clock: at 01:00 on the second day, 02:00 lands on that same
    // day, at kDay + 7200, and not on day zero.
    page->fmsInputs.timeOfDay = kDay + 3600;  // a later day of the clock
    Press(kR6, "+020000");
    EXPECT_EQ(page->rtaRecord.takeOffTime, kDay + 2 * 3600);
    Frame();
    EXPECT_EQ(DataAt(5, 15, 9), "+02:00:00");
}

TEST_F(RtaPageTest, ReturnLeavesOnlyAfterAReleasedFrame)
{
    Frame();
    // Update is called directly so that the test alone decides which frames carry a key. The key
    // works once and then needs a frame without a key before it can work again.
    EXPECT_EQ(rta.Update(kL6, "", kRta), McduPageId::kFlightPlan);
    EXPECT_EQ(rta.Update(kL6, "", kRta), kRta);  // held: no second press
    Frame();
    EXPECT_EQ(rta.Update(kL6, "", kRta), McduPageId::kFlightPlan);
}

TEST_F(RtaPageTest, ManagerCallsFollowTheWaypoint)
{
    RtaAtBravo(10 * 3600, "103000");
    rta.CheckRtaWaypoint();
    EXPECT_EQ(page->rtaRecord.entered, 1);  // the waypoint still holds it

    // The page is not told of this change. CheckRtaWaypoint has to notice that the waypoint no
    // longer carries an RTA and reset the record, with -1 as the id for no waypoint.
    Named("BRAVO")->ClearRta();  // lost elsewhere, by a plan edit
    rta.CheckRtaWaypoint();
    EXPECT_EQ(page->rtaRecord.entered, 0);
    EXPECT_EQ(page->rtaRecord.active, 0);
    EXPECT_EQ(page->rtaRecord.uniqueId, -1);

    RtaAtBravo(10 * 3600, "103000");
    // ApplyRta passes the record to the manager, which then holds the id of the same waypoint.
    // DeleteRta has to undo it in three places: the waypoint, the page record and the manager's
    // request.
    rta.ApplyRta();
    EXPECT_EQ(manager->GetRtaRequest().uniqueId, Named("BRAVO")->GetUniqueId());
    rta.DeleteRta();
    EXPECT_FALSE(Named("BRAVO")->HasRta());
    EXPECT_EQ(page->rtaRecord.active, 0);
    EXPECT_EQ(manager->GetRtaRequest().active, 0);
    // The ident typed stays for the next entry.
    EXPECT_STREQ(page->rtaRecord.name, "BRAVO");
}

}  // namespace
