// The airway-intercept file in every format, with and without a reference
// position, then the crossing search over two airway records drawn from the
// input. The input opens with a region byte, a reference flag and position,
// and two airway names ended by a NUL; the rest is the file.
#include "FuzzSupport.h"

#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Up to eight fixes with the input's own last index, however large.
std::unique_ptr<AirwayRecord> DrawAirway(FuzzCursor& cursor)
{
    auto record = std::make_unique<AirwayRecord>();
    std::memset(record.get(), 0, sizeof *record);
    record->lastFixIndex = cursor.Raw<int>();
    // Idents filled to the brim, unterminated.
    for (AirwayFix& fix : record->fixes)
        std::memset(fix.ident, 'X', sizeof fix.ident);
    for (int i = 0; i < 8; ++i) {
        record->fixes[i].latitude = cursor.Raw<double>();
        record->fixes[i].longitude = cursor.Raw<double>();
    }
    return record;
}

void CheckEnd(const AirwaySegmentEnd& end)
{
    FUZZ_CHECK(std::strlen(end.ident) <= AirwaysInterceptManager::MaxIdentLength, "a segment ident longer than kept");
    FUZZ_CHECK(end.index >= 0 && end.index < AirwayRecord::MaxFixes, "a segment index outside the airway");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzCursor cursor(data, size);
    const int region = cursor.Byte() % 13;
    const bool reference = cursor.Flag();
    const double lat = cursor.Raw<double>();
    const double lon = cursor.Raw<double>();
    const auto first = ExactText(cursor.Text(20));
    const auto second = ExactText(cursor.Text(20));
    auto airwayA = DrawAirway(cursor);
    auto airwayB = DrawAirway(cursor);
    const std::string path = WriteScratch("intercepts.dat", cursor.Rest());

    AirwaysInterceptManager intercepts;
    for (const bool withReference : {false, reference}) {
        if (withReference)
            intercepts.SetReferencePosition(lat, lon);
        InterceptPoint point{};
        InterceptQuery query{path.c_str(), first.get(), second.get(), region, &point};
        intercepts.ReadIntercepts(&query);
        FUZZ_CHECK(std::strlen(point.ident) <= AirwaysInterceptManager::MaxIdentLength, "an ident longer than kept");
        FUZZ_CHECK(intercepts.GetPointCount() >= -1 && intercepts.GetPointCount() <= AirwaysInterceptManager::MaxPoints,
                   "a point count outside the table");
    }

    if (intercepts.ComputeIntercept(airwayA.get(), airwayB.get()) || airwayA->lastFixIndex > 0) {
        AirwayInterceptResult result{};
        intercepts.GetResult(&result);
        if (airwayA->lastFixIndex > 0 && airwayB->lastFixIndex > 0) {
            CheckEnd(result.firstStart);
            CheckEnd(result.firstEnd);
            CheckEnd(result.secondStart);
            CheckEnd(result.secondEnd);
        }
    }
    return 0;
}
