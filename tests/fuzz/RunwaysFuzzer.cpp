// The runway file, then every lookup with the airports, designators, ILS
// idents, frequencies and positions it stored.
#include "FuzzSupport.h"

#include "foundation/GeoFunctions.h"
#include "navdb/CRunwayManager.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kLookedUp = 16;

void Lookups(CRunwayManager& runways)
{
    const int count = runways.GetCount();
    FUZZ_CHECK(count >= 0 && count <= CRunwayManager::MaxRunways, "a runway count outside the table");
    for (int n = 0; n < count && n < kLookedUp; ++n) {
        RunwayRecord record{};
        FUZZ_CHECK(runways.GetRunway(n, &record), "a stored runway that cannot be read");
        runways.HasValidCourse(n);
        runways.GetIlsFrequency(n);
        runways.GetElevation(n);
        const auto airport = ExactText(record.airport);
        const auto ils = ExactText(record.ilsIdent);

        const int max = 1 + n % 8;
        std::unique_ptr<int[]> list(new int[static_cast<std::size_t>(max)]);
        auto listed = [&](int got) { FUZZ_CHECK(got >= 0 && got <= max, "more runways listed than asked for"); };
        listed(runways.FindRunwaysContaining(airport.get(), list.get(), max));
        listed(runways.FindByIlsIdent(ils.get(), list.get(), max));
        listed(runways.FindByFrequency(record.ilsFrequency, list.get(), max));
        const GeoPosition at{record.longitude, record.latitude};
        listed(runways.FindByFrequencyNear(record.ilsFrequency, list.get(), max, &at));
        runways.IsWithinIlsRange(&record, &at);

        // The airport and designator as the callers write them: "LFBO14L",
        // and "LFBO 14L" for the reciprocal.
        const std::string joined = std::string(record.airport) + record.runway;
        runways.FindRunways(ExactText(joined).get());
        runways.FindFirstRunwayOfAirport(airport.get());
        runways.GetAirportLatitude(airport.get());
        runways.GetAirportLongitude(airport.get());
        runways.GetAirportElevation(airport.get());
        OppositeRunwayRecord opposite{};
        runways.GetOppositeRunway(ExactText(joined).get(), &opposite);
        char spaced[16];
        std::snprintf(spaced, sizeof spaced, "%-4.4s %.3s", record.airport, record.runway);
        RunwayRecord reciprocal{};
        runways.GetReciprocalRunway(ExactText(spaced).get(), &reciprocal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = WriteScratch("runways.dat", data, size);
    CRunwayManager::ClearDataBase();
    auto runways = std::make_unique<CRunwayManager>();
    runways->ReadDataBase(path.c_str());
    Lookups(*runways);
    CRunwayManager::ClearDataBase();
    return 0;
}
