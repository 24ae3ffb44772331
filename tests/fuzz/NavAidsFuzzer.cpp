// The VOR and NDB station files: the input up to its first form feed is the
// VOR file, the rest the NDB file. Both are read as the program reads them
// (from one folder, then sorted into the table), then looked up by ident,
// by index and band by band; the single-file form and the comment reader
// get the same files.
#include "FuzzSupport.h"

#include "navdb/CNavAidManager.h"
#include "navdb/LatLonBox.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kLookedUp = 16;
constexpr int kBandWalk = 400;

void Lookups(CNavAidManager& navaids)
{
    const int last = CNavAidManager::GetLastIndex();
    FUZZ_CHECK(last >= 0 && last < CNavAidManager::TableSize, "a last index outside the table");
    FUZZ_CHECK(std::strlen(CNavAidManager::GetAiracCycle()) < CNavAidManager::AiracSize, "an unterminated cycle");
    for (int n = 0; n <= last && n < kLookedUp; ++n) {
        NavAidRecord record{};
        if (!navaids.GetNavAid(n, &record))
            break;
        FUZZ_CHECK(CNavAidManager::GetRecord(n) != nullptr, "a listed station without a record");
        const auto ident = ExactText(std::string_view(record.ident, strnlen(record.ident, sizeof record.ident)));
        const int max = 1 + n % 5;
        std::unique_ptr<int[]> list(new int[static_cast<std::size_t>(max)]);
        navaids.FindIdent(ident.get(), list.get(), max);
        navaids.FindIdentList(ident.get(), list.get(), max);
        navaids.FindIdentFour(ident.get());
        navaids.HasIdent(ident.get());

        const int start = CNavAidManager::GetLatitudeBandStart(record.latitude);
        const int end = CNavAidManager::GetLatitudeBandEnd(record.latitude);
        const LatLonBox box{record.latitude + 1.0, record.latitude - 1.0, record.longitude - 1.0,
                            record.longitude + 1.0};
        NavAidRecord found{};
        for (int i = start; i <= end && i < start + kBandWalk; ++i) {
            navaids.GetVorInBox(&box, i, &found);
            navaids.GetNdbInBox(&box, i, &found);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\f');
    const std::string_view vor = text.substr(0, cut);
    const std::string_view ndb = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    const std::string vorPath = WriteScratch("pssvor.dat", vor);
    const std::string ndbPath = WriteScratch("pssndb.dat", ndb);

    auto navaids = std::make_unique<CNavAidManager>();
    navaids->ClearDataBase();
    const int lines = 1 + static_cast<int>(size % 6);
    const int length = 1 + static_cast<int>(size % 67);
    auto comments = ExactBuffer(static_cast<std::size_t>(lines * length));
    FUZZ_CHECK(navaids->ReadFileComments(vorPath.c_str(), comments.get(), lines, length) <= lines,
               "more comment lines than asked for");
    navaids->ReadDataBase(ScratchFolder().c_str());
    Lookups(*navaids);

    navaids->ClearDataBase();
    navaids->ReadDataBase(ndbPath.c_str(), CNavAidManager::TypeNdb);
    navaids->ReadDataBase(vorPath.c_str(), CNavAidManager::TypeVor);
    navaids->ReadDataBase(ndbPath.c_str(), CNavAidManager::TypeNdb);
    const std::size_t staged = 1 + size % 500;
    auto copy = ExactBuffer(staged);
    navaids->CopyStaging(copy.get(), static_cast<int>(staged));
    navaids->ClearDataBase();
    return 0;
}
