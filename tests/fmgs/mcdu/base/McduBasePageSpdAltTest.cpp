/*
 * Checks how the base page reads speed, Mach and altitude constraint entries, hands them to the
 * route link and formats altitudes for the flight plan lines. The parsing tests call the fixture's
 * `page` directly with a filled ScratchpadEntry. Tests that depend on route or performance answers
 * use `column`, a second page whose links are replaced by the two doubles below. Values inside the
 * page are metres, metres per second or Mach, so the tables convert feet and knots with the
 * constants before comparing. Most tests are tables, and each case resets the posts, calls or
 * block it depends on.
 */
#include "McduEntryFixture.h"

#include "support/GenericSimBuilder.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Metres per foot: 35000 * kFt is 10668.0, the figure the altitude test checks against a literal.
constexpr double kFt = 1.0 / 3.280839895;
// Metres per second per knot, slightly above 1852/3600. At 250 knots the two differ by about
// 0.0003 m/s, far more than the 1e-9 tolerance used below, so expected speeds have to be built
// from this factor.
constexpr double kKt = 0.5144456333854638;

// A route link that records the constraints applied and gives one
// waypoint's estimated altitude; a performance link with a switch.
struct ConstraintRoute : FakeRouteLink {
    // Metres, returned for whichever id is asked. 3000.0 is 9842.5 ft, which the page shows as
    // FL098.
    double estimatedAltitude = 0.0;
    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below) override
    {
        // The altitude arrives in metres and is rounded to whole feet, so floating-point residue
        // from the conversion can't change the recorded text.
        calls.push_back("alt " + std::to_string(slot) + " " + std::to_string(std::lround(altitude / kFt)) +
                        (above ? " above" : "") + (below ? " below" : ""));
    }
    void UpdateTgtSpd(int slot, double speed) override
    {
        // One argument carries either unit, and scaling by 1000 keeps both readable as integers:
        // 250 knots gives 128611, Mach .78 gives 780.
        calls.push_back("spd " + std::to_string(slot) + " " + std::to_string(std::lround(speed * 1000.0)));
    }
    double GetEstAltById(int) const override { return estimatedAltitude; }
};

struct SwitchPerf : McduPerfLink {
    bool constrained = false;
    bool HasAltitudeConstraint(int) const override { return constrained; }
};

struct SpdAlt : McduEntryFixture {
    ConstraintRoute constraintRoute;
    SwitchPerf switchPerf;
    TestPage column;  // a page on the recording links

    void SetUp() override
    {
        // The base fixture resets program-wide page state first; only then is the second page
        // initialised on the same block.
        McduEntryFixture::SetUp();
        McduPageLinks links = Links(0);
        links.routeManager = &constraintRoute;
        links.perfManager = &switchPerf;
        ASSERT_TRUE(column.Initialise(shm.get(), links));
        // The fake returns its waypoint only when the requested id equals planUniqueId. Records
        // with uniqueId 7 are therefore found and other ids are not.
        constraintRoute.planUniqueId = 7;
        constraintRoute.planWaypoint.uniqueId = 7;
    }
};

// Accepted speeds run from 101 to 349 knots and Mach from .15 to .82. A refused three-digit speed
// still leaves its converted value in the output (100 gives 100 * kKt), whereas a refused Mach or
// a two-digit entry leaves the -1. Callers must go by the returned flag, not by the output.
TEST_F(SpdAlt, SpeedOrMachEntries)
{
    struct Case {
        const char* entry;
        bool ok;
        double speed;  // -1: left alone
        const char* message;
        const char* reason;
    };
    const char* mach = "Mach entry invalid";
    const char* speed = "Speed entry invalid";
    const Case cases[] = {
        {"250", true, 250 * kKt, "", ""},
        {"101", true, 101 * kKt, "", ""},
        {"349", true, 349 * kKt, "", ""},
        {"100", false, 100 * kKt, "RANGE", speed},
        {"350", false, 350 * kKt, "RANGE", speed},
        {".8", true, 0.8, "", ""},
        {".15", true, 0.15, "", ""},
        {".82", true, 0.82, "", ""},
        {".83", false, -1, "RANGE", mach},
        {".14", false, -1, "RANGE", mach},
        {".", false, -1, "RANGE", mach},
        {".8123", false, -1, "RANGE", mach},
        {"25", false, -1, "RANGE", speed},
        {"ABC", false, -1, "", "Unable to decipher ABC as a speed or Mach"},
    };
    for (const auto& c : cases) {
        ClearPosts();
        ScratchpadEntry record{};
        std::strcpy(record.text, c.entry);
        double out = -1.0;
        EXPECT_EQ(page.ReadSpeedOrMachEntry(record, out), c.ok) << c.entry;
        EXPECT_NEAR(out, c.speed, 1e-9) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
        // An empty reason in the table means the text is not checked, not that it must be empty.
        if (c.reason[0] != 0) {
            EXPECT_NE(Reason().find(c.reason), std::string::npos) << c.entry << ": " << Reason();
        }
    }
    ScratchpadEntry record{};
    std::strcpy(record.text, "250");
    double out = 0.0;
    ASSERT_TRUE(page.ReadSpeedOrMachEntry(record, out));
    // The table derives its expectations from kKt, so this literal independently pins the unit as
    // metres per second.
    EXPECT_NEAR(out, 128.61, 0.01);
}

// Three digits after the slash count as hundreds of feet, so "/+120" is 12000 ft, while four or
// five digits are feet with the last digit dropped: "/12345" becomes 12340. The limit of 40000 is
// itself accepted. Malformed entries are refused without a scratchpad message; only the range
// refusal posts one.
TEST_F(SpdAlt, AltitudeConstraintEntries)
{
    struct Case {
        const char* entry;
        bool ok;
        double feet;
        int plus;
        int minus;
        const char* message;
    };
    const Case cases[] = {
        {"/FL350", true, 35000, 0, 0, ""},  {"/+120", true, 12000, 1, 0, ""}, {"/-5000", true, 5000, 0, 1, ""},
        {"/5000", true, 5000, 0, 0, ""},    {"/12345", true, 12340, 0, 0, ""}, {"/40000", true, 40000, 0, 0, ""},
        {"/41000", false, 0, 0, 0, "RANGE"}, {"/12", false, 0, 0, 0, ""},      {"5000", false, 0, 0, 0, ""},
        {"/5A00", false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        ClearPosts();
        ScratchpadEntry record{};
        std::strcpy(record.text, c.entry);
        // The values -1.0, 9 and 9 are markers no accepted entry produces. They show that a
        // refusal writes nothing and that an acceptance writes both flags, including the one it
        // sets to 0.
        CMcduBasePage::McduConstraintEntry entry{&record, -1.0, 9, 9};
        EXPECT_EQ(page.GetAltitudeEntry(entry), c.ok) << c.entry;
        EXPECT_NEAR(entry.altitude, c.ok ? c.feet * kFt : -1.0, 1e-6) << c.entry;
        EXPECT_EQ(entry.plus, c.ok ? c.plus : 9) << c.entry;
        EXPECT_EQ(entry.minus, c.ok ? c.minus : 9) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
    }
    // The table compares only the flag message, so the over-limit case is repeated here for its
    // reason text.
    ClearPosts();
    ScratchpadEntry record{};
    std::strcpy(record.text, "/41000");
    CMcduBasePage::McduConstraintEntry entry{&record, 0.0, 0, 0};
    page.GetAltitudeEntry(entry);
    EXPECT_NE(Reason().find("Altitude entry above max alt (40000.0)"), std::string::npos);
    EXPECT_NEAR(35000 * kFt, 10668.0, 1e-6);
}

// A pair is accepted as a whole: "250/12" leaves the speed at -1 although 250 alone is valid. The
// six-character limit counts the slash, so "250/+1200000" is read as "/+1200", giving 1200 ft.
TEST_F(SpdAlt, SpeedAltitudePairs)
{
    struct Case {
        const char* entry;
        bool ok;
        double speed;
        double feet;
    };
    const Case cases[] = {
        {"250/FL350", true, 250 * kKt, 35000},
        {".78/5000", true, 0.78, 5000},
        {"250/+1200000", true, 250 * kKt, 1200},  // the altitude part is six characters
        {"250/12", false, -1, -1},
        {"099/5000", false, -1, -1},
        {"250", false, -1, -1},
    };
    for (const auto& c : cases) {
        ScratchpadEntry record{};
        std::strcpy(record.text, c.entry);
        double speed = -1.0;
        // Starts at minus one foot in metres so that the table's -1 feet also matches an altitude
        // that was left alone.
        CMcduBasePage::McduConstraintEntry entry{&record, -1.0 * kFt, 0, 0};
        EXPECT_EQ(page.ReadSpeedAltPair(record, speed, entry), c.ok) << c.entry;
        EXPECT_NEAR(speed, c.speed, 1e-9) << c.entry;
        EXPECT_NEAR(entry.altitude, c.feet * kFt, 1e-6) << c.entry;
    }
}

// The vector comparison fixes the order as well as the content: altitude goes to the route before
// speed. "350/FL350" has a valid altitude but a refused speed, and nothing at all is sent, so both
// halves must be read before the first call is made.
TEST_F(SpdAlt, ConstraintsGoToTheRouteByTheirForm)
{
    struct Case {
        const char* entry;
        bool applied;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"/+120", true, {"alt 4 12000 above"}},
        {"250/FL350", true, {"alt 4 35000", "spd 4 128611"}},
        {".78/-5000", true, {"alt 4 5000 below", "spd 4 780"}},
        {"250", true, {"spd 4 128611"}},
        {"350/FL350", false, {}},
        {"ABC", false, {}},
    };
    for (const auto& c : cases) {
        constraintRoute.calls.clear();
        column.SetScratchPad(c.entry);
        EXPECT_EQ(column.ApplySpdAltConstraint(0, 4), c.applied) << c.entry;
        EXPECT_EQ(constraintRoute.calls, c.calls) << c.entry;
    }
}

TEST_F(SpdAlt, SpeedAndAltitudeFormats)
{
    // The magnitude tells the two apart: 0.78 is shown as a Mach number, 128.61 as metres per
    // second turned into knots.
    EXPECT_STREQ(page.FormatSpeedMach(0.78, 10000.0), ".78");
    EXPECT_STREQ(page.FormatSpeedMach(128.61, 0.0), "250");

    struct FeetCase {
        double feet;
        const char* text;
    };
    // Output is five characters, right-aligned, with the last digit forced to 0, so 5 shows as 0.
    // Negative and NaN inputs show 0 too. 123456 doesn't fit and comes out as 93450: the leading
    // part is held at 9 and the lower digits are kept.
    const FeetCase feet[] = {
        {350, "  350"}, {12345, "12340"}, {0, "    0"}, {5, "    0"}, {-500, "    0"}, {123456, "93450"},
        {NAN, "    0"},
    };
    for (const auto& c : feet) {
        char text[10] = {};
        CMcduBasePage::FormatFeet(text, sizeof text, c.feet);
        EXPECT_STREQ(text, c.text) << c.feet;
    }

    struct LevelCase {
        double metres;
        double transition;
        const char* text;
    };
    // The flight level form starts strictly above the transition altitude. 1524.0 m equals it and
    // stays 5000 ft, while 1525.0 m, about 5003 ft, becomes FL050.
    const LevelCase levels[] = {
        {10668.0, 1524.0, "FL350"},
        {1000.0, 1524.0, " 3280"},
        {1524.0, 1524.0, " 5000"},
        {1525.0, 1524.0, "FL050"},
    };
    for (const auto& c : levels) {
        char text[10] = {};
        CMcduBasePage::FormatAltitudeOrFlWith(text, sizeof text, c.metres, c.transition);
        EXPECT_STREQ(text, c.text) << c.metres;
    }
}

TEST_F(SpdAlt, WaypointAltitudeFollowsTheConstraintOrTheEstimate)
{
    fmc->originTransitionAltitude = 1000.0;
    waypoint record{};
    record.uniqueId = 7;
    constraintRoute.planWaypoint.targetAltitude = 5000 * kFt;
    constraintRoute.estimatedAltitude = 3000.0;
    // With no constraint the estimate is shown: 3000 m is 9842 ft, above the 1000 m transition,
    // hence FL098.
    EXPECT_STREQ(column.FormatWaypointAltitude(record), "FL098");
    switchPerf.constrained = true;
    EXPECT_STREQ(column.FormatWaypointAltitude(record), "FL050");
    // The same 5000 ft target (1524 m) now lies below the transition passed in, so it is shown in
    // feet.
    EXPECT_STREQ(column.FormatWaypointAltitudeWith(record, 3000.0), " 5000");
    // The fake doesn't know id 8, and a waypoint that can't be acquired shows dashes.
    record.uniqueId = 8;
    EXPECT_STREQ(column.FormatWaypointAltitude(record), "----");

    record.uniqueId = 7;
    // Near means less than one metre apart: 0.9 passes and exactly 1.0 does not.
    EXPECT_TRUE(column.IsNearEstimatedAltitude(record, 3000.9));
    EXPECT_FALSE(column.IsNearEstimatedAltitude(record, 3001.0));
    // A zero estimate counts as no estimate, so even an exact match with 0.0 is not near.
    constraintRoute.estimatedAltitude = 0.0;
    EXPECT_FALSE(column.IsNearEstimatedAltitude(record, 0.0));
}

TEST_F(SpdAlt, SpdAltColumn)
{
    struct Case {
        const char* name;
        int kind;
        int slot;
        int constraint;
        int entered;
        int legTime;
        int cruiseEntered;
        bool constrained;
        // Metres. Kinds 24 and 25 display this value itself; the plain rows display the route's
        // estimate and use this one for the ditto and below-10 m checks.
        double predicted;
        const char* text;
        const char* colours;
        const char* mark;  // column 18, text and colour letter (" ." untouched)
    };
    // The ditto row is 0.5 m from the 3000 m estimate, so a quote mark replaces the altitude.
    // Among constrained rows, crew entries get "+" or "-" or no mark, while the others get "*"
    // with a colour that depends on the constraint value. Kind 9 takes precedence over slot 1: the
    // last row differs from "from waypoint" only in kind, yet its colour changes.
    const Case cases[] = {
        {"ditto", 0, 3, 5, 0, 0, 1, false, 3000.5, "  \" ", "gggg", " ."},
        {"accel", 25, 3, 5, 0, 0, 1, false, 10668.0, "FL350", "ggggg", " ."},
        {"decel", 24, 3, 5, 0, 0, 1, false, 1000.0, " 3280", "ggggg", " ."},
        {"no cruise level", 0, 3, 5, 0, 0, 0, false, 5000.0, "-----", "ggggg", " ."},
        {"below 10 m", 0, 3, 5, 0, 0, 1, false, 5.0, "-----", "ggggg", " ."},
        {"estimate", 0, 3, 5, 0, 0, 1, false, 5000.0, "FL098", "ggggg", " ."},
        {"leg time 7", 0, 3, 5, 0, 7, 1, false, 5000.0, "FL098", "ggggg", " ."},
        {"crew at-or-above", 0, 3, 2, 1, 0, 1, true, 5000.0, "FL050", "PPPPP", "+p"},
        {"crew at-or-below", 0, 3, 4, 1, 0, 1, true, 5000.0, "FL050", "PPPPP", "-p"},
        {"crew at", 0, 3, 3, 1, 0, 1, true, 5000.0, "FL050", "PPPPP", " ."},
        {"database at", 0, 3, 3, 0, 0, 1, true, 5000.0, "FL050", "GGGGG", "*p"},
        {"unable", 0, 3, 6, 0, 0, 1, true, 5000.0, "FL050", "GGGGG", "*m"},
        {"ignored", 0, 3, 7, 0, 0, 1, true, 5000.0, "FL050", "GGGGG", "*w"},
        {"from waypoint", 0, 1, 5, 0, 0, 1, false, 5000.0, "FL098", "wwwww", " ."},
        {"missed approach", 42, 3, 5, 0, 0, 1, false, 5000.0, "FL098", "wwwww", " ."},
        {"temporary", 9, 1, 5, 0, 0, 1, false, 5000.0, "FL098", "mmmmm", " ."},
    };
    for (const auto& c : cases) {
        // Each case needs a blank screen, otherwise a mark left in column 18 by an earlier case
        // would spoil the untouched check. Assigning frees the previous block, so `column` must be
        // initialised again on the new one before use.
        shm = GenericSimBuilder::NewBlock();
        McduPageLinks links = Links(0);
        links.routeManager = &constraintRoute;
        links.perfManager = &switchPerf;
        ASSERT_TRUE(column.Initialise(shm.get(), links));
        fmc->originTransitionAltitude = 1000.0;
        // Set apart from the origin value so that the choice shows: the 1524 m target reads FL050
        // against 1000 m but would read 5000 against 3000 m. In phase 2 the origin value applies.
        fmc->destinationTransitionAltitude = 3000.0;
        fmc->fmsInputs.phaseOfFlight = 2;
        fmc->cruiseAltitudeEntered = static_cast<std::uint8_t>(c.cruiseEntered);
        constraintRoute.estimatedAltitude = 3000.0;
        constraintRoute.planWaypoint.targetAltitude = 5000 * kFt;
        switchPerf.constrained = c.constrained;

        waypoint record{};
        record.uniqueId = 7;
        record.slotId = static_cast<std::int16_t>(c.slot);
        record.kind = static_cast<waypoint_type>(c.kind);
        record.constraint = static_cast<wpt_alt_constraint>(c.constraint);
        record.altitudeEntered = static_cast<std::uint8_t>(c.entered);
        record.legTime = c.legTime;
        // Row 2 and start column 12, matching the offsets read back below.
        const CMcduBasePage::McduFplnLine line{2, 12, c.predicted};
        EXPECT_TRUE(column.ShowSpdAltColumn(line, record)) << c.name;
        const std::size_t width = std::strlen(c.text);
        EXPECT_EQ(Data(2).substr(12, width), c.text) << c.name;
        EXPECT_EQ(DataColours(2).substr(12, width), c.colours) << c.name;
        EXPECT_EQ(Data(2).substr(18, 1) + DataColours(2).substr(18, 1), c.mark) << c.name;
    }
}

}  // namespace
