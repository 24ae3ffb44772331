// The top object's ND outputs: the route stream with its index pairs, count
// and version, read back the way the ND keeps it; the TO waypoint record and
// its texts; the direct-to flag.
#include "fmgs/fmgc/CDualFmc.h"

#include "DualFmcFixture.h"
#include "DualFmcPlan.h"
#include "foundation/BlockAccess.h"
#include "shm/FmgcNdLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Offset of an ND common block field from the start of the GenericSim block.
constexpr std::size_t Common(std::size_t field)
{
    return kGsNdCommonBlock + field;
}

// The TO record inside the common block has the HsiWaypoint layout, so the field offsets of a
// streamed waypoint serve for it too.
constexpr std::size_t ToField(std::size_t field)
{
    return Common(NdCommonBlock::kToWaypoint) + field;
}

// What the ND keeps of the stream: every streamed record goes into a staging
// table by its slot, and the staging table becomes the live route when the
// version changes, with the count of that frame.
struct NdStreamReader {
    HsiWaypoint staging[HsiWaypoint::kRouteSlots]{};
    HsiWaypoint live[HsiWaypoint::kRouteSlots]{};
    int liveCount = 0;
    int versionSeen = 0;

    void Read(const unsigned char* gs)
    {
        const int version = ReadAt<int>(gs, Common(NdCommonBlock::kRouteVersion));
        // The version is looked at before this frame's record is staged: the record that arrives
        // together with a new version already belongs to the next round and must not enter the
        // route going live. Since versionSeen starts at 0, nothing goes live until the version
        // first leaves 0.
        if (version != versionSeen) {
            versionSeen = version;
            std::memcpy(live, staging, sizeof live);
            // The clamp keeps the count within the tables, whatever the block holds.
            liveCount = std::clamp<int>(ReadAt<short>(gs, Common(NdCommonBlock::kRouteCount)), 0,
                                        HsiWaypoint::kRouteSlots);
        }
        HsiWaypoint streamed;
        std::memcpy(&streamed, gs + kGsStreamedWaypoint, sizeof streamed);
        // Read as unsigned, so that a negative slot becomes a large number and the single upper
        // bound below rejects it as well.
        const unsigned slot = ReadAt<unsigned short>(streamed.raw, HsiWaypoint::kSlot);
        if (slot < static_cast<unsigned>(HsiWaypoint::kRouteSlots))
            staging[slot] = streamed;
    }
};

// Stops at the field's size, so a text that fills its field without a terminator is still read
// correctly.
std::string Text(const unsigned char* gs, std::size_t offset, std::size_t size)
{
    const char* field = reinterpret_cast<const char*>(gs + offset);
    return std::string(field, strnlen(field, size));
}

} // namespace

class DualFmcNavDisplayTest : public DualFmcFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since it creates the object that Data() refers to. The phase
        // goes straight into the plan's record, because SendNd calls the job without a frame that
        // would copy the input block.
        DualFmcFixture::SetUp();
        Data().fmsInputs.phaseOfFlight = 1;
    }

    // Two frames per index: 3 active and 2 secondary waypoints.
    void BuildPlans()
    {
        // Five records and the end index make six indexes, so one round of the stream takes 12
        // frames. The other tests count their frames from this.
        BuildDualFmcPlan(Route(), {{"ALPHA", 50.0, 4.0}, {"BRAVO", 50.5, 4.5}, {"CHARLIE", 51.0, 5.0}});
        BuildDualFmcPlan(SecRoute(), {{"DELTA", 52.0, 6.0}, {"ECHO", 52.5, 6.5}});
        Data().fmsInputs.presentLatitude = 50.0;
        Data().fmsInputs.presentLongitude = 4.0;
    }

    // Runs the route manager until it has finished one more pass over the plan.
    void ChangeRoute()
    {
        const int count = Route().GetRouteUpdateCount();
        // One call need not finish a pass, so it repeats until the update count moves. The limit
        // of 50 makes a manager that never finishes fail the check below instead of hanging.
        for (int i = 0; i < 50 && Route().GetRouteUpdateCount() == count; ++i)
            Route().DoRouteManagement();
        ASSERT_NE(Route().GetRouteUpdateCount(), count);
    }

    CRouteManager& Route() { return fmc->TheRoute; }
    CRouteManager& SecRoute() { return fmc->secRoute; }
    RoutePageInterface& Data() { return fmc->fmcData; }
    CPerformanceManager& Perf() { return fmc->perfManager; }
    // The slot selects which of the outputs sent in turn go out in this call. The stream advances
    // in every call whatever the slot, which is why many tests simply pass frame % 6.
    void SendNd(int slot) { fmc->SendNavDisplayData(slot); }
    void SendTo() { fmc->SendToWaypoint(); }
    void RestartStream() { fmc->ResetNavDisplayState(); }
    void SetFrameCounter(int n) { fmc->frameCounter = n; }
    void ShowPage(int side, int pageId) { fmc->mcdu[side].SetCurrentPage(pageId); }

    const unsigned char* Gs() const { return block->raw; }
    unsigned char* Gs() { return block->raw; }
    int Version() const { return ReadAt<int>(Gs(), Common(NdCommonBlock::kRouteVersion)); }
    int StreamedSlot() const { return ReadAt<unsigned short>(Gs(), kGsStreamedWaypoint + HsiWaypoint::kSlot); }

};

TEST_F(DualFmcNavDisplayTest, StreamSendsEachIndexForTwoFramesThenTheEndIndexWithoutARecord)
{
    BuildPlans();
    std::vector<int> slots;
    std::vector<int> uniqueIds;
    // One full round of 12 frames and two more, to see the stream start again at index 0.
    for (int frame = 0; frame < 14; ++frame) {
        SendNd(frame % 6);
        slots.push_back(StreamedSlot());
        uniqueIds.push_back(ReadAt<short>(Gs(), kGsStreamedWaypoint + HsiWaypoint::kUniqueId));
    }
    // Index 5 (= 3 + 2) writes no record: the last one stays in place.
    EXPECT_EQ(slots, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 0, 0}));
    EXPECT_EQ(ReadAt<short>(Gs(), Common(NdCommonBlock::kRouteCount)), 5);
    // The secondary plan's records follow the active plan's, with their own ids.
    EXPECT_EQ(uniqueIds[0], Route().GetUniqueIdAtSlot(0));
    // The index is the frame divided by 2: frame 4 sends index 2, while frames 6 and 8 send
    // indexes 3 and 4, which are slots 0 and 1 of the secondary plan.
    EXPECT_EQ(uniqueIds[4], Route().GetUniqueIdAtSlot(2));
    EXPECT_EQ(uniqueIds[6], SecRoute().GetUniqueIdAtSlot(0));
    EXPECT_EQ(uniqueIds[8], SecRoute().GetUniqueIdAtSlot(1));
}

TEST_F(DualFmcNavDisplayTest, PoweredFramesStreamThePlansIntoTheNdTables)
{
    PowerUp();
    BuildPlans();
    // Written to the input block and not to Data(), because every unfrozen frame copies the block
    // over the plan's record and would replace the values set by SetUp and BuildPlans.
    Inputs().phaseOfFlight = 1;
    Inputs().presentLatitude = 50.0;
    Inputs().presentLongitude = 4.0;
    auto reader = std::make_unique<NdStreamReader>();
    // 40 frames hold three full rounds of 12, so all five records can be staged before a version
    // change makes them live.
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        reader->Read(Gs());
    }
    ASSERT_GT(Version(), 0);
    ASSERT_EQ(reader->liveCount, 5);
    const char* idents[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(reader->live[i].raw, HsiWaypoint::kIdent, HsiWaypoint::kIdentSize), idents[i]);
    // ALPHA is the FROM waypoint, so the second waypoint of the plan is the TO.
    EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize), "BRAVO");
}

TEST_F(DualFmcNavDisplayTest, RouteChangeBumpsTheVersionOnceWhenTheStreamRestarts)
{
    BuildPlans();
    SendNd(1);
    ASSERT_EQ(Version(), 0);
    SendNd(2); // index 0 again: no change seen yet
    SendNd(3); // index 1
    // The change comes in the middle of a round, after the first of the two frames for index 1.
    // The version has to wait for the next index 0, so that the ND does not take a half-sent route
    // live.
    ChangeRoute();
    std::vector<int> versions;
    for (int frame = 0; frame < 12; ++frame) {
        SendNd(frame % 6);
        versions.push_back(Version());
        // The second copy of the version has to agree in every frame, not just after the change.
        EXPECT_EQ(ReadAt<int>(Gs(), kGsRouteVersionCopy), Version()) << frame;
    }
    // Frames send indexes 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0, 1.
    EXPECT_EQ(versions, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
}

TEST_F(DualFmcNavDisplayTest, StreamedPlansReadBackThroughTheNdTables)
{
    BuildPlans();
    auto reader = std::make_unique<NdStreamReader>();
    // Exactly one round: all five records are staged, and the next call starts again at index 0.
    for (int frame = 0; frame < 12; ++frame) {
        SendNd(frame % 6);
        reader->Read(Gs());
    }
    ChangeRoute();
    // This call sends index 0 and raises the version, at which the reader makes the records staged
    // in the round above live.
    SendNd(0);
    reader->Read(Gs());

    ASSERT_EQ(reader->liveCount, 5);
    const struct {
        const char* ident;
        float latitude;
        float longitude;
        int kind;
    } expected[] = {
        {"ALPHA", 50.0f, 4.0f, STANDARD_WAYPOINT},
        {"BRAVO", 50.5f, 4.5f, STANDARD_WAYPOINT},
        {"CHARLIE", 51.0f, 5.0f, STANDARD_WAYPOINT},
        {"DELTA", 52.0f, 6.0f, SEC_STAR_WAYPOINT}, // first secondary waypoint
        {"ECHO", 52.5f, 6.5f, SEC_WAYPOINT},
    };
    for (int i = 0; i < 5; ++i) {
        const HsiWaypoint& w = reader->live[i];
        SCOPED_TRACE(expected[i].ident);
        EXPECT_EQ(Text(w.raw, HsiWaypoint::kIdent, HsiWaypoint::kIdentSize), expected[i].ident);
        // Slots run on across the two plans, so DELTA, slot 0 of the secondary plan, is streamed
        // as slot 3.
        EXPECT_EQ(ReadAt<unsigned short>(w.raw, HsiWaypoint::kSlot), i);
        EXPECT_FLOAT_EQ(w.FloatAt(HsiWaypoint::kLatitude), expected[i].latitude);
        EXPECT_FLOAT_EQ(w.FloatAt(HsiWaypoint::kLongitude), expected[i].longitude);
        EXPECT_FLOAT_EQ(w.FloatAt(HsiWaypoint::kSymbolLatitude), expected[i].latitude);
        EXPECT_EQ(w.Kind(), expected[i].kind);
        EXPECT_EQ(Text(w.raw, HsiWaypoint::kTimeText, HsiWaypoint::kTimeTextSize).substr(0, 1), "#");
    }
    // The unique id comes from the plan that owns the waypoint, so the stream index is turned back
    // into that plan's own slot: index 4 is slot 1 of the secondary plan.
    CRouteManager* routes[] = {&Route(), &Route(), &Route(), &SecRoute(), &SecRoute()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadAt<short>(reader->live[i].raw, HsiWaypoint::kUniqueId),
                  routes[i]->GetUniqueIdAtSlot(i < 3 ? i : i - 3));
}

TEST_F(DualFmcNavDisplayTest, WholeWaypointCopyCarriesTheStreamIndexForTheActivePlanOnly)
{
    BuildPlans();
    // Six frames send indexes 0, 0, 1, 1, 2, 2, which leaves the last active waypoint in the copy.
    for (int frame = 0; frame < 6; ++frame)
        SendNd(frame % 6);
    // Index 2: CHARLIE.
    waypoint copy{};
    std::memcpy(&copy, Gs() + FmgcNdLayout::kStreamedWaypointCopy, sizeof copy);
    EXPECT_STREQ(copy.ident, "CHARLIE");
    EXPECT_EQ(copy.slotId, 2);
    // Indexes 3 and 4 are the secondary plan's: the copy stays.
    for (int frame = 0; frame < 4; ++frame)
        SendNd(frame % 6);
    std::memcpy(&copy, Gs() + FmgcNdLayout::kStreamedWaypointCopy, sizeof copy);
    EXPECT_STREQ(copy.ident, "CHARLIE");
}

TEST_F(DualFmcNavDisplayTest, StreamedConstraintTexts)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 50.0, 4.0}, {"BRAVO", 50.5, 4.5}});
    // 3048 m is 10000 ft, so the 5000 ft constraint lies below the transition altitude and is
    // written in feet, not as a flight level.
    Data().originTransitionAltitude = 3048.0;
    const double kAlt = 1524.0; // 5000 ft
    const double kCas = 128.6;  // 250 kt
    struct Case {
        const char* name;
        int type;
        int previous; // constraint before a 6 or 7, else 0
        std::uint8_t altitudePrefixKept;
        const char* altitude;
        const char* speed;
        bool plainText; // the waypoint text without the "#"
    } cases[] = {
        {"above", ABOVE_ALT, 0, 1, "+  5000", "", false},
        {"at", AT_ALT, 0, 1, "   5000", "", false},
        {"below", BELOW_ALT, 0, 1, "-  5000", "", false},
        {"below without the prefix", BELOW_ALT, 0, 0, "&  5000", "", false},
        {"unable after below", CSTR_UNABLE, BELOW_ALT, 1, "~  5000", "", false},
        {"unable after above", CSTR_UNABLE, ABOVE_ALT, 1, ":  5000", "", false},
        {"ignored after at", CSTR_IGNORE, AT_ALT, 1, "!  5000", "", false},
        {"speed and altitude above", SPD_ABOVE_ALT, 0, 1, "+  5000", "!250", false},
        {"speed only", SPD_CSTR, 0, 1, "", "!250", false},
        {"text only", 12, 0, 1, "", "", true},
        {"altitude and text", 13, 0, 1, "+  5000", "", true},
    };
    CWayPoint* bravo = Route().GetWayPoint(1);
    ASSERT_NE(bravo, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bravo->SetTgtSpeedValue(kCas);
        // The order matters: the altitude is set with the earlier constraint first, and
        // SetCstrType then replaces the type. For "unable" and "ignored" the symbol depends on
        // what was there before: "~" after below, ":" after above, "!" after at.
        bravo->SetTgtAlt(kAlt, static_cast<wpt_alt_constraint>(c.previous != 0 ? c.previous : ABOVE_ALT));
        bravo->SetCstrType(c.type);
        // An ETA of 0 is shown as "--:--".
        bravo->SetEta(0);
        Data().fmsInputs.guidanceBytes[0] = c.altitudePrefixKept;
        // Index 1 is streamed in frames 3 and 4.
        RestartStream();
        // The restarted stream sends indexes 0, 0 and 1, so BRAVO's record, built with this case's
        // values, is the one in place afterwards.
        for (int frame = 0; frame < 3; ++frame)
            SendNd(frame % 6);
        ASSERT_EQ(StreamedSlot(), 1);
        const std::size_t s = kGsStreamedWaypoint;
        EXPECT_EQ(Text(Gs(), s + HsiWaypoint::kAltitudeConstraint, HsiWaypoint::kAltitudeConstraintSize),
                  c.altitude);
        EXPECT_EQ(Text(Gs(), s + HsiWaypoint::kSpeedConstraint, HsiWaypoint::kSpeedConstraintSize), c.speed);
        EXPECT_EQ(Text(Gs(), s + HsiWaypoint::kTimeText, HsiWaypoint::kTimeTextSize),
                  c.plainText ? "--:--" : "#--:--");
    }
}

TEST_F(DualFmcNavDisplayTest, ToRecordOfANormalLeg)
{
    // The leg to BRAVO runs due east along the equator, which makes its true course 90.
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"BRAVO", 0.0, 5.0}, {"CHARLIE", 1.0, 5.0}});
    Data().fmsInputs.presentLatitude = 0.0;
    Data().fmsInputs.presentLongitude = 4.5;
    Route().DoRouteManagement(); // measures the distance to go
    // The variation is set on the FROM waypoint: 90 true less 10 gives the 80 expected in the
    // magnetic rows.
    Route().GetWayPoint(0)->SetMagVar(10.0);
    CWayPoint* bravo = Route().GetWayPoint(1);
    bravo->SetEta(12 * 3600 + 34 * 60);
    Data().originTransitionAltitude = 3048.0;

    // A 0 in either input byte puts "!" before its text, a 1 leaves a space. 10668 m is 35000 ft,
    // above the 10000 ft transition altitude, so it reads FL350; the speed 0.82 is written as a
    // Mach number, while 128.6 m/s reads as 250 kt.
    struct Case {
        const char* name;
        std::uint8_t trueReference;
        std::uint8_t altitudePrefixKept; // FMS input byte 252
        std::uint8_t speedPrefixClear;   // FMS input byte 253
        double altitude;
        double speed;
        int course;
        const char* altitudeText;
        const char* speedText;
    } cases[] = {
        {"magnetic, CAS, below transition", 0, 0, 0, 1524.0, 128.6, 80, "!  5000", "!250"},
        {"true, Mach, above transition", 1, 0, 1, 10668.0, 0.82, 90, "!FL350", " .82"},
        {"prefixes kept", 0, 1, 1, 1524.0, 128.6, 80, "   5000", " 250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().fmsInputs.trueRef = c.trueReference;
        Data().fmsInputs.guidanceBytes[0] = c.altitudePrefixKept;
        Data().fmsInputs.guidanceBytes[1] = c.speedPrefixClear;
        bravo->SetTgtAlt(c.altitude);
        bravo->SetTgtSpeedValue(c.speed);
        SendTo();
        EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize), "BRAVO");
        EXPECT_EQ(ReadAt<short>(Gs(), ToField(HsiWaypoint::kUniqueId)), bravo->GetUniqueId());
        EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kTimeText), HsiWaypoint::kTimeTextSize), "12:34");
        EXPECT_EQ(ReadAt<unsigned short>(Gs(), ToField(HsiWaypoint::kBearing)), c.course);
        EXPECT_EQ(Gs()[ToField(HsiWaypoint::kTrueReference)], c.trueReference);
        // Half a degree of longitude on the equator, in tenths of a nautical mile.
        EXPECT_NEAR(ReadAt<unsigned short>(Gs(), ToField(HsiWaypoint::kDistance)), 300, 1);
        EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kAltitudeConstraint), 8), c.altitudeText);
        EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kSpeedConstraint), 5), c.speedText);
    }
    // Beyond 6553.5 NM the distance holds at the field's top instead of wrapping round.
    Route().SetDistanceToGo(13.0e6);
    SendTo();
    // 13000 km is about 70194 tenths of a nautical mile; cut to 16 bits that would read 4658, a
    // believable but wrong distance.
    EXPECT_EQ(ReadAt<unsigned short>(Gs(), ToField(HsiWaypoint::kDistance)), 65535);
}

TEST_F(DualFmcNavDisplayTest, ToDiscontinuityShowsPresentPosition)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"DISC", 0.0, 0.0, DISC_WAYPOINT}, {"CHARLIE", 1.0, 5.0}});
    Data().originTransitionAltitude = 3048.0;
    // Filled with junk so that the zero bearing and distance below prove a write; the zeroed block
    // would pass without one.
    std::memset(Gs() + ToField(0), 0x55, HsiWaypoint::kSize);
    SendTo();
    EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kIdent), HsiWaypoint::kIdentSize), "PPOS");
    EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kTimeText), HsiWaypoint::kTimeTextSize), "----");
    EXPECT_EQ(ReadAt<unsigned short>(Gs(), ToField(HsiWaypoint::kBearing)), 0);
    EXPECT_EQ(ReadAt<unsigned short>(Gs(), ToField(HsiWaypoint::kDistance)), 0);
    // Although the texts show the present position, the id is still that of the discontinuity in
    // slot 1.
    EXPECT_EQ(ReadAt<short>(Gs(), ToField(HsiWaypoint::kUniqueId)), Route().GetUniqueIdAtSlot(1));
    EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kAltitudeConstraint), 8), "!     0");
    EXPECT_EQ(Text(Gs(), ToField(HsiWaypoint::kSpeedConstraint), 5), "---");
}

TEST_F(DualFmcNavDisplayTest, ToRecordKeepsItsContentWithoutAToOrFromWaypoint)
{
    std::memset(Gs() + ToField(0), 0x55, HsiWaypoint::kSize);
    SendTo(); // empty plan
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}});
    SendTo(); // a FROM waypoint only
    // Checks the whole record, since a single field written without a TO waypoint would mix new
    // data with the old content.
    for (std::size_t i = 0; i < HsiWaypoint::kSize; ++i)
        ASSERT_EQ(Gs()[ToField(i)], 0x55) << i;
}

TEST_F(DualFmcNavDisplayTest, DirectToFlagStaysSetForFiftyFramesThenClearsWithThePendingByte)
{
    // SendDirToUpdate runs in slots 5, 0 and 1.
    int frame = 0;
    // The frame number lives outside the lambda and runs on from call to call, because the
    // hold-off is measured with the frame counter: the first run covers frames 0 to 9, the second
    // 10 to 59, the third just frame 60.
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            SetFrameCounter(frame);
            SendNd(5);
        }
    };
    run(10);
    // The flag and the pending byte are set together before frame 10; both have to last through
    // the hold-off and then clear in the same frame.
    Gs()[Common(NdCommonBlock::kDirectTo)] = 1;
    Data().directToDone = 1;
    run(50); // frames 10..59: the hold-off ends after frame 59
    EXPECT_EQ(Gs()[Common(NdCommonBlock::kDirectTo)], 1);
    EXPECT_EQ(Gs()[FmgcNdLayout::kDirectToCopy], 1);
    EXPECT_EQ(Data().directToDone, 1);
    run(1);
    EXPECT_EQ(Gs()[Common(NdCommonBlock::kDirectTo)], 0);
    EXPECT_EQ(Gs()[FmgcNdLayout::kDirectToCopy], 0);
    EXPECT_EQ(Data().directToDone, 0);
}

TEST_F(DualFmcNavDisplayTest, SecPageFlagsAndPlanCentres)
{
    BuildPlans();
    // The arguments are slot, then side. Side 1 gets a centre in both plans, so the last check can
    // tell which plan its id was taken from.
    Route().SetPlanCentreSlot(2, 0);
    Route().SetPlanCentreSlot(1, 1);
    SecRoute().SetPlanCentreSlot(1, 1);
    const struct {
        int page;
        std::uint8_t shown;
    } cases[] = {{75, 0}, {76, 1}, {103, 1}, {104, 0}};
    // Pages 76 to 103 count as secondary pages; the rows test both ends and the page just outside
    // each.
    for (const auto& c : cases) {
        Data().pageIdOfSide[0] = c.page;
        Data().pageIdOfSide[1] = c.page;
        SendNd(0); // side 0
        SendNd(3); // side 1
        EXPECT_EQ(Gs()[Common(NdCommonBlock::kSecondaryPlan)], c.shown) << c.page;
        EXPECT_EQ(Gs()[Common(NdCommonBlock::kSecondaryPlan) + 1], c.shown) << c.page;
    }
    ShowPage(1, McduPageId::kSecFlightPlan); // SEC F-PLN on side 1
    // One call refreshes the centres of both sides: side 0 stays with slot 2 of the active plan,
    // while side 1 now takes its centre from the secondary plan.
    SendNd(0);
    EXPECT_EQ(ReadAt<short>(Gs(), kGsPlanCentreWaypoint), Route().GetUniqueIdAtSlot(2));
    EXPECT_EQ(ReadAt<short>(Gs(), kGsPlanCentreWaypoint + 2), SecRoute().GetUniqueIdAtSlot(1));
}

TEST_F(DualFmcNavDisplayTest, NoHoldNoLevelOffAndNoDescentPoints)
{
    BuildPlans();
    std::memset(Gs() + kGsNdCommonBlock, 0x55, NdCommonBlock::kSize);
    // The fill would otherwise read as a direct-to flag that is set.
    Gs()[Common(NdCommonBlock::kDirectTo)] = 0;
    SendNd(1);
    SendNd(3);
    EXPECT_EQ(ReadAt<int>(Gs(), Common(NdCommonBlock::kHoldState)), kHoldNotInHold);
    // 91 and 181 lie outside the range of latitude and longitude, so they stand for "no point" and
    // cannot be mistaken for a position.
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kArrowLatitude)), 91.0f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kArrowLongitude)), 181.0f);
    EXPECT_EQ(ReadAt<int>(Gs(), Common(NdCommonBlock::kArrowKind)), 2);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kLevelArcLatitude)), 91.0f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kLevelArcLongitude)), 181.0f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kInterceptLatitude)), 91.0f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kInterceptLongitude)), 181.0f);
}

TEST_F(DualFmcNavDisplayTest, DescentPointAheadOnTheTrack)
{
    Data().fmsInputs.phaseOfFlight = 5;
    Data().fmsInputs.presentLatitude = 0.0;
    Data().fmsInputs.presentLongitude = 0.0;
    Data().destinationElevation = 100.0;
    Data().fmsInputs.altitude = 1100.0;     // 1000 m above
    Data().fmsInputs.verticalSpeed = -10.0; // 100 s to go
    Data().fmsInputs.groundSpeed = 100.0;   // 10 km ahead
    Data().fmsInputs.inputValue72 = -90.0;  // due west
    SendNd(3);
    EXPECT_NEAR(ReadAt<float>(Gs(), Common(NdCommonBlock::kLevelArcLatitude)), 0.0f, 1e-4);
    // At about 111.3 km to a degree on the equator, 10 km is 0.0898 degrees, negative because the
    // track points west.
    EXPECT_NEAR(ReadAt<float>(Gs(), Common(NdCommonBlock::kLevelArcLongitude)), -0.0898f, 1e-3);

    // At 0.5 m/s the remaining 1000 m would take 2000 s; such a slow descent gives no point, and
    // the out-of-range latitude goes out instead.
    Data().fmsInputs.verticalSpeed = -0.5; // too shallow
    SendNd(3);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kLevelArcLatitude)), 91.0f);
}

TEST_F(DualFmcNavDisplayTest, SymbolSlotRunsOnceRoundAndSendsTheSymbolKindsOnly)
{
    // Each record is filled with 100 plus its index, so the bytes that arrive tell which record
    // they came from.
    for (int i = 0; i < 24; ++i)
        std::memset(Data().symbolRecords[i], 100 + i, sizeof Data().symbolRecords[i]);
    const std::size_t record = Common(NdCommonBlock::kExtraRecord);
    std::string sent;
    for (int frame = 0; frame < 26; ++frame) {
        // Cleared before each call, so a slot that sends nothing reads as kind 0 and not as the
        // kind sent before.
        Gs()[record] = 0;
        SendNd(2);
        const int kind = Gs()[record];
        if (kind != 0) {
            sent += std::to_string(kind) + " ";
            // The first byte is the kind and the rest is the record's content. Checking the second
            // and the last byte shows that the record of the same number was copied to its end:
            // kind 5 must carry 105.
            EXPECT_EQ(Gs()[record + 1], 100 + kind);
            EXPECT_EQ(Gs()[record + NdExtraRecord::kSize - 1], 100 + kind);
        }
    }
    // Slots 1..24, then 0 and 1 again.
    EXPECT_EQ(sent, "1 2 5 6 7 9 10 11 1 ");
}

TEST_F(DualFmcNavDisplayTest, NdPointsGoSecondValueFirst)
{
    Perf().ndPointA[0] = 1.5;
    Perf().ndPointA[1] = 2.5;
    Perf().ndPointB[0] = 3.5;
    Perf().ndPointB[1] = 4.5;
    // The junk makes the zero colour and flag below count as written. The four point values are
    // exact in binary, so they can be compared without a tolerance after narrowing to float.
    std::memset(Gs() + kGsNdCommonBlock, 0x55, NdCommonBlock::kSize);
    SendNd(4);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kTodValuesA)), 2.5f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kTodValuesA) + 4), 1.5f);
    EXPECT_EQ(Gs()[Common(NdCommonBlock::kTodArrowColour)], 0);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kTodValuesB)), 4.5f);
    EXPECT_EQ(ReadAt<float>(Gs(), Common(NdCommonBlock::kTodValuesB) + 4), 3.5f);
    EXPECT_EQ(Gs()[Common(NdCommonBlock::kTodFlagB)], 0);
}
