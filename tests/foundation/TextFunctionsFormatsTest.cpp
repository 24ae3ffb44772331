#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Degrees from degrees, minutes and seconds.
double Dms(int d, int m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

} // namespace

TEST(TextFunctionsFormats, FormatFixed)
{
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {3.14159, 0, "         3"}, {3.14159, 2, "      3.14"}, {-3.14159, 4, "   -3.1416"},
        {3.14159, 5, "   3.14159"}, {3.14159, 9, "   3.14159"}, {3.14159, -1, "   3.14159"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, FormatFixed(c.value, c.decimals)) << c.decimals;
    // The shared buffer is returned and reused.
    EXPECT_EQ(FormatFixed(1, 1), FormatFixed(2, 2));
    // A value too wide for the 256-byte buffer is cut, not written past it.
    EXPECT_EQ(255u, strlen(FormatFixed(1e300, 0)));
}

TEST(TextFunctionsFormats, HoursMinutesSecondsAndSignedAngles)
{
    char buf[40];
    EXPECT_STREQ("    1: 2: 5.50000", FormatHoursMinutesSeconds(buf, 3725.5));
    EXPECT_STREQ("    0: 0: 0.00000", FormatHoursMinutesSeconds(buf, 0));
    EXPECT_STREQ("  +1:30.000", FormatSignedDegMin(buf, 5400));
    EXPECT_STREQ("  -1:-30.000", FormatSignedDegMin(buf, -5400));
    EXPECT_STREQ("+012:34:56", FormatSignedDMS(buf, 12 * 3600 + 34 * 60 + 56.9));
    EXPECT_STREQ("-012:34:56", FormatSignedDMS(buf, -(12 * 3600 + 34 * 60 + 56.9)));
    EXPECT_STREQ("+000:00:00", FormatSignedDMS(buf, 0));
}

TEST(TextFunctionsFormats, UnsizedFormatsStayBoundedForAbsurdValues)
{
    using Format = char* (*)(char*, double);
    const Format formats[] = {
        FormatHoursMinutesSeconds, FormatSignedDegMin, FormatSignedDMS,
        [](char* b, double v) { return FormatLatLonDMS(b, v, 0); },
        [](char* b, double v) { return FormatLatLonDMSFromSeconds(b, v, 1); },
        [](char* b, double v) { return FormatLatLonDMSRadians(b, v, 0); },
    };
    for (Format format : formats) {
        for (double v : {kNaN, kInf, -kInf, 1e300, -1e300, 4e9}) {
            char buf[40];
            memset(buf, '#', sizeof buf);
            format(buf, v);
            EXPECT_LT(strlen(buf), 32u) << v;
            EXPECT_EQ('#', buf[39]);
        }
    }
}

TEST(TextFunctionsFormats, LatLonDMS)
{
    struct Case { double degrees; int type; const char* text; };
    const Case cases[] = {
        {51.5, 0, "N051:30:00"}, {-51.5, 0, "S051:30:00"}, {-0.5, 1, "W000:30:00"}, {0.0, 0, "N000:00:00"},
        {-0.0, 1, "E000:00:00"}, {179.25, 1, "E179:15:00"}, {51.5, 7, "?051:30:00"},
        {Dms(51, 30, 29.6), 0, "N051:30:30"}, {Dms(51, 30, 29.4), 0, "N051:30:29"},
        // A rounded 60 carries into the minutes and degrees.
        {Dms(51, 59, 59.7), 0, "N052:00:00"}, {Dms(10, 5, 59.6), 1, "E010:06:00"},
        {Dms(1, 2, 0), 0, "N001:02:00"},
    };
    for (const Case& c : cases) {
        char buf[32];
        EXPECT_STREQ(c.text, FormatLatLonDMS(buf, c.degrees, c.type)) << c.degrees;
        EXPECT_STREQ(c.text, FormatLatLonDMSFromSeconds(buf, c.degrees * 3600, c.type)) << c.degrees;
        EXPECT_STREQ(c.text, FormatLatLonDMSRadians(buf, c.degrees / 57.29577951308232, c.type)) << c.degrees;
    }
    char buf[32];
    EXPECT_STREQ("N001:02:00", FormatLatLonDMSFromSeconds(buf, 3720, 0));
    EXPECT_STREQ("W001:02:03", FormatDMSByAxis(buf, -3723, 0));
    EXPECT_STREQ("S001:02:03", FormatDMSByAxis(buf, -3723, 1));
    EXPECT_STREQ("?001:02:03", FormatDMSByAxis(buf, 3723, 2));
}

TEST(TextFunctionsFormats, LatLonDegreesMinutesTenths)
{
    struct Case { double degrees; int type; const char* dm; const char* degMin; const char* deg; const char* first; };
    const Case cases[] = {
        {51.5, 0, "5130.0N", "51^30.0N", "51N", "N5130.0"},
        {5.5, 0, "0530.0N", "05^30.0N", "05N", "N0530.0"},
        {-0.25, 1, "00015.0W", "000^15.0W", "000W", "W00015.0"},
        {-33.9425, 0, "3356.5S", "33^56.5S", "33S", "S3356.5"},
        {151.18, 1, "15110.8E", "151^10.8E", "151E", "E15110.8"},
        {0.0, 1, "00000.0E", "000^00.0E", "000E", "E00000.0"},
        {360.0, 0, "36000.0N", "360^00.0N", "360N", "N36000.0"},
        {-360.0, 1, "36000.0W", "360^00.0W", "360W", "W36000.0"},
        {400.0, 0, "", "", "", ""}, {-360.5, 1, "", "", "", ""}, {kNaN, 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        char buf[16];
        memset(buf, '#', sizeof buf);
        FormatLatLonDM(buf, c.degrees, c.type);
        EXPECT_STREQ(c.dm, buf) << c.degrees;
        EXPECT_EQ(0, buf[9]); // zero-padded to 10 bytes
        EXPECT_EQ('#', buf[10]);

        memset(buf, '#', sizeof buf);
        FormatLatLonDegrees(buf, c.degrees, c.type);
        EXPECT_STREQ(c.deg, buf) << c.degrees;
        EXPECT_EQ('#', buf[10]);

        memset(buf, '#', sizeof buf);
        FormatHemisphereFirst(buf, c.degrees, c.type == 0);
        EXPECT_STREQ(c.first, buf) << c.degrees;
        EXPECT_EQ('#', buf[10]);

        char text[20];
        FormatLatLonDegMin(text, sizeof text, c.degrees, c.type);
        EXPECT_STREQ(c.degMin, text) << c.degrees;
    }
    char shortText[5];
    FormatLatLonDegMin(shortText, sizeof shortText, 51.5, 0);
    EXPECT_STREQ("51^3", shortText);

    // Types without a defined text give an empty one.
    char buf[16];
    EXPECT_STREQ("", FormatLatLonDM(buf, 51.5, 2));
    EXPECT_STREQ("", FormatLatLonDegrees(buf, 51.5, -1));
}

TEST(TextFunctionsFormats, FormatTimeHHMM)
{
    struct Case { time_t time; const char* text; };
    const Case cases[] = {
        {0, "00:00"}, {13 * 3600 + 45 * 60 + 59, "13:45"}, {86400 + 23 * 3600 + 5 * 60, "23:05"},
        {std::numeric_limits<time_t>::max(), "xx:xx"},
    };
    for (const Case& c : cases) {
        char out[8];
        memset(out, '#', sizeof out);
        EXPECT_EQ(out, FormatTimeHHMM(out, &c.time));
        EXPECT_STREQ(c.text, out);
        EXPECT_EQ('#', out[6]);
    }
    char out[8];
    EXPECT_STREQ("xx:xx", FormatTimeHHMM(out, nullptr));
}
