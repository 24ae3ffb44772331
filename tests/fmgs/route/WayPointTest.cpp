#include "fmgs/route/CWayPoint.h"

#include "foundation/BlockAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kKnot = 0.5144456333854638;
constexpr double kNm = 1851.60413505;

waypoint Record(waypoint_type kind, const char* ident = "ABC")
{
    waypoint r{};
    r.kind = kind;
    r.constraint = NO_CSTR;
    r.phase = POF_CRUISE;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    r.latitude = 51.5;
    r.longitude = -0.5;
    return r;
}

// The host reads the record by byte offset: each field must sit where the
// host expects it, whatever the compiler would have chosen.
TEST(WaypointRecordLayout, FieldsLandAtTheHostOffsets)
{
    unsigned char raw[336] = {};
    WriteAt<std::int16_t>(raw, 0, 77);
    WriteAt<std::int32_t>(raw, 8, 20012);
    std::memcpy(raw + 16, "WPTNAME12", 10);
    WriteAt<std::int32_t>(raw, 36, SPD_AT_ALT);
    WriteAt<std::int32_t>(raw, 40, TOD_WAYPOINT);
    WriteAt<std::int32_t>(raw, 44, POF_DESCENT);
    WriteAt<double>(raw, 48, 12.5);
    WriteAt<double>(raw, 56, -3.25);
    WriteAt<double>(raw, 88, 3048.0);
    WriteAt<double>(raw, 160, 123456.0);
    WriteAt<double>(raw, 200, 48.0);
    WriteAt<double>(raw, 248, 3183.0);
    raw[256] = 1;
    std::memcpy(raw + 257, "UN866", 6);
    WriteAt<float>(raw, 320, 270.0f);
    raw[328] = 'L';
    WriteAt<double>(raw, 296, -7.5);

    waypoint r;
    std::memcpy(&r, raw, sizeof r);
    EXPECT_EQ(r.uniqueId, 77);
    EXPECT_EQ(r.databaseRef, 20012);
    EXPECT_STREQ(r.ident, "WPTNAME12");
    EXPECT_EQ(r.constraint, SPD_AT_ALT);
    EXPECT_EQ(r.kind, TOD_WAYPOINT);
    EXPECT_EQ(r.phase, POF_DESCENT);
    EXPECT_EQ(r.latitude, 12.5);
    EXPECT_EQ(r.longitude, -3.25);
    EXPECT_EQ(r.targetAltitude, 3048.0);
    EXPECT_EQ(r.cumDistance, 123456.0);
    EXPECT_EQ(r.curveStart.latitude, 48.0);
    EXPECT_EQ(r.curveRadius, 3183.0);
    EXPECT_EQ(r.turnRight, 1);
    EXPECT_STREQ(r.airway, "UN866");
    EXPECT_EQ(r.geometry.hold.inboundCourse, 270.0f);
    EXPECT_EQ(r.geometry.hold.turnLetter, 'L');
    EXPECT_EQ(r.geometry.runway.endLatitude, -7.5);
}

TEST(WayPoint, ResetGivesTheStartValues)
{
    CWayPoint w;
    EXPECT_FALSE(w.IsValid());
    EXPECT_EQ(w.GetPhase(), POF_NONE);
    EXPECT_EQ(w.GetCstrType(), NO_CSTR);
    EXPECT_EQ(w.GetPrevCstrType(), NO_CSTR);
    EXPECT_EQ(w.GetCstrAlt(), 10000000.0);
    EXPECT_EQ(w.GetStepIndex(), -1);
    EXPECT_EQ(w.GetStepAltitude(), -1.0);
    EXPECT_EQ(w.GetHoldNumber(), -1);
    EXPECT_EQ(w.Record().spare, -1);
    waypoint out{};
    EXPECT_FALSE(w.GetData(out));
}

TEST(WayPoint, SetDataAppliesTheKindRulesAndTerminatesTheIdent)
{
    CWayPoint w;
    waypoint r = Record(SID_WAYPOINT);
    std::memset(r.ident, 'X', sizeof r.ident);  // no terminator
    r.predictedTas = 200.0;
    r.turnDistance = 900.0;
    w.SetData(r);
    EXPECT_TRUE(w.IsValid());
    EXPECT_EQ(w.GetPhase(), POF_CLIMB);
    EXPECT_EQ(w.GetPredSpeedRaw(), 0.0);
    EXPECT_EQ(w.GetTurnDistance(), 0.0);
    EXPECT_EQ(std::string(w.GetName()), "XXXXXXXXX");
    EXPECT_EQ(w.GetLatitudeOf(true), 51.5);

    waypoint s = Record(STANDARD_WAYPOINT);
    s.constraint = AT_ALT;
    s.procedureMark = 1;
    w.SetData(s);
    EXPECT_EQ(w.GetCstrType(), NO_CSTR);
    EXPECT_EQ(w.Record().procedureMark, 0);
}

TEST(WayPoint, ConstraintHistory)
{
    CWayPoint w;
    w.SetCstrType(0);
    EXPECT_EQ(w.GetCstrType(), NO_CSTR);

    w.SetCstrType(BELOW_ALT);
    w.SetCstrType(CSTR_UNABLE);
    w.SetCstrType(AT_ALT);  // replaces UNABLE: the previous one stays BELOW ALT
    EXPECT_EQ(w.GetPrevCstrType(), BELOW_ALT);
    w.RestoreCstrType();
    EXPECT_EQ(w.GetCstrType(), BELOW_ALT);

    // A speed joins the altitude constraint and leaves again.
    w.SetSpdCstr(250 * kKnot);
    EXPECT_EQ(w.GetCstrType(), SPD_BELOW_ALT);
    w.ClearSpdConstraint();
    EXPECT_EQ(w.GetCstrType(), BELOW_ALT);

    // On CSTR UNABLE only the previous constraint loses its speed.
    w.SetSpdCstr(250 * kKnot);
    w.SetCstrType(CSTR_UNABLE);
    w.ClearSpdConstraint();
    EXPECT_EQ(w.GetCstrType(), CSTR_UNABLE);
    EXPECT_EQ(w.GetPrevCstrType(), BELOW_ALT);
}

TEST(WayPoint, TargetAltitudeTouchesTheConstraintAltitudeOnlyForAltitudeConstraints)
{
    struct Case {
        wpt_alt_constraint constraint;
        bool moves;
    };
    for (Case c : {Case{NO_CSTR, false}, Case{CSTR_IGNORE, false}, Case{AT_ALT, true}, Case{SPD_BELOW_ALT, true}}) {
        CWayPoint w;
        w.SetData(Record(HOLD_FIX_WAYPOINT));
        w.SetCstrType(c.constraint);
        w.SetTgtAlt(3000.0);
        EXPECT_EQ(w.GetTgtAlt(), 3000.0);
        EXPECT_TRUE(w.IsAltitudeEntered());
        EXPECT_EQ(w.GetCstrAlt(), c.moves ? 3000.0 : 10000000.0) << c.constraint;
    }
}

TEST(WayPoint, ConstrainedAltitudeFollowsTheConstraintKind)
{
    struct Case {
        wpt_alt_constraint constraint;
        double predicted;
        double expected;
    };
    const Case cases[] = {
        {ABOVE_ALT, 4000.0, 4000.0}, {ABOVE_ALT, 2000.0, 100.0}, {AT_ALT, 2000.0, 3000.0},
        {BELOW_ALT, 2000.0, 2000.0}, {BELOW_ALT, 4000.0, 100.0}, {NO_CSTR, 2000.0, 2000.0},
        {SPD_AT_ALT, 2000.0, 3000.0},
    };
    for (const Case& c : cases) {
        CWayPoint w;
        w.SetTgtAlt(3000.0, c.constraint);  // constraint altitude 3000 m
        waypoint r = Record(HOLD_FIX_WAYPOINT);
        r.constraint = c.constraint;
        r.targetAltitude = 100.0;
        w.SetData(r);
        w.SetConstrainedAlt(c.predicted);
        EXPECT_EQ(w.GetTgtAlt(), c.expected) << c.constraint << " " << c.predicted;
    }
}

TEST(WayPoint, SpeedEntries)
{
    CWayPoint w;
    w.SetData(Record(STANDARD_WAYPOINT));
    w.SetTgtCas(400 * kKnot);  // limited to 300 kt
    EXPECT_NEAR(w.GetTgtSpeed(), 300 * kKnot, 1e-6);

    const double before = w.GetTgtSpeed();
    w.SetTgtSpeed(0.8);  // a Mach number is no CAS: nothing happens
    EXPECT_EQ(w.GetTgtSpeed(), before);

    // Above 25,000 ft the target is kept as a Mach number.
    w.SetEstAlt(10000.0);
    w.SetTgtSpeed(280 * kKnot);
    EXPECT_LT(w.GetTgtSpeed(), 1.0);
    EXPECT_GT(w.GetTgtSpeed(), 0.7);

    CWayPoint v2;
    v2.SetData(Record(V2_WAYPOINT));
    EXPECT_FALSE(v2.SetTgtVtas(120.0));
    EXPECT_EQ(v2.GetPredSpeedRaw(), 120.0);  // still stored
    EXPECT_FALSE(v2.SetTgtVtas(0.5));
    EXPECT_TRUE(v2.SetTgtVtas(70.0));
}

TEST(WayPoint, AccelAndDecelPointsKeepTheirEstimatedAltitude)
{
    for (waypoint_type kind : {DES_DECCEL_WAYPOINT, CLB_ACCELL_WAYPOINT}) {
        CWayPoint w;
        w.SetData(Record(kind));
        w.SetEstAlt(5000.0);
        EXPECT_EQ(w.GetEstAlt(), 0.0);
        w.SetAccelDecelEstAlt(5000.0);
        EXPECT_EQ(w.GetEstAlt(), 5000.0);
    }
}

TEST(WayPoint, LegTimeAndEta)
{
    struct Case {
        double distance;
        double speed;
        int legTime;
    };
    const Case cases[] = {{1000.0, 1.0, 0}, {1000.0, 0.0005, 0}, {1000.0, 100.0, 10}, {1e300, 2.0, 0}};
    for (const Case& c : cases) {
        CWayPoint w;
        w.SetLegTimeAndEta(c.distance, 3600, c.speed);
        EXPECT_EQ(w.Record().legTime, c.legTime) << c.speed;
        EXPECT_EQ(w.GetEta(), 3600 + c.legTime);
        EXPECT_STREQ(w.Record().etaText, "01:00");
    }
    CWayPoint w;
    w.SetEta(0);
    EXPECT_STREQ(w.Record().etaText, "--:--");
    w.SetEta(13 * 3600 + 25 * 60);
    EXPECT_STREQ(w.Record().etaText, "13:25");
}

// The wind reaches the ground speed and the ETA with its sign: head winds slow
// the aircraft, tail winds speed it up, a cross wind does neither. Winds are
// given as the crew enters them (from) and stored as the wind page stores them
// (the direction they blow to).
TEST(WayPoint, WindComponentGroundSpeedAndEtaOnEveryCourse)
{
    constexpr double kTas = 230.0;         // m/s
    constexpr double kLeg = 100.0 * kNm;   // m
    struct Case {
        const char* name;
        double course, from, knots;
        double component;  // kt, tail positive
    };
    const Case cases[] = {
        {"head wind westbound", 270.0, 270.0, 80.0, -80.0},
        {"tail wind westbound", 270.0, 90.0, 80.0, 80.0},
        {"cross wind from the right", 45.0, 135.0, 50.0, 0.0},
        {"cross wind from the left", 160.0, 70.0, 50.0, 0.0},
        {"quartering head wind", 100.0, 40.0, 60.0, -30.0},
        {"quartering tail wind", 300.0, 150.0, 40.0, 34.641},
        {"head wind southbound", 200.0, 200.0, 30.0, -30.0},
        {"tail wind across north", 10.0, 190.0, 25.0, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWayPoint w;
        w.SetData(Record(STANDARD_WAYPOINT));
        w.SetCourse(c.course * std::acos(-1.0) / 180.0);
        w.SetTgtVtas(kTas);
        w.SetWind(c.knots * kKnot, std::fmod(c.from + 180.0, 360.0));
        EXPECT_NEAR(w.GetWindComponent() / kKnot, c.component, 0.01);
        const double groundSpeed = kTas + c.component * kKnot;
        EXPECT_NEAR(w.GetGroundSpeed(), groundSpeed, 0.01);
        CWayPoint next;
        next.SetLegTimeAndEta(kLeg, 36000, w.GetGroundSpeed());
        EXPECT_NEAR(next.GetEta(), 36000 + kLeg / groundSpeed, 1.0);
    }
}

TEST(WayPoint, HoldKindsAnswerWithTheHoldCourse)
{
    CWayPoint hold;
    waypoint r = Record(HOLD_WAYPOINT);
    r.course = 123.0;
    r.geometry.hold.inboundCourse = 271.8f;
    hold.SetData(r);
    EXPECT_EQ(hold.GetCourse(), 271.0);
    EXPECT_EQ(hold.GetHoldInboundCourse(), 271);

    CWayPoint plain;
    plain.SetData(Record(STANDARD_WAYPOINT));
    EXPECT_EQ(plain.GetHoldInboundCourse(), -1);
}

TEST(WayPoint, RtaTolerance)
{
    struct Case {
        double planNm;
        int early;
        wpt_alt_constraint kind;
        bool ok;
    };
    const Case cases[] = {
        {1000, 29, NO_CSTR, true},  {1000, 31, NO_CSTR, false}, {2000, 149, NO_CSTR, true},
        {2000, 151, NO_CSTR, false}, {1000, 31, AT_ALT, true},   {1000, -31, BELOW_ALT, true},
    };
    for (const Case& c : cases) {
        CWayPoint w;
        w.SetPlanDistance(c.planNm * kNm);
        w.SetEta(10000);
        w.SetRta(10000 + c.early, c.kind);
        EXPECT_EQ(w.GetRtaError(), c.ok) << c.planNm << " " << c.early;
    }
    CWayPoint none;
    EXPECT_TRUE(none.GetRtaError());
    EXPECT_EQ(none.GetRta(), -1);
    EXPECT_EQ(none.GetRtaCstrType(), NO_CSTR);
}

TEST(WayPoint, CopyKeepsTheOwnUniqueId)
{
    CWayPoint source;
    waypoint r = Record(STANDARD_WAYPOINT, "SRC");
    r.uniqueId = 5;
    source.SetData(r);
    source.SetEfob(12000.0);
    source.SetFromMark();

    CWayPoint target;
    target.SetUniqueId(9);
    target.Copy(&source);
    target.Copy(nullptr);
    EXPECT_EQ(target.GetUniqueId(), 9);
    EXPECT_STREQ(target.GetName(), "SRC");
    EXPECT_EQ(target.GetEfob(), 12000.0);
    EXPECT_FALSE(target.IsFromWayPoint());
    EXPECT_TRUE(target.IsValid());
}

TEST(WayPoint, TextsAndTheirFallbacks)
{
    char buffer[32];
    EXPECT_STREQ(CWayPoint::TypeText(DATABASE_HOLD_WYPT, buffer, sizeof buffer), "DATABASE_HOLD_WYPT");
    EXPECT_STREQ(CWayPoint::TypeText(35, buffer, sizeof buffer), "UNKNOWN TYPE 35");
    EXPECT_STREQ(CWayPoint::TypeShortText(35, buffer, sizeof buffer), "SECSTAR");
    EXPECT_STREQ(CWayPoint::TypeShortText(48, buffer, sizeof buffer), "X>48");
    EXPECT_STREQ(CWayPoint::PhaseText(6), "UNKNOWN");
    EXPECT_STREQ(CWayPoint::PhaseText(8), "D LEVEL");
    EXPECT_STREQ(CWayPoint::CstrText(10), "SPD - ALT");
    EXPECT_STREQ(CWayPoint::CstrText(11), "CSTR UNKNOWN");
}

TEST(WayPoint, StepsOnlyOnStepKinds)
{
    CWayPoint toc;
    toc.SetData(Record(TOC_WAYPOINT));
    toc.SetStep(2, 11000.0);
    EXPECT_FALSE(toc.HasStep());

    CWayPoint w;
    w.SetData(Record(STANDARD_WAYPOINT));
    w.SetStep(2, 11000.0);
    EXPECT_TRUE(w.HasStepAltitude());
    w.RemoveStep(3, 9000.0);
    EXPECT_TRUE(w.HasStep());
    w.RemoveStep(2, 9000.0);
    EXPECT_FALSE(w.HasStep());
    EXPECT_EQ(w.GetTgtAlt(), 9000.0);
    EXPECT_EQ(w.GetEstAlt(), 9000.0);
}

TEST(WayPoint, TurnDistanceAndWindows)
{
    CWayPoint w;
    w.SetLegDistance(10000.0);
    w.SetTurnDistance(10.0);
    EXPECT_EQ(w.GetTurnDistance(), 250.0);
    EXPECT_EQ(w.LimitToLegWindow(20000.0), 9750.0);

    w.SetRouteDistance(5000.0);
    w.SetCrossingWindow(1000.0, 3000.0);
    EXPECT_EQ(w.LimitToCrossingWindow(0.0), 2000.0);
    EXPECT_EQ(w.LimitToCrossingWindow(5000.0), 4000.0);
    w.SetCrossingWindow(3000.0, 1000.0);
    EXPECT_EQ(w.LimitToCrossingWindow(6000.0), 5000.0);
}

TEST(WayPoint, LevelAltitudeIsClamped)
{
    CWayPoint w;
    w.SetLevelAlt(30000.0);
    EXPECT_EQ(w.GetLevelAlt(), 22000.0);
    EXPECT_EQ(w.Record().levelOrFeet, 721);
    w.SetLevelAlt(std::nan(""));
    EXPECT_EQ(w.GetLevelAlt(), 0.0);
}

}  // namespace

namespace {

HoldDefinition HoldAt(double latitude, double longitude)
{
    HoldDefinition d{};
    d.inboundCourse = 100.0;
    d.legTime = 60.0;
    d.speed = 120.894723845584;
    d.latitude = latitude;
    d.longitude = longitude;
    std::strncpy(d.name, "ABC", sizeof d.name - 1);
    return d;
}

// The record carries the hold's geometry to the host: every change must
// reach the block, and only on hold kinds, whose block has the hold layout.
TEST(WayPointHold, ChangesReachTheRecordBlockOfHoldKindsOnly)
{
    CWayPoint hold;
    hold.SetData(Record(TEMP_HOLD_WAYPOINT));
    ASSERT_TRUE(hold.DefineRightHold(HoldAt(51.5, -0.5)));
    EXPECT_EQ(hold.GetHoldInboundCourse(), 100);
    EXPECT_DOUBLE_EQ(hold.GetCourse(), 100.0);
    EXPECT_STREQ(hold.GetHoldTurnText(), "R");
    EXPECT_EQ(std::memcmp(&hold.Record().geometry.hold, &hold.Hold().Geometry(), sizeof(WaypointHoldGeometry)), 0);

    hold.SetHoldInboundCourse(250);
    hold.SetHoldTurnDirection(true);
    hold.SetHoldLegTime(90.0);
    hold.SetHoldCounter(300);
    hold.SetHoldExitMark(true);
    hold.SetHoldFlag(true);
    const WaypointHoldGeometry& block = hold.Record().geometry.hold;
    EXPECT_EQ(hold.GetHoldInboundCourse(), 250);
    EXPECT_EQ(block.turnLetter, 'L');
    EXPECT_EQ(block.circuitCounter, 255);
    EXPECT_EQ(block.exitMark, 1);
    EXPECT_EQ(block.entryMark, 1);
    EXPECT_TRUE(hold.IsHoldModified());
    EXPECT_DOUBLE_EQ(hold.GetHoldLegDistance(), 90.0 * 120.894723845584);

    hold.RestoreHold();
    EXPECT_EQ(hold.GetHoldInboundCourse(), 100);
    EXPECT_STREQ(hold.GetHoldTurnText(), "R");
    EXPECT_FALSE(hold.IsHoldModified());

    // A runway block stays untouched by hold calls on another kind.
    waypoint runway = Record(STANDARD_WAYPOINT);
    runway.geometry.runway = {1.0, 2.0, 3.0, 4.0};
    CWayPoint plain;
    plain.SetData(runway);
    plain.DefineRightHold(HoldAt(51.5, -0.5));
    plain.SetHoldCounter(5);
    EXPECT_DOUBLE_EQ(plain.Record().geometry.runway.endLatitude, 4.0);
    EXPECT_DOUBLE_EQ(plain.GetHoldLegTime(), -1.0);
    EXPECT_EQ(plain.GetHoldInboundCourse(), -1);
    EXPECT_STREQ(plain.GetHoldTurnText(), "");
    EXPECT_FALSE(plain.IsHoldEntered());
}

TEST(WayPointHold, MagneticCourseWrapsAndCopyAndResetFollowTheKind)
{
    CWayPoint hold;
    hold.SetData(Record(MAPP_HOLD_WAYPOINT));
    ASSERT_TRUE(hold.DefineRightHold(HoldAt(51.5, -0.5)));
    hold.SetMagVar(15.0);
    hold.SetHoldCourseMagnetic(true, 350.0);
    EXPECT_EQ(hold.GetHoldInboundCourse(), 5);
    EXPECT_TRUE(hold.IsHoldLeftTurn());
    EXPECT_FALSE(hold.IsHoldModified());
    hold.SetHoldCourseMagnetic(true, std::nan(""));
    EXPECT_EQ(hold.GetHoldInboundCourse(), 0);

    hold.SetHoldCourseMagnetic(false, 200.0);
    hold.SetHoldState(2);
    EXPECT_TRUE(hold.IsHoldEntered()); // a reset leaves the mark set
    EXPECT_EQ(hold.GetActiveHoldState(), 2);
    CWayPoint copy;
    copy.Copy(&hold);
    EXPECT_EQ(copy.GetHoldInboundCourse(), 215);
    EXPECT_DOUBLE_EQ(copy.GetHoldTurnRadius(), hold.GetHoldTurnRadius());
    EXPECT_STREQ(copy.GetHoldName(), "ABC");
    EXPECT_EQ(copy.GetHoldState(), 0);

    hold.Reset();
    EXPECT_EQ(hold.GetHoldState(), 0);
    EXPECT_DOUBLE_EQ(hold.Hold().GetLegTime(), 0.0);
}

} // namespace
