// The airport file, in the long forms (version 0 and 1) and the short one,
// its leading comments, then every lookup with the idents, names and
// positions it stored.
#include "FuzzSupport.h"

#include "navdb/CAirportManager.h"
#include "navdb/LatLonBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Each ident lookup walks the whole table: a few records, one walk each.
constexpr int kLookedUp = 8;

void Lookups(CAirportManager& airports)
{
    const int count = airports.GetCount();
    FUZZ_CHECK(count >= 0 && count <= CAirportManager::MaxAirports, "an airport count outside the table");
    for (int n = 0; n < airports.GetBadLineCount() && n < CAirportManager::MaxStoredBadLines; ++n)
        FUZZ_CHECK(airports.GetBadLine(n) != nullptr, "a counted bad line that is not kept");
    for (int n = 0; n < count && n < kLookedUp; ++n) {
        AirportRecord record{};
        FUZZ_CHECK(airports.GetAirport(n, &record), "a stored airport that cannot be read");
        const auto ident = ExactText(record.ident);
        const auto name = ExactText(record.name);
        AirportRecord found{};
        switch (n % 4) {
        case 0: airports.FindAirport(ident.get(), &found); break;
        case 1: airports.FindAirportFeet(ident.get(), &found, 0); break;
        case 2: airports.FindNameContaining(name.get()); break;
        default: airports.GetElevationContaining(ident.get()); break;
        }
        airports.GetIdentText(n);
        airports.GetNameText(n);
        airports.GetMagneticVariation(n);
        airports.GetTransitionAltitude(n);
        CAirportManager::TransitionAltitudeFromIdent(ident.get());

        const int max = 1 + n % 20;
        std::unique_ptr<NearestAirportEntry[]> nearest(new NearestAirportEntry[static_cast<std::size_t>(max)]);
        const int listed = airports.FindNearest(record.latitude, record.longitude, nearest.get(), max);
        FUZZ_CHECK(listed >= 0 && listed <= max, "more nearest airports than asked for");
        const LatLonBox box{record.latitude + 1.0, record.latitude - 1.0, record.longitude - 1.0,
                            record.longitude + 1.0};
        airports.GetAirportInBox(&box, n, &found);
    }
    if (count > 0) {
        AirportRecord first{};
        airports.GetAirport(0, &first);
        for (int step = 0; step < 1000 && !airports.SweepNearest(first.latitude, first.longitude); ++step) {
        }
        airports.GetNearestIndex();
        std::unique_ptr<NearestAirportEntry[]> copy(new NearestAirportEntry[7]);
        airports.CopyNearest(copy.get(), 7);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = WriteScratch("airports.dat", data, size);
    CAirportManager::ClearDataBase();
    auto airports = std::make_unique<CAirportManager>();

    const int lines = 1 + static_cast<int>(size % 5);
    const int length = 1 + static_cast<int>(size % 61);
    auto comments = ExactBuffer(static_cast<std::size_t>(lines * length));
    FUZZ_CHECK(airports->ReadFileComments(path.c_str(), comments.get(), lines, length) <= lines,
               "more comment lines than asked for");

    airports->ReadDataBase(path.c_str());
    Lookups(*airports);

    CAirportManager::ClearDataBase();
    airports->ReadShortDataBase(path.c_str());
    Lookups(*airports);
    CAirportManager::ClearDataBase();
    return 0;
}
