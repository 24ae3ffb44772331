/*
 * Feeds scratchpad entries to the page's parsers and checks the result, the converted value, the
 * posted message and the reason text. Most tables go through Run, whose rows hold the entry,
 * whether it is accepted, the value, the message and the reason; a lambda adapts each parser to
 * it. Parsers return metres, metres per second or seconds where a unit is converted. Where a test
 * keeps its own loop, it clears the posts before each entry, because messages and reasons stay
 * until then. The static field splitters are tested without a page, and the last tests cover
 * database lookups that find nothing.
 */
#include "McduEntryFixture.h"

#include "navdb/WayPointManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kFt = 1.0 / 3.280839895;  // metres per foot
constexpr double kKt = 0.5144456333854638;  // m/s per knot
// Expected values must use this factor and not the exact 1852 m: at 10 NM the two differ by about
// 4 m, far more than the 1e-6 allowed below.
constexpr double kNm = 1851.60413505;       // metres per NM

using Parsers = McduEntryFixture;

// With the FL prefix the digits are hundreds of feet. Without it three digits are hundreds and
// five are feet, so 350 and 35000 give the same level. The highest entry accepted in feet is
// 41001.
TEST_F(Parsers, FlightLevels)
{
    const char* format = "Flight Level entry expected to be FLNNN";
    Run<double>(
        {
            {"FL350", true, 35000 * kFt, "", ""},
            {"350", true, 35000 * kFt, "", ""},
            {"35000", true, 35000 * kFt, "", ""},
            {"050", true, 5000 * kFt, "", ""},
            {"FL0350", true, 35000 * kFt, "", ""},
            {"41001", true, 41001 * kFt, "", ""},
            {"4000", false, 0, "RANGE", "Flight Level entry Min is FL040"},
            {"FL049", false, 0, "RANGE", "Flight Level entry Min is FL040"},
            {"FL411", false, 0, "RANGE", "Flight Level entry Max is FL410"},
            {"41002", false, 0, "RANGE", "Flight Level entry Max is FL410"},
            {"FL", false, 0, "FORMAT", format},
            {"F350", false, 0, "FORMAT", format},
            {"350A", false, 0, "FORMAT", format},
            {"123456", false, 0, "FORMAT", format},
            {"", false, 0, "FORMAT", format},
        },
        [this](const char* e, double& out) { return page.GetFlightLevel(e, out); });

    // The overload that takes a scratchpad record reads its text and stores the metres in
    // realValue of the same record.
    ScratchpadEntry record{};
    std::strcpy(record.text, "FL240");
    EXPECT_TRUE(page.GetFlightLevel(record));
    EXPECT_NEAR(record.realValue, 24000 * kFt, 1e-6);
}

// Covers the normal altitude parser, the one with a higher ceiling, and the one that also takes NO
// or NONE.
TEST_F(Parsers, Altitudes)
{
    const char* format = "Altitude entry expected to be NNNN, or NNNNN";
    // The value is rounded to the nearest ten feet, so 13005 becomes 13010. The limit is tested
    // before rounding: 41002 is refused although it would round to 41000.
    Run<double>(
        {
            {"1000", true, 1000 * kFt, "", ""},
            {"13004", true, 13000 * kFt, "", ""},
            {"13005", true, 13010 * kFt, "", ""},
            {"41001", true, 41000 * kFt, "", ""},
            {"41002", false, 0, "RANGE", "Beyond Max value of 41001.000000"},
            {"", false, 0, "FORMAT", format},
            {"123456", false, 0, "FORMAT", format},
            {"12A", false, 0, "FORMAT", format},
        },
        [this](const char* e, double& out) { return page.ReadAltitude(e, out); });
    // The third argument raises the ceiling from 41001 to 60000 ft.
    Run<double>({{"60000", true, 60000 * kFt, "", ""}, {"60001", false, 0, "RANGE", "Beyond Max value of 60000"}},
                [this](const char* e, double& out) { return page.GetAltitude(e, out, true); });
    // NO and NONE are accepted as zero, so the caller cannot tell them from a height of zero by
    // the value alone.
    Run<double>(
        {
            {"NO", true, 0.0, "", ""},
            {"NONE", true, 0.0, "", ""},
            {"700", true, 700 * kFt, "", ""},
            {"710", false, 0, "RANGE", "Beyond Max value of 700"},
        },
        [this](const char* e, double& out) { return page.ReadAltitudeOrNo(e, out); });
}

// These three parsers return whole numbers, which is why the tolerance handed to Run is zero.
TEST_F(Parsers, QnhTemperatureAndRadial)
{
    const char* qnhFormat = "QNH entry expected to be NNNN, NNN,  or NN.NN";
    // An entry in inches of mercury is converted to hectopascals and cut: 31.03 is about 1050.8
    // and passes as 1050, while 31.04 is about 1051.1 and fails. ABC has a permitted length, so it
    // is refused by the range check and not by the format check.
    Run<int>(
        {
            {"1013", true, 1013, "", ""},
            {"29.92", true, 1013, "", ""},
            {"31.03", true, 1050, "", ""},
            {"980", true, 980, "", ""},
            {"29.53", true, 1000, "", ""},
            {"31.04", false, 0, "RANGE", "Beyond Max QNH of 1050, 31.01"},
            {"28.05", false, 0, "RANGE", "Below Min QNH of 950, 28.06"},
            {"ABC", false, 0, "RANGE", "Below Min QNH of 950"},
            {"12", false, 0, "FORMAT", qnhFormat},
            {"10130", false, 0, "FORMAT", qnhFormat},
            {"29.921", false, 0, "FORMAT", qnhFormat},
            // An exponent makes a short entry any size.
            {"4E72", false, 0, "RANGE", "Beyond Max QNH of 1050, 31.01"},
            {"-1E9", false, 0, "RANGE", "Below Min QNH of 950, 28.06"},
            {"29.E9", false, 0, "RANGE", "Beyond Max QNH of 1050, 31.01"},
        },
        [this](const char* e, int& out) { return page.GetQnh(e, out); }, 0.0);

    const char* tempFormat = "expected to be +/- NN";
    // The sign is optional and a sign alone is a format error. Three digits such as 100 still get
    // as far as the range check, five do not.
    Run<int>(
        {
            {"-5", true, -5, "", ""},
            {"+10", true, 10, "", ""},
            {"15", true, 15, "", ""},
            {"-99", true, -99, "", ""},
            {"100", false, 0, "RANGE", "Beyond Max value of 99"},
            {"-100", false, 0, "RANGE", "below Min value of -99"},
            {"-", false, 0, "FORMAT", tempFormat},
            {"+1A", false, 0, "FORMAT", tempFormat},
            {"12345", false, 0, "FORMAT", tempFormat},
        },
        [this](const char* e, int& out) { return page.GetTemp(e, out); }, 0.0);

    // An empty entry is accepted as radial 0, and 360 is kept as 360 instead of being folded to 0.
    Run<int>(
        {
            {"", true, 0, "", ""},
            {"360", true, 360, "", ""},
            {"012", true, 12, "", ""},
            {"361", false, 0, "RANGE", "Beyond Max value of 360"},
            {"12A", false, 0, "FORMAT", "Radial entry expected to be 000 - 360"},
        },
        [this](const char* e, int& out) { return page.GetRadial(e, out); }, 0.0);
}

// A decimal point selects Mach, returned in thousandths, so .78 gives 780; without one the entry
// is knots. The accepted results do not overlap, 400 to 860 against 100 to 350, so one integer can
// carry either.
TEST_F(Parsers, SpeedOrMach)
{
    Run<int>(
        {
            {".78", true, 780, "", ""},
            {".86", true, 860, "", ""},
            {".4", true, 400, "", ""},
            {"250", true, 250, "", ""},
            {"100", true, 100, "", ""},
            {".87", false, 0, "RANGE", "expect .NN between 0.4 and 0.82"},
            {".3", false, 0, "RANGE", "expect .NN between 0.4 and 0.82"},
            {"99", false, 0, "RANGE", "expect NNN between 100 and 350"},
            {"351", false, 0, "RANGE", "expect NNN between 100 and 350"},
            {"2A0", false, 0, "RANGE", "expect NNN between 100 and 350"},
            // Numbers beyond an int are refused before any conversion.
            {"1234567890123456789012345", false, 0, "RANGE", "expect NNN between 100 and 350"},
            {".5E300", false, 0, "RANGE", "expect .NN between 0.4 and 0.82"},
            {"1E999.", false, 0, "RANGE", "expect .NN between 0.4 and 0.82"},
        },
        [this](const char* e, int& out) { return page.ReadSpeedOrMach(e, out); }, 0.0);
}

// Covers fuel given as a weight, as a time after a slash, or as a policy code.
TEST_F(Parsers, FuelTimesAndPolicies)
{
    // The limit of 90 is the caller's third argument. A minus sign is no digit, so /-5 is a format
    // error and not a range error.
    Run<int>(
        {
            {"/45", true, 45, "", ""},
            {"/90", true, 90, "", ""},
            {"/91", false, 0, "RANGE", "Expected /1 to /90 as entry"},
            {"/-5", false, 0, "FORMAT", "Expected /1 to /90 as entry"},
        },
        [this](const char* e, int& out) { return page.ReadSlashNumber(e, out, 90); }, 0.0);

    // A time comes back in hours, 30 / 60 = 0.5, through the same output as a weight. Giving both
    // in one entry is refused.
    Run<double>(
        {
            {"/30", true, 0.5, "", ""},
            {"4.5", true, 4.5, "", ""},
            {"12.3/45", false, 0, "FORMAT", "Only a Fuel Load OR time can be entered not both"},
            {"5.5", false, 0, "RANGE", "Beyond Max value of 5"},
            {"4.A", false, 0, "FORMAT", "Expected NN.N as entry"},
        },
        [this](const char* e, double& out) { return page.ReadFuelOrTime(e, out); });

    Run<double>({{"6.5", true, 6.5, "", ""}, {"7.5", false, 0, "RANGE", "Beyond Max value of 7"}},
                [this](const char* e, double& out) { return page.ReadFuelValue(e, out); });

    // A policy entry sets the policy and answers false; a value answers true.
    struct PolicyCase {
        const char* entry;
        bool ok;
        int policy;
        double value;
        const char* message;
    };
    // False has two meanings, told apart by the message: with none posted the policy was taken,
    // with FORMAT or RANGE the entry was refused. FF and FQ together give policy 0 in either
    // order.
    const PolicyCase policies[] = {
        {"/FF", false, 1, -1.0, ""},      {"/FQ", false, 2, -1.0, ""},     {"/FF+FQ", false, 0, -1.0, ""},
        {"/FQ+FF", false, 0, -1.0, ""},   {"/XX", false, -1, -1.0, "FORMAT"}, {"12.5", true, -1, 12.5, ""},
        {"1A", false, -1, -1.0, "FORMAT"}, {"25.0", false, -1, -1.0, "RANGE"},
    };
    for (const auto& c : policies) {
        ClearPosts();
        // The -1 presets show which output a call left alone: a policy entry does not touch the
        // value, and a value does not touch the policy.
        int policy = -1;
        double value = -1.0;
        EXPECT_EQ(page.ReadFuelPolicyEntry(c.entry, policy, value), c.ok) << c.entry;
        EXPECT_EQ(policy, c.policy) << c.entry;
        EXPECT_DOUBLE_EQ(value, c.value) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
    }
}

// The type follows from the slashes: none is a place name, one a position or a distance, two a
// bearing and distance, and three are invalid. A dash between two place and bearing pairs makes
// the last type.
TEST_F(Parsers, EntryTypes)
{
    struct TypeCase {
        const char* entry;
        int type;
    };
    const TypeCase cases[] = {
        {"", CMcduBasePage::InvalidEntry},
        {"ABC", CMcduBasePage::PlaceName},
        {"N4530.5/E12030.0", CMcduBasePage::LatLong},
        {"ABC/10", CMcduBasePage::PlaceDistance},
        {"ABC/090/10", CMcduBasePage::PlaceBearingDistance},
        {"ABC/090-DEF/180", CMcduBasePage::PlaceBearingPlaceBearing},
        {"A/B/C/D", CMcduBasePage::InvalidEntry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.GetEntryType(c.entry), c.type) << c.entry;
    // Nothing is cleared in the loop, so this message was left by an invalid entry.
    EXPECT_EQ(Message(), "FORMAT");
}

// Both parsers fill the same record: place, bearing in degrees and distance in metres.
TEST_F(Parsers, PlaceBearingDistanceAndPlaceDistance)
{
    struct PlaceCase {
        const char* entry;
        bool ok;
        const char* place;
        double bearing;
        double distanceNm;
        const char* reason;
    };
    // The place is cut to nine characters, so ABCDEFGHIJK is stored as ABCDEFGHI. Bearing 360 is
    // refused, as 0 already stands for north, and a place that is empty or only spaces is refused
    // too.
    const PlaceCase pbd[] = {
        {"ABC/090/10", true, "ABC", 90.0, 10.0, ""},
        {"ABC/0/999", true, "ABC", 0.0, 999.0, ""},
        {"ABCDEFGHIJK/359/1", true, "ABCDEFGHI", 359.0, 1.0, ""},
        {"ABC/360/10", false, "", 0, 0, "where Bearing is 0 to 359"},
        {"ABC/090/1000", false, "", 0, 0, "where Distance is 0 to 999"},
        {"ABC/090", false, "", 0, 0, "Expected Place / Bearing / Distance"},
        {"/090/10", false, "", 0, 0, "Expected Place / Bearing / Distance"},
        {"  /090/10", false, "", 0, 0, "Expected Place / Bearing / Distance"},
    };
    for (const auto& c : pbd) {
        ClearPosts();
        // The record is preset with values no entry produces, so a refused entry can be shown to
        // leave the place unchanged.
        McduPlaceEntry out{7, -1.0, -1.0, "X"};
        EXPECT_EQ(page.GetPbd(out, c.entry), c.ok) << c.entry;
        if (c.ok) {
            EXPECT_STREQ(out.place, c.place);
            EXPECT_DOUBLE_EQ(out.bearing, c.bearing);
            EXPECT_NEAR(out.distance, c.distanceNm * kNm, 1e-6);
            EXPECT_EQ(out.reserved, 7);  // the caller's flag stays
        } else {
            EXPECT_STREQ(out.place, "X") << c.entry;
            EXPECT_EQ(Message(), "FORMAT") << c.entry;
            EXPECT_NE(Reason().find(c.reason), std::string::npos) << c.entry;
        }
    }
    // Here the distance may be negative, and a successful call sets the bearing to 0, replacing
    // the -1 it was preset with.
    const PlaceCase pd[] = {
        {"ABC/-10", true, "ABC", 0.0, -10.0, ""},
        {"ABC/999", true, "ABC", 0.0, 999.0, ""},
        {"ABC/1000", false, "", 0, 0, "where Distance is -999 to 999"},
        {"ABC", false, "", 0, 0, "Expected Place  / Distance"},
    };
    for (const auto& c : pd) {
        ClearPosts();
        McduPlaceEntry out{0, -1.0, -1.0, "X"};
        EXPECT_EQ(page.GetPd(out, c.entry), c.ok) << c.entry;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out.bearing, 0.0);
            EXPECT_NEAR(out.distance, c.distanceNm * kNm, 1e-6);
        } else {
            EXPECT_NE(Reason().find(c.reason), std::string::npos) << c.entry;
        }
    }
}

// The hemisphere letter may stand before or after the digits but must be there. South and west are
// negative.
TEST_F(Parsers, LatitudesAndLongitudes)
{
    // N4530.5 is 45 + 30.5 / 60 = 45.508333 degrees. Minutes of 60 are refused, and longitudes are
    // accepted beyond 180, up to 189 degrees and some minutes in these rows.
    Run<double>(
        {
            {"N4530.5", true, 45.508333, "", ""},
            {"4530.5S", true, -45.508333, "", ""},
            {"S0000.0", true, 0.0, "", ""},
            {"E12030.0", true, 120.5, "", ""},
            {"12030.0W", true, -120.5, "", ""},
            {"E18930.0", true, 189.5, "", ""},
            {"N9030.0", false, 0, "FORMAT", "Expected BDDMM.M or DDMM.MB"},
            {"N4560.0", false, 0, "FORMAT", "Expected BDDMM.M or DDMM.MB"},
            {"E19000.0", false, 0, "FORMAT", "Expected BDDDMM.M or DDDMM.MB"},
            {"4530.5", false, 0, "FORMAT", "Expected BDDMM.M or DDMM.MB"},
            {"N530", false, 0, "FORMAT", "Expected BDDMM.M or DDMM.MB"},
        },
        [this](const char* e, double& out) { return page.GetLatLong(out, e); }, 1e-6);

    double lat = 0.0;
    double lon = 0.0;
    // W07330.0 gives -(73 + 30 / 60) = -73.5. Both halves are required: a latitude alone or a
    // longitude out of range makes the whole entry fail.
    EXPECT_TRUE(page.ReadLatLongEntry(lat, lon, "N4530.5/W07330.0"));
    EXPECT_NEAR(lat, 45.508333, 1e-6);
    EXPECT_NEAR(lon, -73.5, 1e-9);
    EXPECT_FALSE(page.ReadLatLongEntry(lat, lon, "N4530.5"));
    EXPECT_FALSE(page.ReadLatLongEntry(lat, lon, "N4530.5/W99930.0"));
    EXPECT_NEAR(lat, 45.508333, 1e-6);
}

// Left is positive and right negative, in metres, with the letter on either side of the number.
// One or two digits reach the range check of 1 to 50; three are already a format error.
TEST_F(Parsers, Offsets)
{
    const char* format = "Expected LNN, or NNL, or RNN, or NNR";
    Run<double>(
        {
            {"L10", true, 10 * kNm, "", ""},
            {"10L", true, 10 * kNm, "", ""},
            {"5R", true, -5 * kNm, "", ""},
            {"R50", true, -50 * kNm, "", ""},
            {"L0", false, 0, "RANGE", "range 1-50"},
            {"R51", false, 0, "RANGE", "range 1-50"},
            {"L100", false, 0, "FORMAT", format},
            {"10", false, 0, "FORMAT", format},
        },
        [this](const char* e, double& out) { return page.GetOffset(e, out); });
}

// Six digits are read as hours, minutes and seconds: 12 * 3600 + 34 * 60 + 56 = 45296. A minus
// sign negates the total. Minutes of 60 are refused with the same range message as hour 24.
TEST_F(Parsers, TimesOfDay)
{
    Run<int>(
        {
            {"123456", true, 45296, "", ""},
            {"-000130", true, -90, "", ""},
            {"+010000", true, 3600, "", ""},
            {"235959", true, 86399, "", ""},
            {"1234", false, 0, "FORMAT", "Expected HHMMSS, or +HHMMSS or -HHMMSS"},
            {"240000", false, 0, "RANGE", "range 0-235959"},
            {"126000", false, 0, "RANGE", "range 0-235959"},
        },
        [this](const char* e, int& out) { return page.GetTime(e, out); }, 0.0);

    // The second overload also returns the parts. The sign is 0 when none was typed and -1 for a
    // minus, and totalSeconds already includes it.
    CMcduBasePage::McduTimeEntry time{};
    ASSERT_TRUE(page.GetTime("123456", time));
    EXPECT_EQ(time.sign, 0);
    EXPECT_EQ(time.hours, 12);
    EXPECT_EQ(time.minutes, 34);
    EXPECT_EQ(time.seconds, 56);
    ASSERT_TRUE(page.GetTime("-000130", time));
    EXPECT_EQ(time.sign, -1);
    EXPECT_EQ(time.totalSeconds, -90);
}

// These helpers are static, so a plain TEST without the page fixture is enough.
TEST(ParserFields, TwoFieldsAndFieldsByNumber)
{
    struct Case {
        const char* entry;
        int result;
        const char* a;
        const char* b;
    };
    // The result counts the filled fields of an entry that has a slash. Without a slash it is 0,
    // although the text is still copied to the first field.
    const Case cases[] = {
        {"ABC/", 1, "ABC", ""}, {"/XYZ", 1, "", "XYZ"}, {"ABC/XYZ", 2, "ABC", "XYZ"},
        {"ABC", 0, "ABC", ""},  {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        char a[10] = {};
        char b[10] = {};
        EXPECT_EQ(CMcduBasePage::ReadTwoFields(c.entry, a, sizeof a, b, sizeof b), c.result) << c.entry;
        EXPECT_STREQ(a, c.a) << c.entry;
        EXPECT_STREQ(b, c.b) << c.entry;
    }
    char small[4] = {};
    char b[4] = {};
    // A buffer of four keeps three characters and the terminator. The field is cut but still
    // counts as filled.
    EXPECT_EQ(CMcduBasePage::ReadTwoFields("ABCDEFG/XY", small, sizeof small, b, sizeof b), 2);
    EXPECT_STREQ(small, "ABC");

    int n = 0;
    // Fields are numbered from 0, so 1 picks 34. A number past the last field or below zero
    // answers false.
    EXPECT_TRUE(CMcduBasePage::ReadIntegerField("12/34/56", n, 1));
    EXPECT_EQ(n, 34);
    EXPECT_FALSE(CMcduBasePage::ReadIntegerField("12/34/56", n, 3));
    EXPECT_FALSE(CMcduBasePage::ReadIntegerField("12/34/56", n, -1));
    double d = 0.0;
    EXPECT_TRUE(CMcduBasePage::ReadFloatField("1.5/2.5", d, 1));
    EXPECT_DOUBLE_EQ(d, 2.5);
    char text[4] = {};
    EXPECT_TRUE(CMcduBasePage::ReadTextField("EGLL/KJFKX", text, sizeof text, 1));
    EXPECT_STREQ(text, "KJF");

    char part[4] = {};
    // With false as the last argument the part after the slash is copied, again cut to the buffer.
    // An entry without a slash is refused.
    EXPECT_TRUE(CMcduBasePage::SplitAtSlash(part, "AB/CDEF", sizeof part, false));
    EXPECT_STREQ(part, "CDE");
    EXPECT_FALSE(CMcduBasePage::SplitAtSlash(part, "ABC", sizeof part, true));

    EXPECT_TRUE(CMcduBasePage::IsLettersWithOneSlash("EGLL/LFPG"));
    EXPECT_FALSE(CMcduBasePage::IsLettersWithOneSlash("EGLL/LFPG/"));
    EXPECT_FALSE(CMcduBasePage::IsLettersWithOneSlash("EGLL/LF1G"));
    // An empty string passes as all digits, so a caller that needs a number must test for
    // emptiness itself.
    EXPECT_TRUE(CMcduBasePage::IsAllDigits(""));
    EXPECT_TRUE(CMcduBasePage::IsDigitsOrDash("12-3"));
    EXPECT_FALSE(CMcduBasePage::IsDecimalText("1.2-"));
}

// Covers winds given as direction and speed, then single components with a sign or a letter.
// Speeds are typed in knots and returned in metres per second.
TEST_F(Parsers, Winds)
{
    struct WindCase {
        const char* entry;
        bool ok;
        double direction;
        double knots;
        const char* message;
    };
    // CLR is accepted as zero wind. Direction runs to 360 and speed to 200. An entry with one side
    // of the slash empty is refused without posting a message.
    const WindCase cases[] = {
        {"CLR", true, 0.0, 0.0, ""},        {"240/15", true, 240.0, 15.0, ""}, {"360/200", true, 360.0, 200.0, ""},
        {"240/201", false, 0, 0, "RANGE"}, {"361/10", false, 0, 0, "RANGE"},  {"24A/10", false, 0, 0, "RANGE"},
        {"240", false, 0, 0, "RANGE"},     {"240/", false, 0, 0, ""},          {"/15", false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        ClearPosts();
        double direction = -1.0;
        double speed = -1.0;
        EXPECT_EQ(page.ReadWindEntry(c.entry, direction, speed), c.ok) << c.entry;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(direction, c.direction);
            EXPECT_NEAR(speed, c.knots * kKt, 1e-9);
        } else {
            // A refused entry leaves the caller's direction at its preset -1.
            EXPECT_DOUBLE_EQ(direction, -1.0) << c.entry;
        }
        EXPECT_EQ(Message(), c.message) << c.entry;
    }
    ClearPosts();
    double direction = 0.0;
    double speed = 0.0;
    page.ReadWindEntry("240/300", direction, speed);
    // The reason quotes the entry between angle marks, so the rejected text can be read from it.
    EXPECT_NE(Reason().find("scratch pad entry was >240/300< Wind Entry"), std::string::npos) << Reason();

    // Plus, T and TL give a positive component; minus, H and HD a negative one. The second letter
    // has to fit the first, so TD is refused.
    Run<double>(
        {
            {"+10", true, 10 * kKt, "", ""},
            {"T10", true, 10 * kKt, "", ""},
            {"TL10", true, 10 * kKt, "", ""},
            {"-10", true, -10 * kKt, "", ""},
            {"H10", true, -10 * kKt, "", ""},
            {"HD200", true, -200 * kKt, "", ""},
            {"+201", false, 0, "RANGE", "between 1 and 200 knts"},
            {"TD10", false, 0, "FORMAT", "Wind Entry expected to be -XXX"},
            {"X10", false, 0, "FORMAT", ""},
            {"+", false, 0, "FORMAT", ""},
            {"+12345", false, 0, "FORMAT", ""},
        },
        [this](const char* e, double& out) { return page.ReadWindComponentEntry(e, out); }, 1e-9);
}

// The two derate flags exclude each other: D1 sets the first and clears the second, and CLR clears
// both.
TEST_F(Parsers, DerateAndCabinRate)
{
    struct DerateCase {
        const char* entry;
        bool ok;
        int d1;
        int d2;
    };
    const DerateCase derates[] = {{"CLR", true, 0, 0}, {"D1", true, 1, 0}, {"D2", true, 0, 1}, {"D3", false, 9, 9}};
    for (const auto& c : derates) {
        // Presetting both flags to 9 shows that D3 changes neither of them.
        std::uint8_t d1 = 9;
        std::uint8_t d2 = 9;
        EXPECT_EQ(page.GetDerate(c.entry, d1, d2), c.ok) << c.entry;
        EXPECT_EQ(d1, c.d1) << c.entry;
        EXPECT_EQ(d2, c.d2) << c.entry;
    }
    // The rate is returned as typed, in feet per minute, with 100 to 999 allowed.
    Run<double>(
        {
            {"500", true, 500.0, "", ""},
            {"100", true, 100.0, "", ""},
            {"99", false, 0, "RANGE", "Cabin Rate entry Min is 100 ft/min"},
            {"1000", false, 0, "RANGE", "Cabin Rate entry Max is 999 ft/min"},
            {"5A0", false, 0, "FORMAT", "scratch pad entry was >5A0< Cabin Rate expected to be 100 to 999"},
        },
        [this](const char* e, double& out) { return page.GetCabinRate(e, out); });
}

// Plain numbers are refused with a reason at most and no message, while the signed and scratchpad
// forms post FORMAT or RANGE.
TEST_F(Parsers, IntegersDecimalsAndSpeeds)
{
    // A number too large for an int is accepted and held at the largest int, 2147483647, so range
    // checks are left to the caller.
    Run<int>({{"123", true, 123, "", ""}, {"12A", false, 0, "", "Expected an Integer Entry eg 123"},
              {"", false, 0, "", ""}, {"99999999999", true, 2147483647, "", ""}},
             [this](const char* e, int& out) { return page.ReadInteger(e, out); }, 0.0);
    Run<double>({{"12.5", true, 12.5, "", ""}, {"1A", false, 0, "", "Expected an decimal Entry"}},
                [this](const char* e, double& out) { return page.ReadDecimal(e, out); });
    // CLR is refused without a message or a reason, unlike a speed outside 100 to 350.
    Run<int>({{"135", true, 135, "", ""}, {"99", false, 0, "", "VAPP entry too low at 99 knots"},
              {"351", false, 0, "", "VAPP entry too high at 351 knots"}, {"CLR", false, 0, "", ""}},
             [this](const char* e, int& out) { return page.ReadVappEntry(e, out); }, 0.0);

    // The signed form zeroes its output first.
    struct SignedCase {
        const char* entry;
        bool ok;
        int value;
        const char* message;
    };
    const SignedCase signedCases[] = {
        {"+5", true, 5, ""}, {"999", true, 999, ""}, {"-5", false, 0, "RANGE"}, {"1000", false, 0, "RANGE"},
        {"5A", false, 0, "FORMAT"},
    };
    for (const auto& c : signedCases) {
        ClearPosts();
        // Starting from 77 makes the zeroing visible: a refused entry must leave 0 here, not the
        // old value.
        int out = 77;
        EXPECT_EQ(page.ReadSignedInteger(c.entry, out), c.ok) << c.entry;
        EXPECT_EQ(out, c.value) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
    }

    // Kind 5: the value is stored even when refused; never in phase 2.
    struct SpeedCase {
        const char* entry;
        int phase;
        bool ok;
        int stored;
        const char* message;
    };
    const SpeedCase speeds[] = {
        {"150", 3, true, 150, ""},     {"99", 3, false, 99, "RANGE"},  {"211", 3, false, 211, "RANGE"},
        {"1A0", 3, false, -1, "RANGE"}, {"150", 2, false, -1, ""},
    };
    for (const auto& c : speeds) {
        ClearPosts();
        fmc->fmsInputs.phaseOfFlight = c.phase;
        ScratchpadEntry record{};
        // -1 marks an entry that was not stored: 1A0 because it is no number, and any entry in
        // phase 2, which is refused without a message. 99 and 211 are stored and still refused.
        record.intValue = -1;
        std::strcpy(record.text, c.entry);
        EXPECT_EQ(page.ReadScratchpadSpeed(record), c.ok) << c.entry;
        EXPECT_EQ(record.intValue, c.stored) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
    }

    ScratchpadEntry record{};
    std::strcpy(record.text, "12/345");
    int a = 0;
    int b = 0;
    EXPECT_TRUE(page.ReadTwoIntegers(record, a, b));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 345);
    // A first number of zero is refused, but it has already been written to the output. The result
    // must be checked, as the outputs alone do not show the failure.
    std::strcpy(record.text, "0/345");
    EXPECT_FALSE(page.ReadTwoIntegers(record, a, b));
    EXPECT_EQ(a, 0);
    std::strcpy(record.text, "12");
    EXPECT_FALSE(page.ReadTwoIntegers(record, a, b));
}

// Index 0 stands for not found. The call records a reason but posts no message, so whoever calls
// it has to inform the crew.
TEST_F(Parsers, AnAirportNotFoundGivesNoIndexAndAReason)
{
    EXPECT_EQ(page.GetAirport("QQQQ"), 0);
    EXPECT_NE(Reason().find("CMcduBasePage::GetAirport->Airport QQQQ is not on the database"), std::string::npos)
        << Reason();
    EXPECT_EQ(Message(), "");
}

TEST_F(Parsers, AnUnknownWaypointIsReportedNotInDataBase)
{
    // The empty manager is declared before the page that points to it, so it is destroyed after
    // that page.
    WayPointManager empty;
    TestPage other;
    McduPageLinks links = Links(0);
    // The link has to be replaced before Initialise, which hands the whole set to the page.
    links.navAidManager = &empty;
    ASSERT_TRUE(other.Initialise(shm.get(), links));
    ScratchpadEntry record{};
    std::strcpy(record.text, "KXYZ");
    EXPECT_FALSE(other.CheckWaypointIdent(record));
    EXPECT_EQ(TypeOneText(), "KXYZ NOT IN DATA BASE");
    EXPECT_EQ(ScreenWord(1), 1);
    // A long ident leaves a message cut to the scratchpad.
    std::strcpy(record.text, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_FALSE(other.CheckWaypointIdent(record));
    EXPECT_EQ(TypeOneText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

}  // namespace
