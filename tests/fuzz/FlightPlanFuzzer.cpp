// The flight-plan file reader: the input opens with a name text ended by a
// NUL (tried as a plan name and path, and written as an ident), the rest is
// the .Flp file. Every entry read back is checked against its fields.
#include "FuzzSupport.h"

#include "foundation/SettingsFileClass.h"
#include "navdb/CFltPlanAccess.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzCursor cursor(data, size);
    const auto name = ExactText(cursor.Text(40));
    const std::string path = WriteScratch("plan.Flp", cursor.Rest());

    auto access = std::make_unique<CFltPlanAccess>();
    access->ReadFlightPlan(path.c_str(), nullptr);
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::Read);
        const int n = access->CountPlanEntries(file);
        FUZZ_CHECK(n >= -1 && n <= CFltPlanAccess::MaxEntries, "a plan count outside the table");
    }
    const int count = access->GetPlanCount();
    FUZZ_CHECK(count >= 0 && count <= CFltPlanAccess::MaxEntries, "a plan count outside the table");
    FUZZ_CHECK(std::strlen(access->GetOrigin()) <= 4, "an origin longer than kept");
    FUZZ_CHECK(std::strlen(access->GetDestination()) <= 4, "a destination longer than kept");
    FUZZ_CHECK(std::strlen(access->GetCruiseLevel()) <= 5, "a cruise level longer than kept");
    FUZZ_CHECK(std::strlen(access->GetFlightNumber()) <= 5, "a flight number longer than kept");
    for (int n = -1; n <= count; ++n) {
        FlightPlanEntry entry{};
        const bool got = access->GetPlanEntry(n, &entry);
        FUZZ_CHECK(got == (n >= 0 && n < count), "an entry outside the plan");
        if (!got)
            continue;
        FUZZ_CHECK(std::memchr(entry.name, 0, sizeof entry.name) && std::strlen(entry.name) >= 1, "a bad name");
        FUZZ_CHECK(std::memchr(entry.airway, 0, sizeof entry.airway) != nullptr, "an unterminated airway");
        FUZZ_CHECK(entry.index >= 0 && entry.index <= CFltPlanAccess::LatLongIndex, "an index outside the range");
        FUZZ_CHECK(entry.latLong == (entry.index == CFltPlanAccess::LatLongIndex), "a free position flag");
        if (entry.latLong)
            FUZZ_CHECK(std::fabs(entry.latitude) < 90.0 && std::fabs(entry.longitude) < 180.0, "a bad position");
    }

    // A name becomes a path only when it is safe, and the path stays in its folder.
    char planPath[1024] = {};
    if (access->MakePlanPath(ScratchFolder().c_str(), name.get(), planPath, sizeof planPath)) {
        FUZZ_CHECK(CFltPlanAccess::IsSafePlanName(name.get()), "a path from an unsafe name");
        FUZZ_CHECK(!CFltPlanAccess::PathLeavesFolder(planPath), "a made path that leaves its folder");
        FlightPlanEntry first{};
        if (access->GetPlanEntry(0, &first))
            access->WritePlanFile(planPath, access->GetOrigin(), access->GetDestination(), &first, 1);
    }
    access->FindFlightPlans(ScratchFolder().c_str(), name.get());

    // Any ident, written, reads back as the one waypoint it was.
    FlightPlanEntry written{};
    std::strncpy(written.name, name.get(), sizeof written.name - 1);
    written.index = 12;
    const std::string roundTrip = ScratchFolder() + "/roundtrip.Flp";
    if (std::strlen(written.name) >= 3 && access->WritePlanFile(roundTrip.c_str(), "LFBO", "LFMN", &written, 1)) {
        auto reader = std::make_unique<CFltPlanAccess>();
        FUZZ_CHECK(reader->ReadFlightPlan(roundTrip.c_str(), nullptr), "a written plan that does not read");
        FUZZ_CHECK(reader->GetPlanCount() == 1, "a written waypoint that does not read back");
    }
    return 0;
}
