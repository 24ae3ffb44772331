// The airways file under every search: the input opens with a region byte and
// three texts (airway name, first fix, second fix), each ended by a NUL; the
// rest is the file. Every record handed back is checked against its table.
#include "FuzzSupport.h"

#include "navdb/AirwaysManager.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void CheckRecord(const AirwayRecord& record, int maxFixes)
{
    FUZZ_CHECK(record.lastFixIndex >= -1 && record.lastFixIndex < maxFixes, "a last fix index outside the record");
    FUZZ_CHECK(std::memchr(record.name, 0, sizeof record.name) != nullptr, "an unterminated airway name");
    for (int i = 0; i <= record.lastFixIndex; ++i)
        FUZZ_CHECK(std::strlen(record.fixes[i].ident) <= AirwaysManager::MaxIdentLength, "an ident longer than kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzCursor cursor(data, size);
    const int region = cursor.Byte() % 13;
    const auto name = ExactText(cursor.Text(20));
    const auto first = ExactText(cursor.Text(12));
    const auto second = ExactText(cursor.Text(12));
    const std::string path = WriteScratch("airways.dat", cursor.Rest());

    auto airways = std::make_unique<AirwaysManager>();
    auto record = std::make_unique<AirwayRecord>();
    auto segment = std::make_unique<AirwayRecord>();

    airways->FindAirway(path.c_str(), name.get(), region);
    airways->GetAirway(record.get());
    CheckRecord(*record, AirwayRecord::MaxFixes);
    FUZZ_CHECK(airways->GetFixCounter() == record->lastFixIndex + 1, "a fix count that is not the record's");
    FUZZ_CHECK(std::strlen(airways->GetAirwayName()) <= AirwaysManager::MaxIdentLength, "a name longer than kept");
    airways->ContainsFix(first.get());

    AirwayQuery query{path.c_str(), name.get(), region, first.get(), second.get()};
    airways->FindAirwayInRegion(&query);
    airways->GetAirway(record.get());
    CheckRecord(*record, AirwayRecord::MaxFixes);

    if (airways->FindAirwayWithFix(&query)) {
        FUZZ_CHECK(airways->ContainsFix(first.get()), "a found fix missing from its airway");
        FUZZ_CHECK(airways->GetSegment(segment.get(), true) == 0, "a segment after a one-fix search");
    }
    airways->GetAirway(record.get());
    CheckRecord(*record, AirwayRecord::MaxFixes);

    const bool both = airways->FindAirwayWithFixes(&query);
    airways->GetAirway(record.get());
    CheckRecord(*record, AirwayRecord::MaxFixes);
    for (const bool includeFirst : {true, false}) {
        const int n = airways->GetSegment(segment.get(), includeFirst);
        FUZZ_CHECK(n >= 0 && n <= record->lastFixIndex + 1, "a segment longer than its airway");
        FUZZ_CHECK(both == (n > 0), "a segment without a two-fix search");
    }

    const int regions = airways->FindAirwayInAllRegions(path.c_str(), name.get());
    FUZZ_CHECK(regions >= 0 && regions <= AirwaysManager::ListSize, "a region count outside the list");
    for (int n = -1; n <= AirwaysManager::ListSize; ++n) {
        const char* regionName = airways->GetListRegionName(n);
        FUZZ_CHECK((regionName != nullptr) == (n >= 0 && n < AirwaysManager::ListSize), "a list name outside the list");
        airways->StoreContainsFix(n, second.get());
    }
    FUZZ_CHECK(std::strlen(airways->GetRegionName(region)) <= 3, "a region name longer than its code");
    return 0;
}
