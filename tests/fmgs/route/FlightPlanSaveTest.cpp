// One flight-plan section of the save file: written, read back, and the
// lines the reader must take only as far as they go.
#include "RoutePlanFixture.h"

#include "foundation/LogFileClass.h"
#include "foundation/SettingsFileClass.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Builds small route plans, has the route manager write them as one section of a settings file,
// and restores that section into a second plan for comparison. A test fills a Plan, passes it to
// Save, may spoil a line of the file with ReplaceLine, and then calls Restore on a fresh Plan, so
// the scratch file is the main link between the two sides. Some tests skip the file and feed
// single waypoint or hold lines straight to a CWayPoint. Slots count from 0, and a hold takes the
// slot of its fix and pushes the fix one further, which the slot numbers in the checks rely on.
struct Plan : RoutePlan {
    Plan() { Start(1); }

    // Appends behind the last waypoint and returns the unique id of the new point, or -1 when the
    // insert is refused. The id, not the slot, is what InsertHoldWayPoint takes as its fix, and it
    // stays usable after later inserts have moved the slots.
    int Add(const char* ident, double latitude, double longitude, waypoint_type kind = STANDARD_WAYPOINT)
    {
        waypoint r{};
        // The record starts zeroed and one byte less than the array is copied, so a long ident is
        // cut but still ends in a zero.
        std::strncpy(r.ident, ident, sizeof r.ident - 1);
        std::strcpy(r.airway, "UN872");
        r.kind = kind;
        r.constraint = NO_CSTR;
        r.phase = POF_CRUISE;
        r.latitude = latitude;
        r.longitude = longitude;
        // The reference follows the number of points already there: the first gets 20001, the
        // second 20002. A hold counts as well, so the EGLL of BuildFullPlan, added when six points
        // exist, gets 20007, the number its ENDWPT line is checked for.
        r.databaseRef = 20001 + route->GetNumberOfWayPoints();
        if (route->InsertWayPoint(r, route->GetNumberOfWayPoints()) < 0)
            return -1;
        return route->GetLastInsertedUniqueId();
    }
};

struct FlightPlanSave : ::testing::Test {
    ScratchFile file{"FlightPlanSave", "", ".qnf"};

    // The section title comes from here, and SaveFlightPlan adds the lines below it. A second
    // title follows, so the reader has a section end to respect and not just the end of the file.
    // ASSERT_TRUE leaves only this helper when the file can't be opened; the calling test runs on.
    void Save(Plan& plan)
    {
        SettingsFileClass out(file.name, SettingsFileClass::Write);
        ASSERT_TRUE(out.IsOpen());
        out.WriteLine("[FMGS_ACT]");
        plan.route->SaveFlightPlan(&out);
        out.WriteLine("");
        out.WriteLine("[FMGS_SEC]");
        out.Close();
    }

    bool Restore(Plan& plan)
    {
        SettingsFileClass in(file.name, SettingsFileClass::Read);
        return plan.route->RestoreFlightPlan(&in, "FMGS_ACT");
    }

    // The written section with one line replaced (key = its new value).
    void ReplaceLine(const std::string& key, const std::string& line)
    {
        std::string text = file.Read();
        // The newline in front ties the key to the start of a line, which also means that the very
        // first line of the file can't be found. The key is matched as a prefix: "WAYPOINT1 "
        // needs its trailing space, or it would match WAYPOINT10 too.
        const std::size_t at = text.find("\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = text.find('\n', at + 1);
        // The count runs from the first character of the line up to its newline, which stays, so
        // the next line is not joined on.
        text.replace(at + 1, end - at - 1, line);
        file.Write(text);
    }
};

// A plan of every line form: runway values, altitude and turn control, an
// AT constraint, a left hold and the destination.
void BuildFullPlan(Plan& p)
{
    RoutePageInterface& g = *p.page;
    std::strcpy(g.fromIdent, "LFPG");
    std::strcpy(g.toIdent, "EGLL");
    g.cruiseAltitude = 11277.6;
    g.costIndex = 35;
    std::strcpy(g.fromToEntry.text, "LFPG/EGLL");
    std::strcpy(g.cruiseAltitudeText, "FL370");
    g.zfwEntry.value = 170.5;
    g.blockFuelEntry.value = 42.25;
    // This value is expected back in another field: the round trip looks for it in
    // hostFuelOnBoard.
    g.fuelOnBoard = 42250.0;
    g.climbWindSetting = 2;
    // Wind texts fill their seven characters with no end.
    g.windTable[1].entries[2] = {270.0, 25.5, 11277.6, {}, 1, 0};
    std::memcpy(g.windTable[1].entries[2].text, "270/050", 7);
    g.windTable[2].entries[3] = {90.0, 5.0, 3048.0, {}, 0, 1};
    std::memcpy(g.windTable[2].entries[3].text, "090/010", 7);
    std::strcpy(g.qnhText, "1013");
    g.landingConf3 = 1;
    g.v1Knots = 142;
    g.v1Entered = 1;
    std::strcpy(g.ilsRecord.ident, "ILL");
    g.ilsRecord.course = 268;
    g.ilsRecord.frequency = 109.5;
    g.goAroundValue = 457.2;
    std::strcpy(g.arrivalRunway, "27L");
    g.arrivalExists = 1;
    std::strcpy(p.route->GetSaveExtras().approachStar, "OCK1F");
    p.route->GetSaveExtras().entryCounters[2] = 7;  // PDX
    p.route->GetSaveExtras().entryCounters[4] = 3;  // not carried by the file

    p.Add("LFPG", 49.0, 2.5, RUNWAY_WAYPOINT);
    // Record is copied, changed and handed back with SetData, because the runway ends are not
    // among the values Add fills. The four numbers are longitude, latitude, end longitude and end
    // latitude; the file line has each latitude first.
    waypoint runway = p.At(0).Record();
    runway.geometry.runway = {2.55, 49.01, 2.6, 49.02};
    p.At(0).SetData(runway);
    p.Add("ALT1", 49.2, 2.4);
    p.At(1).SetAltCtl(5000);
    p.Add("TRN1", 49.4, 2.2);
    p.At(2).SetTurnCtl(1);
    p.At(2).SetCourseCtl(123, 1);
    p.Add("ABB", 50.0, 1.8);
    // The quarter metres are there on purpose for the checks: the target altitude comes back in
    // whole metres, while the constraint altitude must keep its 3048.75.
    p.At(3).SetTgtAlt(3048.75, AT_ALT);
    const int fixId = p.Add("BIG", 51.3, 0.03);
    p.At(4).SetTgtAlt(2133.6);
    // The hold goes in at slot 4, where BIG was, and BIG moves to slot 5. From here on At(4) is
    // the hold, so SetHoldState below acts on it, and EGLL, added next, lands in slot 6.
    p.route->InsertHoldWayPoint(fixId, true, 303.0, "BIG");
    p.At(4).SetHoldState(2);
    p.Add("EGLL", 51.47, -0.46);
    waypoint destination = p.At(6).Record();
    destination.geometry.runway = {-0.48, 51.46, -0.43, 51.47};
    // The destination record is kept apart from the waypoint in slot 6 and has a line of its own,
    // ENDWPT, in the file. Changing only the slot would leave that line without the runway ends.
    p.route->SetDestinationData(destination);
}

TEST_F(FlightPlanSave, RoundTripGivesBackThePlan)
{
    Plan a;
    BuildFullPlan(a);
    // The restore accepts any temporary revision; the plan compared is the accepted one.
    a.route->MakeTemporaryPermanent();
    ASSERT_EQ(a.route->GetNumberOfWayPoints(), 7);
    Save(a);
    Plan b;
    ASSERT_TRUE(Restore(b));
    // Six points were added and the hold makes seven; it counts as a waypoint with its own slot
    // and line.
    ASSERT_EQ(b.route->GetNumberOfWayPoints(), 7);
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        CWayPoint& x = a.At(slot);
        CWayPoint& y = b.At(slot);
        EXPECT_STREQ(y.GetName(), x.GetName());
        EXPECT_STREQ(y.Record().airway, x.Record().airway);
        EXPECT_EQ(y.GetType(), x.GetType());
        EXPECT_EQ(y.GetCstrType(), x.GetCstrType());
        EXPECT_EQ(y.GetPhase(), x.GetPhase());
        EXPECT_NEAR(y.GetLatitudeOf(true), x.GetLatitudeOf(true), 1e-6);
        EXPECT_NEAR(y.GetLongitudeOf(true), x.GetLongitudeOf(true), 1e-6);
        EXPECT_EQ(y.GetDatabaseRef(), x.GetDatabaseRef());
        // The fraction of a target altitude does not survive the trip: 2133.6 is expected back as
        // 2133, so the original is cut in the same way before comparing.
        EXPECT_EQ(y.GetTgtAlt(), std::trunc(x.GetTgtAlt()));
        EXPECT_EQ(y.IsAltCtl(), x.IsAltCtl());
        EXPECT_EQ(y.GetAltCtlFeet(), x.GetAltCtlFeet());
        EXPECT_NEAR(y.GetAltCtlMetres(), x.GetAltCtlMetres(), 1e-6);
        EXPECT_EQ(y.IsTurnCtl(), x.IsTurnCtl());
        EXPECT_EQ(y.GetTurnCtlValue(), x.GetTurnCtlValue());
        // Only whether a point has a hold is compared here. The number is the unique id of the
        // hold point, which belongs to one plan and may differ in the other; the link itself is
        // checked inside plan b further down.
        EXPECT_EQ(y.GetHoldNumber() > 0, x.GetHoldNumber() > 0);
    }
    const WaypointRunwayGeometry& r = b.At(0).Record().geometry.runway;
    EXPECT_NEAR(r.longitude, 2.55, 1e-6);
    EXPECT_NEAR(r.latitude, 49.01, 1e-6);
    EXPECT_NEAR(r.endLongitude, 2.6, 1e-6);
    EXPECT_NEAR(r.endLatitude, 49.02, 1e-6);
    // An exact comparison works because 3048.75 has an exact binary form and the file writes six
    // decimals.
    EXPECT_EQ(b.At(3).GetCstrAlt(), 3048.75);

    // The left hold stays left, keeps its course, leg time, state and fix.
    CWayPoint& hold = b.At(4);
    ASSERT_TRUE(hold.IsHoldType());
    EXPECT_TRUE(hold.IsHoldLeftTurn());
    EXPECT_EQ(hold.GetHoldInboundCourse(), a.At(4).GetHoldInboundCourse());
    EXPECT_EQ(hold.GetHoldLegTime(), 60.0);
    EXPECT_EQ(hold.GetHoldState(), 2);
    EXPECT_STREQ(hold.GetHoldName(), "BIG");
    // The fix in slot 5 must point at the hold by the id it has in the restored plan. The file
    // gives the fix by name, so the reader has to make this link anew.
    EXPECT_EQ(b.At(5).GetHoldNumber(), hold.GetUniqueId());
    const WaypointHoldGeometry& gy = hold.Record().geometry.hold;
    const WaypointHoldGeometry& gx = a.At(4).Record().geometry.hold;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(gy.corners[i][j], gx.corners[i][j], 1e-5) << i << " " << j;
    EXPECT_NEAR(gy.inboundCourse, gx.inboundCourse, 1e-4);
    EXPECT_EQ(gy.turnRadius, gx.turnRadius);
    EXPECT_EQ(gy.turnLetter, 'L');

    waypoint d{};
    b.route->GetDestinationData(d);
    EXPECT_STREQ(d.ident, "EGLL");
    EXPECT_NEAR(d.geometry.runway.endLongitude, -0.43, 1e-6);

    const RoutePageInterface& g = *b.page;
    EXPECT_STREQ(g.fromIdent, "LFPG");
    EXPECT_STREQ(g.toIdent, "EGLL");
    EXPECT_NEAR(g.cruiseAltitude, 11277.6, 1e-6);
    EXPECT_EQ(g.costIndex, 35);
    EXPECT_STREQ(g.fromToEntry.text, "LFPG/EGLL");
    EXPECT_STREQ(g.cruiseAltitudeText, "FL370");
    // BuildFullPlan sets values and texts for these entries but none of the flags, so the restore
    // must raise them itself. The zero fuel weight CG was given no value, and its flag must stay
    // down.
    EXPECT_TRUE(g.fromToEntry.valid && g.cruiseAltitudeEntered && g.costIndexEntered && g.zfwEntry.valid &&
                g.blockFuelEntry.valid);
    EXPECT_FALSE(g.zfwCgEntry.valid);
    EXPECT_EQ(g.hostFuelOnBoard, 42250.0);
    EXPECT_EQ(g.climbWindSetting, 2);
    // The whole table is compared byte by byte, which covers the entries that were not filled in
    // as well as the seven-character texts that have no terminating zero and so can't go through a
    // string compare.
    EXPECT_EQ(std::memcmp(&g.windTable, &a.page->windTable, sizeof g.windTable), 0);
    EXPECT_STREQ(g.qnhText, "1013");
    EXPECT_EQ(g.landingConf3, 1);
    EXPECT_EQ(g.v1Knots, 142);
    EXPECT_EQ(g.v1Entered, 1);
    EXPECT_STREQ(g.ilsRecord.ident, "ILL");
    EXPECT_EQ(g.ilsRecord.course, 268);
    EXPECT_EQ(g.ilsRecord.frequency, 109.5);
    EXPECT_EQ(g.goAroundValue, 457.2);
    EXPECT_STREQ(g.arrivalRunway, "27L");
    EXPECT_EQ(g.arrivalExists, 1);
    EXPECT_EQ(g.companyRouteEntry.valid, 1);
    const FlightPlanSaveExtras& e = b.route->GetSaveExtras();
    EXPECT_STREQ(e.approachStar, "OCK1F");
    // The exists flags are derived on reading: a STAR text was saved, so its flag is 1, and no via
    // was, so that flag is 0.
    EXPECT_EQ(e.approachStarExists, 1);
    EXPECT_EQ(e.approachViaExists, 0);
    EXPECT_EQ(e.entryCounters[2], 7);
    EXPECT_EQ(e.entryCounters[4], 0);
}

TEST_F(FlightPlanSave, WrittenLinesKeepTheirForms)
{
    Plan a;
    BuildFullPlan(a);
    Save(a);
    const std::string text = file.Read();
    // Pieces of the file that must appear literally; a leading or trailing newline ties a piece to
    // a line edge. In a waypoint line the fields after the position are kind, constraint and
    // phase, so 6|5|3 is a standard point without constraint in cruise. The altitude control line
    // holds the same height twice: 5000 feet and 5000 x 0.3048 = 1524 metres.
    const char* const lines[] = {
        "ORIG     = LFPG\n",
        "WND_CRZ2D = 270.000000\nWND_CRZ2S = 25.500000\nWND_CRZ2F = 11277.600000\nWND_CRZ2T = 270/050\n"
        "WND_CRZ2E = TRUE\n",
        "WND_DES3T = 090/010\nWND_DES3P = TRUE\n",
        "CONFIG_3  = TRUE\n",
        "PDX_INDEX   = 7\n",
        "\nWPTS\t = 7\n\n",
        // Altitude control: C 200, feet and metres.
        "WAYPOINT1 = 1|UN872|ALT1|49.200000|2.400000|6|5|3|0.000000|0.000000|20002|0.000000|200.000000|5000.000000|"
        "1524.000000\n",
        // Turn control with a turn value: C 220 and the control course.
        "|20003|0.000000|220.000000|123.000000|123.000000\n",
        // AT constraint: D is the constraint altitude.
        "|3048.750000|0.000000|0.000000|0.000000\n",
        // The hold: short waypoint line, then the hold line with its state.
        "WAYPOINT4 = 1|C303^|BIG|51.300000|0.030000|18|5|5|2133.600000|50.000000|999999\nHOLD4 = BIG|",
        "|2\nWAYPOINT5 = ",
        "ENDWPT = 1|UN872|EGLL|51.470000|-0.460000|6|5|3|0.000000|0.000000|20007|51.460000|-0.480000|51.470000|"
        "-0.430000\n",
    };
    // Each piece is looked up from the start of the text, so the order of the lines is not checked
    // here. A failure prints the whole file, as the form found is what one needs to see.
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
}

// A waypoint with both a speed and an altitude constraint comes back with both.
TEST_F(FlightPlanSave, SpeedAndAltitudeConstraintsComeBackTogether)
{
    struct Case {
        double speed, altitude;
        bool above, below;
        wpt_alt_constraint kind;
    };
    // With both flags false the altitude is an AT constraint; one flag makes it ABOVE or BELOW.
    // The speed set beforehand turns the kind into the SPD_ form, and that combined kind has to
    // survive the file.
    const Case cases[] = {
        {250.0 * kMetresPerSecondPerKnot, 10000.0 * kMetresPerFoot, false, false, SPD_AT_ALT},
        {220.0 * kMetresPerSecondPerKnot, 6000.0 * kMetresPerFoot, true, false, SPD_ABOVE_ALT},
        {240.0 * kMetresPerSecondPerKnot, 9000.0 * kMetresPerFoot, false, true, SPD_BELOW_ALT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Plan a;
        a.Add("A", 49.0, 2.0);
        a.Add("B", 49.5, 2.5);
        a.Add("C", 50.0, 3.0);
        a.route->UpdateTgtSpd(1, c.speed);
        a.route->SetTgtAltConstraint(1, c.altitude, c.above, c.below);
        Save(a);
        Plan b;
        ASSERT_TRUE(Restore(b));
        ASSERT_EQ(b.route->GetNumberOfWayPoints(), 3);
        const CWayPoint& w = b.At(1);
        EXPECT_EQ(w.GetCstrType(), c.kind);
        EXPECT_NEAR(w.GetSpdCstr(), c.speed, 0.01);
        // The constraint altitude is held to a centimetre, while the target altitude below may
        // lose its fraction: 6000 feet are 1828.8 metres, and 1828 is still within the 1.0
        // allowed.
        EXPECT_NEAR(w.GetCstrAlt(), c.altitude, 0.01);
        EXPECT_NEAR(w.GetTgtAlt(), c.altitude, 1.0);  // written in whole metres
    }
}

// Bars, brackets, equal signs, tabs and newlines would split a field, open a section or end a
// line, so the writer puts an underscore in place of each. The change is one-way: "C=D" with a
// newline is read back as C_D_.
TEST_F(FlightPlanSave, DelimitersInTextsNeverReachTheLines)
{
    Plan a;
    a.Add("A|B", 49.0, 2.0);
    a.Add("[X]", 49.5, 2.5);
    a.Add("C=D\n", 50.0, 3.0);
    std::strcpy(a.page->qnhText, "1[0]\t");
    Save(a);
    const std::string text = file.Read();
    EXPECT_NE(text.find("|A_B|"), std::string::npos);
    EXPECT_NE(text.find("|_X_|"), std::string::npos);
    EXPECT_NE(text.find("|C_D_|"), std::string::npos);
    EXPECT_NE(text.find("QNH_TEXT = 1_0__\n"), std::string::npos);
    Plan b;
    ASSERT_TRUE(Restore(b));
    // Every line after them was still found.
    ASSERT_EQ(b.route->GetNumberOfWayPoints(), 3);
    EXPECT_STREQ(b.At(2).GetName(), "C_D_");
}

TEST_F(FlightPlanSave, ASectionWrittenInPhaseDoneHasNoWaypoints)
{
    Plan a;
    a.Add("A", 49.0, 2.0);
    a.Add("B", 49.5, 2.5);
    a.page->fmsInputs.phaseOfFlight = 8;
    Save(a);
    // The count still says 2 although no waypoint line follows. In this phase the reader takes
    // that as an empty plan and succeeds, whereas a waypoint line missing from an ordinary section
    // makes the restore fail.
    EXPECT_NE(file.Read().find("WPTS\t = 2"), std::string::npos);
    EXPECT_EQ(file.Read().find("WAYPOINT"), std::string::npos);
    Plan b;
    ASSERT_TRUE(Restore(b));
    EXPECT_EQ(b.route->GetNumberOfWayPoints(), 0);
}

TEST_F(FlightPlanSave, OnlyTheFieldsALineHasAreRead)
{
    struct Case {
        const char* name;
        const char* line;
        bool read;
        waypoint_type kind;
        double cstrAltitude;  // constraint altitude after the line
    };
    // Eleven fields are the least a line needs, and the first must be 1. Without a twelfth field
    // the constraint altitude is taken from the target altitude, 3000.0; with it the line's own
    // value counts, so 2500.5 wins over 3000.9. The refused lines each break one rule: field
    // count, version, kind, latitude range or number form.
    const Case cases[] = {
        {"short form with an AT constraint", "1| |HLD|50.0|1.0|6|3|5|3000.0|0.0|20001", true, STANDARD_WAYPOINT, 3000.0},
        {"full line", "1| |WPT|50.0|1.0|6|3|5|3000.9|0.0|20001|2500.5|0|0|0", true, STANDARD_WAYPOINT, 2500.5},
        {"kind 38 is a hold", "1| |SH|50.0|1.0|38|5|5|0.0|0.0|20001", true, SEC_HOLD_WAYPOINT, 0.0},
        {"ten fields", "1| |WPT|50.0|1.0|6|3|5|3000.0|0.0", false, STANDARD_WAYPOINT, 0.0},
        {"version 2", "2| |WPT|50.0|1.0|6|5|5|0.0|0.0|1", false, STANDARD_WAYPOINT, 0.0},
        {"kind out of range", "1| |WPT|50.0|1.0|48|5|5|0.0|0.0|1", false, STANDARD_WAYPOINT, 0.0},
        {"latitude out of range", "1| |WPT|91.0|1.0|6|5|5|0.0|0.0|1", false, STANDARD_WAYPOINT, 0.0},
        {"not a number", "1| |WPT|nan|1.0|6|5|5|0.0|0.0|1", false, STANDARD_WAYPOINT, 0.0},
        {"empty", "", false, STANDARD_WAYPOINT, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWayPoint w;
        // The point starts with values that differ from those in the lines, so a field that was
        // left alone can be told from one that was read.
        waypoint r{};
        std::strcpy(r.ident, "OLD");
        r.kind = STANDARD_WAYPOINT;
        r.constraint = AT_ALT;
        r.latitude = 10.0;
        r.longitude = 20.0;
        r.geometry.runway = {1.0, 2.0, 3.0, 4.0};
        w.SetData(r);
        w.SetTgtAlt(0.0, AT_ALT);
        EXPECT_EQ(w.RestoreWayPoint(c.line), c.read);
        // A refused line must not leave a half-read point: the good ident in front of a bad
        // latitude may not get through either.
        if (!c.read) {
            EXPECT_STREQ(w.GetName(), "OLD");
            EXPECT_EQ(w.GetLatitude(), 10.0);
            continue;
        }
        EXPECT_EQ(w.GetType(), c.kind);
        EXPECT_EQ(w.GetCstrAlt(), c.cstrAltitude);
        EXPECT_EQ(w.GetLatitude(), 50.0);
        if (c.kind == STANDARD_WAYPOINT && std::strchr(c.line, '|') != std::strrchr(c.line, '|')) {
            // The short form leaves the runway values alone.
            const bool full = std::string(c.line).find("|2500.5|") != std::string::npos;
            // The runway end latitude was preset to 4.0. The full line carries zeros there and
            // overwrites it, the short line has no such field and must leave the 4.0.
            EXPECT_EQ(w.Record().geometry.runway.endLatitude, full ? 0.0 : 4.0);
        }
    }
}

TEST_F(FlightPlanSave, HoldLinesNeedAllEighteenFields)
{
    Plan a;
    const int fixId = a.Add("FIX", 50.0, 1.0);
    a.Add("NEXT", 50.5, 1.5);
    ASSERT_GT(a.route->InsertHoldWayPoint(fixId, false, 90.0, "FIX"), 0);
    Save(a);
    const std::string text = file.Read();
    const std::size_t at = text.find("HOLD0 = ");
    ASSERT_NE(at, std::string::npos);
    // "HOLD0 = " is eight characters long, so this takes the value behind it up to the newline.
    // The hold was put in front of FIX and therefore has number 0.
    const std::string full = text.substr(at + 8, text.find('\n', at) - at - 8);
    // Seventeen fields: the last one cut off; the hold keeps the reader's blank one.
    ReplaceLine("HOLD0", "HOLD0 = " + full.substr(0, full.rfind('|')));
    Plan b;
    // A bad hold line does not refuse the section, unlike a bad waypoint line. The hold point
    // stays with a leg time of 0.0, and since the name of its fix was not read, FIX is left
    // without a hold, which is -1.
    ASSERT_TRUE(Restore(b));
    ASSERT_EQ(b.route->GetNumberOfWayPoints(), 3);
    EXPECT_TRUE(b.At(0).IsHoldType());
    EXPECT_EQ(b.At(0).GetHoldLegTime(), 0.0);
    EXPECT_EQ(b.At(1).GetHoldNumber(), -1);

    CWayPoint w;
    char name[12] = "unchanged";
    // On failure the caller's name buffer must keep its content, so the name may be copied out
    // only after all fields have passed.
    EXPECT_FALSE(w.RestoreHoldLine(full.substr(0, full.rfind('|')).c_str(), name, sizeof name));
    EXPECT_STREQ(name, "unchanged");
    EXPECT_TRUE(w.RestoreHoldLine(full.c_str(), name, sizeof name));
    EXPECT_STREQ(name, "FIX");
    // A hold status outside 0..3 reads as not entered.
    struct Case {
        const char* state;
        int read;
    };
    // The last field alone is exchanged in an otherwise good line. The line is still accepted, and
    // a state past 3, below 0 or too large for an int becomes 0.
    const Case cases[] = {{"3", 3}, {"4", 0}, {"-1", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        const std::string line = full.substr(0, full.rfind('|') + 1) + c.state;
        EXPECT_TRUE(w.RestoreHoldLine(line.c_str(), name, sizeof name)) << c.state;
        EXPECT_EQ(w.GetHoldState(), c.read) << c.state;
    }
}

TEST_F(FlightPlanSave, TheLastGoAroundKeyReadWins)
{
    Plan a;
    Save(a);
    ReplaceLine("GA_EOACC", "GA_EOACC = 100.0");
    // All three keys set the same goAroundValue. ReplaceLine leaves each at the place where the
    // writer put it, so the expected 300.0 also fixes GA_ACCALT as the last of the three;
    // reordering the written lines would change the result.
    ReplaceLine("GA_THRRED", "GA_THRRED = 200.0");
    ReplaceLine("GA_ACCALT", "GA_ACCALT = 300.0");
    Plan b;
    ASSERT_TRUE(Restore(b));
    EXPECT_EQ(b.page->goAroundValue, 300.0);
}

TEST_F(FlightPlanSave, MissingFileOrSectionChangesNothing)
{
    Plan b;
    std::strcpy(b.page->fromIdent, "KEEP");
    // A settings object that was given no file and a null pointer must both be refused before the
    // plan is touched.
    SettingsFileClass none;
    EXPECT_FALSE(b.route->RestoreFlightPlan(&none, "FMGS_ACT"));
    EXPECT_FALSE(b.route->RestoreFlightPlan(nullptr, "FMGS_ACT"));
    EXPECT_STREQ(b.page->fromIdent, "KEEP");
    file.Write("[OTHER]\nORIG = LFPG\n");
    SettingsFileClass in(file.name, SettingsFileClass::Read);
    // The result is not checked for a section that is absent, only that the OTHER section's ORIG
    // line does not reach the plan.
    b.route->RestoreFlightPlan(&in, "FMGS_ACT");
    EXPECT_STREQ(b.page->fromIdent, "KEEP");
    EXPECT_EQ(b.route->GetNumberOfWayPoints(), 0);
}

// A section with waypoint lines missing or unreadable is refused whole: the
// plan keeps what it had, and the log names every faulty line.
TEST_F(FlightPlanSave, WaypointLinesThatCannotBeTakenAreLoggedNotDroppedUnseen)
{
    Plan a;
    a.Add("AAA", 44.0, 1.0);
    a.Add("BBB", 45.0, 2.0);
    a.Add("CCC", 46.0, 3.0);
    a.Add("DDD", 47.0, 4.0);
    Save(a);
    // Three different faults: too few fields, a latitude of 95 degrees, and a key that is gone
    // altogether. The numbers start at 0, so WAYPOINT3 is the fourth and last point, and the good
    // WAYPOINT0 must not be taken alone.
    ReplaceLine("WAYPOINT1 ", "WAYPOINT1 = 1|UN872|BBB|abc");
    ReplaceLine("WAYPOINT2 ", "WAYPOINT2 = 1|UN872|CCC|95.0|3.0|6|0|3|0|0|20003");
    ReplaceLine("WAYPOINT3 ", "NOT_A_WAYPOINT = 1");

    // The log is the program's one shared file: on for this restore only.
    ScratchFile logFile{"FlightPlanSaveLog", "", ".log"};
    LogFileClass log;
    ASSERT_TRUE(log.SetFileName(logFile.name.c_str()));
    log.Enable(true);
    Plan b;
    b.Add("KEEP", 43.0, 1.0);
    std::strcpy(b.page->fromIdent, "LFBO");
    // The result is held until the log is off and closed. An assertion that left the test earlier
    // would keep the shared log switched on for later tests, and the file is read back only after
    // closing.
    const bool restored = Restore(b);
    log.Enable(false);
    log.CloseFile();
    EXPECT_FALSE(restored);
    ASSERT_EQ(b.route->GetNumberOfWayPoints(), 1);
    EXPECT_STREQ(b.route->GetNameAtSlot(0), "KEEP");
    EXPECT_STREQ(b.page->fromIdent, "LFBO");
    const std::string text = logFile.Read();
    for (const char* line : {"WAYPOINT1 of [FMGS_ACT] has bad fields", "WAYPOINT2 of [FMGS_ACT] has bad fields",
                             "WAYPOINT3 of 4 missing in [FMGS_ACT]"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(FlightPlanFileName, OnlyPlainPlanNamesBecomeFileNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // The accepted names are one to twelve characters of capitals, digits and underscore:
    // ABCDEFGHIJKL passes with twelve, one more letter fails. Dots and slashes are refused, so a
    // name can't add a folder or an extension to the path.
    const Case cases[] = {
        {"A", true},         {"LFPGEGLL_01", true}, {"ABCDEFGHIJKL", true}, {"ABCDEFGHIJKLM", false},
        {"", false},         {"lfpg", false},       {"../ETC", false},      {"A/B", false},
        {"A B", false},      {"A.QNF", false},      {"A\n", false},         {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(CRouteManager::IsValidPlanName(c.name), c.valid);
    }
}

} // namespace

TEST_F(FlightPlanSave, AnAlternateRouteGetsItsEndMarkerBackOnce)
{
    for (bool withMarker : {false, true}) {
        SCOPED_TRACE(withMarker);
        Plan a;
        a.Add("O", 44.0, 1.0);
        a.Add("DEST", 44.0, 1.5);
        a.Add("---", 44.0, 1.5);
        a.Add("DEST", 44.0, 1.5);
        a.Add("ALTN", 44.5, 2.0);
        const waypoint_type kinds[] = {STANDARD_WAYPOINT, END_WAYPOINT, END_OF_ROUTE_WAYPOINT, ALTN_ORIGIN_WAYPOINT,
                                       ALTERNATE_WAYPOINT};
        for (int s = 0; s < 5; ++s)
            a.At(s).SetType(kinds[s]);
        // AddAltnEndOf puts the marker behind slot 4, the alternate. Both runs must end with six
        // points: the reader adds the marker to the five saved without it, and must not add a
        // second to the six saved with it.
        if (withMarker)
            a.route->AddAltnEndOf(4);
        Save(a);
        Plan b;
        ASSERT_TRUE(Restore(b));
        ASSERT_EQ(b.route->GetNumberOfWayPoints(), 6);
        EXPECT_EQ(b.At(4).GetType(), ALTERNATE_WAYPOINT);
        EXPECT_EQ(b.At(5).GetType(), END_OF_ALTN_RTE_WPT);
        EXPECT_STREQ(b.route->GetNameAtSlot(5), "-- END OF");
    }
}

// A restored plan is a permanent one, and its alternate waypoint gives back
// the alternate airport when its whole ident names one.
TEST_F(FlightPlanSave, RestoreMakesThePlanPermanentAndFindsTheAlternateAirport)
{
    struct Case {
        const char* alternate;
        bool found;
    };
    // LFB is only the beginning of an airport ident and must not match one; ZZZZ has the right
    // length but names no airport in the sample data.
    const Case cases[] = {{"LFBD", true}, {"LFB", false}, {"ZZZZ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate);
        Plan a;
        ASSERT_TRUE(a.route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        a.Add("O", 44.0, 1.0);
        a.Add("SID1", 44.1, 1.1);
        a.Add("DEST", 44.0, 1.5);
        a.Add("---", 44.0, 1.5);
        a.Add("DEST", 44.0, 1.5);
        a.Add(c.alternate, 44.8, -0.7);
        const waypoint_type kinds[] = {STANDARD_WAYPOINT, TEMP_SID_WAYPOINT,   END_WAYPOINT,
                                       END_OF_ROUTE_WAYPOINT, ALTN_ORIGIN_WAYPOINT, ALTERNATE_WAYPOINT};
        for (int s = 0; s < 6; ++s)
            a.At(s).SetType(kinds[s]);
        Save(a);
        Plan b;
        ASSERT_TRUE(Restore(b));
        // The plan was saved with this point still a temporary SID point, and it comes back as
        // SID_WAYPOINT, the accepted kind.
        EXPECT_EQ(b.At(1).GetType(), SID_WAYPOINT);
        EXPECT_EQ(b.page->alternateAvailable, c.found ? 1 : 0);
        EXPECT_EQ(b.page->alternateState, c.found ? 2 : 0);
        if (c.found) {
            // FindIndex makes LFBD the current airport of the manager, which gives the index that
            // the restore should have stored.
            ASSERT_TRUE(b.route->GetAirportManager().FindIndex("LFBD"));
            EXPECT_EQ(b.page->alternateIndexRestored, b.route->GetAirportManager().GetCurrentIndex());
            EXPECT_STREQ(b.page->alternateRestoredIdent, "LFBD");
        }
    }
}
