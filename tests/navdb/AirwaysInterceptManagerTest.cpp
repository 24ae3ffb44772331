#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

class InterceptTest : public ::testing::Test {
protected:
    // Looks UN1 x UM2 in EUR up in a file of the given text.
    bool Read(const std::string& text, const char* first = "UN1", const char* second = "UM2", int region = 2)
    {
        const std::string path = folder.Write("intercepts.dat", text);
        point = InterceptPoint{};
        InterceptQuery query{path.c_str(), first, second, region, &point};
        return intercepts.ReadIntercepts(&query);
    }

    ScratchFolder folder;
    AirwaysInterceptManager intercepts;
    InterceptPoint point{};
};

TEST_F(InterceptTest, FormatLineNamesTheFormat)
{
    struct Case {
        const char* firstLine;
        int format;
    } const cases[] = {
        {"Format=2", 2}, {" Format = 2 ", 2}, {"Format=12", 1}, {"Format=1", 1}, {"AIRWAY INTERCEPTS", 0},
        {"Format=", 0},  {"Format=x", 0},     {"Format=3", 3},  {"a=0=2", 0},
    };
    for (const Case& c : cases) {
        Read(std::string(c.firstLine) + "\nUN1|a|b|UM2|c|FIX|1|2\n");
        EXPECT_EQ(intercepts.GetFormat(), c.format) << c.firstLine;
    }
    // Nothing is searched in a format it does not know.
    EXPECT_FALSE(Read("Format=3\nUN1|a|b|UM2|c|FIX|1|2\n"));
    EXPECT_FALSE(Read(""));
}

TEST_F(InterceptTest, PairLinesOfFormatsZeroAndOne)
{
    const std::string lines = "; UN1|x|x|UM2|x|COMMENT|9|9\n"
                              "UN1|x|x|UM2|x|SEVEN|1\n"
                              "UN1|x|x|UM3|x|OTHER|3|3\n"
                              "U N1 |x|x| UM2|x|ABCDEFGHIJKL|45.5|-1.25|more|fields\n"
                              "UN1|x|x|UM2|x|SECOND|5|5\n";
    for (const char* header : {"NO FORMAT\n", "Format=0\n", "Format=1\n"}) {
        SCOPED_TRACE(header);
        ASSERT_TRUE(Read(header + lines));
        EXPECT_STREQ(point.ident, "ABCDEFGHI");
        EXPECT_DOUBLE_EQ(point.latitude, 45.5);
        EXPECT_DOUBLE_EQ(point.longitude, -1.25);
    }
    // The pair is ordered, and the region is not read in these formats.
    EXPECT_FALSE(Read("x\n" + lines, "UM2", "UN1"));
    EXPECT_TRUE(Read("x\n" + lines, "UN1", "UM3", 5));
    EXPECT_STREQ(point.ident, "OTHER");
}

TEST_F(InterceptTest, PointLinesOfFormatTwoGiveTheNearest)
{
    // Ten points along the equator, 1 degree apart from longitude 0.
    std::string ten = "UN1|EUR|x|UM2|x";
    for (int j = 0; j < 10; ++j)
        ten += "|P" + std::to_string(j) + "|0|" + std::to_string(j);
    const std::string header = "Format=2\n; comment|EUR|x|x|x|x|x\nUN1|x|UM2\n";
    struct Case {
        const char* what;
        std::string body;
        double refLat, refLon;
        bool found;
        const char* ident;
        int count;
    } const cases[] = {
        {"ten points", ten + "\n", 0.2, 6.6, true, "P7", 10},
        {"ties go to the first", "UN1|EUR|x|UM2|x|A|1|1|B|1|1|C|1|1\n", 1.0, 2.0, true, "A", 3},
        {"one point", "UN1|EUR|x|UM2|x|ONE|10|10\n", 80.0, -170.0, true, "ONE", 1},
        {"other region skipped", "UN1|USA|x|UM2|x|USA|1|1\nUN1|EUR-|x|UM2|x|EUR|2|2\n", 0, 0, true, "EUR", 1},
        {"nine fields end it", "UN1|EUR|x|UM2|x|A|1|1|B\n" + ten + "\n", 0, 0, false, "", -1},
        {"eleven points end it", ten + "|P10|0|10\n" + ten + "\n", 0, 0, false, "", -1},
        {"distances that are not numbers", "UN1|EUR|x|UM2|x|A|nan|1|B|1|nan\n", 0, 0, false, "", 2},
        {"short lines skipped", "UN1|EUR|x|UM2|x|A\n" + ten + "\n", 0.0, 8.9, true, "P9", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        intercepts.SetReferencePosition(c.refLat, c.refLon);
        EXPECT_EQ(Read(header + c.body), c.found);
        EXPECT_STREQ(point.ident, c.ident);
        EXPECT_EQ(intercepts.GetPointCount(), c.count);
    }
    intercepts.SetReferencePosition(0.0, 0.0);
    EXPECT_FALSE(Read(header + ten + "\n", "UN1", "UM2", 1));
}

TEST_F(InterceptTest, FormatTwoWithoutAReferenceReadsPairLines)
{
    const std::string text = "Format=2\nUN1|USA|x|UM2|x|FIRST|1|2|SECOND|3|4\n";
    ASSERT_TRUE(Read(text, "UN1", "UM2", 2)); // the region is not read either
    EXPECT_STREQ(point.ident, "FIRST");
    EXPECT_DOUBLE_EQ(point.latitude, 1.0);
    EXPECT_DOUBLE_EQ(point.longitude, 2.0);
    intercepts.SetReferencePosition(-91.0, 0.0);
    EXPECT_TRUE(Read(text, "UN1", "UM2", 2));
    intercepts.SetReferencePosition(-90.0, 0.0);
    EXPECT_FALSE(Read(text, "UN1", "UM2", 2));
}

TEST_F(InterceptTest, PathAndFileFailures)
{
    const std::string tooLong(1025, 'a');
    const std::string missing = folder.File("none.dat");
    struct Case {
        const char* path;
        std::string error;
    } const cases[] = {
        {"", "File Path seems too small"},
        {nullptr, "File Path seems too small"},
        {tooLong.c_str(), "File Path seems too big"},
        {missing.c_str(), "InputFileClass::OpenInputFile\n" + std::string(strerror(ENOENT)) + "\n" + missing},
    };
    for (const Case& c : cases) {
        InterceptQuery query{c.path, "UN1", "UM2", 2, &point};
        EXPECT_FALSE(intercepts.ReadIntercepts(&query));
        EXPECT_EQ(std::string(intercepts.GetErrorText()), c.error);
    }
    const std::string path = folder.Write("i.dat", "x\nUN1|x|x|UM2|x|A|1|1\n");
    InterceptQuery noPoint{path.c_str(), "UN1", "UM2", 2, nullptr};
    EXPECT_FALSE(intercepts.ReadIntercepts(&noPoint));
    InterceptQuery noName{path.c_str(), nullptr, "UM2", 2, &point};
    EXPECT_FALSE(intercepts.ReadIntercepts(&noName));
    EXPECT_FALSE(intercepts.ReadIntercepts(nullptr));
}

// An airway through the given (lat, lon) points.
std::unique_ptr<AirwayRecord> Airway(std::initializer_list<std::pair<double, double>> points)
{
    auto record = std::make_unique<AirwayRecord>();
    std::memset(record.get(), 0, sizeof *record);
    record->lastFixIndex = static_cast<int>(points.size()) - 1;
    int i = 0;
    for (const auto& [lat, lon] : points) {
        AirwayFix& fix = record->fixes[i];
        const std::string ident = "F" + std::to_string(i % 1000);
        std::memcpy(fix.ident, ident.c_str(), ident.size() + 1);
        fix.sequence = i;
        fix.latitude = lat;
        fix.longitude = lon;
        ++i;
    }
    return record;
}

TEST(AirwayCrossing, FirstCrossingSegmentsInOrder)
{
    AirwaysInterceptManager intercepts;
    // A zigzag north-east and a line south-east through its second leg.
    const auto first = Airway({{0, 0}, {2, 2}, {0, 4}, {2, 6}});
    const auto second = Airway({{5, 0}, {4, 1}, {0, 5}, {-1, 6}});
    ASSERT_TRUE(intercepts.ComputeIntercept(first.get(), second.get()));
    AirwayInterceptResult result{};
    intercepts.GetResult(&result);
    // The second airway lies on lat = 5 - lon. The first leg (lat = lon) meets
    // that line north of its end, the second leg runs parallel to it, and the
    // third leg (lat = lon - 4) crosses the second's middle leg at (0.5, 4.5).
    EXPECT_NEAR(result.latitude, 0.5, 1e-6);
    EXPECT_NEAR(result.longitude, 4.5, 1e-6);
    EXPECT_DOUBLE_EQ(intercepts.GetInterceptLatitude(), result.latitude);
    EXPECT_DOUBLE_EQ(intercepts.GetInterceptLongitude(), result.longitude);
    EXPECT_STREQ(result.firstStart.ident, "F2");
    EXPECT_EQ(result.firstStart.index, 2);
    EXPECT_EQ(result.firstEnd.index, 3);
    EXPECT_DOUBLE_EQ(result.firstEnd.longitude, 6.0);
    EXPECT_STREQ(result.secondStart.ident, "F1");
    EXPECT_EQ(result.secondEnd.index, 2);
    EXPECT_DOUBLE_EQ(result.secondEnd.latitude, 0.0);
}

TEST(AirwayCrossing, AirwaysThatDoNotCross)
{
    struct Case {
        const char* what;
        std::unique_ptr<AirwayRecord> first;
        std::unique_ptr<AirwayRecord> second;
    };
    Case cases[] = {
        {"both east-west", Airway({{1, 0}, {1, 5}}), Airway({{1, 3}, {1, -2}})},
        {"one east-west", Airway({{1, 0}, {1, 5}}), Airway({{0, 2}, {3, 2}})},
        {"apart", Airway({{0, 0}, {1, 1}}), Airway({{5, 0}, {6, -1}})},
        {"one fix", Airway({{0, 0}}), Airway({{-1, -1}, {1, 1}})},
        {"no fixes", Airway({}), Airway({{-1, -1}, {1, 1}})},
    };
    AirwaysInterceptManager intercepts;
    for (Case& c : cases)
        EXPECT_FALSE(intercepts.ComputeIntercept(c.first.get(), c.second.get())) << c.what;
    // The segment fields hold the last pair examined.
    ASSERT_FALSE(intercepts.ComputeIntercept(cases[2].first.get(), cases[2].second.get()));
    AirwayInterceptResult result{};
    intercepts.GetResult(&result);
    EXPECT_STREQ(result.secondEnd.ident, "F1");
    EXPECT_DOUBLE_EQ(result.secondEnd.longitude, -1.0);
    EXPECT_FALSE(intercepts.ComputeIntercept(nullptr, cases[0].second.get()));

    // A record with a last index past its table reads no further than the table.
    auto big = Airway({{-1, -1}, {1, 1}});
    big->lastFixIndex = 1000;
    EXPECT_TRUE(intercepts.ComputeIntercept(big.get(), Airway({{1, -1}, {-1, 1}}).get()));
}

TEST(AirwayCrossing, IsBetweenIsStrictEitherWay)
{
    struct Case {
        double a, b, value;
        bool between;
    } const cases[] = {
        {1, 3, 2, true}, {3, 1, 2, true}, {1, 3, 1, false}, {1, 3, 3, false}, {1, 1, 1, false}, {1, 3, 4, false},
        {1, 3, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        const double segment[4] = {c.a, 99.0, c.b, 99.0};
        EXPECT_EQ(AirwaysInterceptManager::IsBetween(segment, c.value), c.between) << c.a << " " << c.b << " " << c.value;
    }
    EXPECT_FALSE(AirwaysInterceptManager::IsBetween(nullptr, 0.0));
}

TEST(AirwayCrossing, BundledFilesAgree)
{
    const std::string path = OSTREL_NAVDATA "/intercepts.dat";
    AirwaysInterceptManager intercepts;
    intercepts.SetReferencePosition(42.5, 2.5);
    InterceptPoint point{};
    InterceptQuery query{path.c_str(), "UN975", "A33", 2, &point};
    ASSERT_TRUE(intercepts.ReadIntercepts(&query)) << intercepts.GetErrorText();
    EXPECT_STREQ(point.ident, "PPG");

    // The listed crossing of UN871 and UM601 is where the airways file has them meet.
    auto airways = std::make_unique<AirwaysManager>();
    const std::string airwaysPath = OSTREL_NAVDATA "/airways.dat";
    auto un871 = std::make_unique<AirwayRecord>();
    auto um601 = std::make_unique<AirwayRecord>();
    ASSERT_TRUE(airways->FindAirway(airwaysPath.c_str(), "UN871", 2));
    airways->GetAirway(un871.get());
    ASSERT_TRUE(airways->FindAirway(airwaysPath.c_str(), "UM601", 2));
    airways->GetAirway(um601.get());
    query = InterceptQuery{path.c_str(), "UN871", "UM601", 2, &point};
    ASSERT_TRUE(intercepts.ReadIntercepts(&query));
    EXPECT_STREQ(point.ident, "MEN");
    bool listed = false;
    for (int i = 0; i <= um601->lastFixIndex; ++i)
        listed |= std::strcmp(um601->fixes[i].ident, point.ident) == 0;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(airways->ContainsFix("MEN"));
}

} // namespace
