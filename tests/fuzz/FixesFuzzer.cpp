// The fix file, '|' separated when its first line holds a '|' (as the
// database's own header does) and space separated otherwise, its leading
// comments, then every lookup with the idents and positions it stored and a
// walk of each stored fix's latitude band.
#include "FuzzSupport.h"

#include "navdb/CFixManager.h"
#include "navdb/LatLonBox.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kLookedUp = 16;
// Caps the walk of one fix's band, so an input costs at most 16 * 400 = 6400 box tests however
// many fixes share a latitude.
constexpr int kBandWalk = 400;

// Expects a loaded table; an empty one gives count 0 and skips the loop.
void Lookups(CFixManager& fixes)
{
    const int count = CFixManager::GetCount();
    FUZZ_CHECK(count >= 0 && count <= CFixManager::MaxFixes, "a fix count outside the table");
    for (int n = 0; n < count && n < kLookedUp; ++n) {
        FixRecord record{};
        FUZZ_CHECK(fixes.GetFix(n, &record), "a stored fix that cannot be read");
        FUZZ_CHECK(std::strlen(record.ident) <= CFixManager::MaxIdentLength, "an ident longer than kept");
        const auto ident = ExactText(record.ident);
        FixRecord found{};
        fixes.SelectContaining(ident.get());
        fixes.FindFix(ident.get(), &found);
        fixes.SelectContainingIndex(ident.get());
        // Cycles the list size through 1 to 6 (n = 7 gives 2), so that idents meet both short and
        // longer lists. The list is allocated at exactly that size, which makes one entry too many
        // a sanitizer report.
        const int max = 1 + n % 6;
        std::unique_ptr<int[]> list(new int[static_cast<std::size_t>(max)]);
        // The list starts uninitialised, so its first entry is read only after a successful find.
        if (fixes.FindIdent(ident.get(), list.get(), max))
            FUZZ_CHECK(list[0] >= 0 && list[0] < count, "a listed fix outside the table");

        const int start = CFixManager::GetLatitudeBandStart(record.latitude);
        const int end = CFixManager::GetLatitudeBandEnd(record.latitude);
        // Half a degree to each side, neither clamped nor wrapped: a fix at longitude 179.8 gives
        // an edge at 180.3.
        const LatLonBox box{record.latitude + 0.5, record.latitude - 0.5, record.longitude - 0.5,
                            record.longitude + 0.5};
        for (int i = start; i < end && i < start + kBandWalk; ++i)
            fixes.GetFixInBox(&box, i, &found);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = WriteScratch("fixes.dat", data, size);
    const char* text = reinterpret_cast<const char*>(data);
    const void* lineEnd = std::memchr(data, '\n', size);
    const std::size_t header = lineEnd ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - text) : size;
    // Only the first line decides: "A B\nC|D" goes to the space reader. Without a newline the
    // whole input counts as that line.
    const bool bars = std::memchr(data, '|', header) != nullptr;

    // The table is cleared and counted through static calls, not per manager, so each input must
    // empty it before loading its own fixes.
    CFixManager::ClearDataBase();
    auto fixes = std::make_unique<CFixManager>();
    // Both sizes come from the input's length, leaving every byte to the file: 150 bytes give 3
    // lines of 5, a 15-byte buffer.
    const int lines = 1 + static_cast<int>(size % 4);
    const int length = 1 + static_cast<int>(size % 73);
    auto comments = ExactBuffer(static_cast<std::size_t>(lines * length));
    FUZZ_CHECK(fixes->ReadFileComments(path.c_str(), comments.get(), lines, length) <= lines,
               "more comment lines than asked for");
    if (bars)
        fixes->ReadFixDataBase(path.c_str());
    else
        fixes->ReadSpaceSeparated(path.c_str());
    Lookups(*fixes);
    return 0;
}
