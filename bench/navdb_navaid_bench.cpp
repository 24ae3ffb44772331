// Full-capacity fix and navaid databases, generated into temp files: load
// times and the common lookups.
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "navdb/LatLonBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kVorCount = 10000;
constexpr int kNdbCount = CNavAidManager::TableSize - kVorCount;

// Idents made of letters only, distinct for every n.
std::string LetterIdent(int n, int length)
{
    std::string ident(static_cast<size_t>(length), 'A');
    for (int i = length - 1; i >= 0 && n > 0; --i) {
        ident[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return ident;
}

class BenchFiles {
public:
    BenchFiles()
    {
        folder_ = std::filesystem::temp_directory_path() / ("navdb_navaid_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        WriteFixes();
        WriteNavAids("pssvor.dat", kVorCount, 0, "%s %.4f %.4f %.2f ;VOR STATION %d\n", 108.0, 0.05);
        WriteNavAids("pssndb.dat", kNdbCount, kVorCount, "%s %.4f %.4f %.0f ;NDB STATION %d\n", 190.0, 1.0);
    }
    ~BenchFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string FixFile() const { return (folder_ / "fixes.dat").string(); }
    std::string Folder() const { return folder_.string(); }

private:
    // Descending latitude from 80 N to 80 S, longitudes spread round the world.
    static double Latitude(int i, int n) { return 80.0 - 160.0 * i / n; }
    static double Longitude(int i) { return -180.0 + static_cast<double>(i * 7919LL % 36000) / 100.0; }

    void WriteFixes()
    {
        FILE* f = std::fopen(FixFile().c_str(), "w");
        std::fprintf(f, "IDENT|LATITUDE|LONGITUDE\n");
        for (int i = 0; i < CFixManager::MaxFixes; ++i)
            std::fprintf(f, "%s|%.6f|%.6f\n", LetterIdent(i, 5).c_str(), Latitude(i, CFixManager::MaxFixes),
                         Longitude(i));
        std::fclose(f);
    }

    void WriteNavAids(const char* name, int count, int first, const char* format, double base, double step)
    {
        FILE* f = std::fopen((folder_ / name).string().c_str(), "w");
        std::fprintf(f, "Stations\n;AIRAC cycle:BENCH (generated)\n");
        for (int i = 0; i < count; ++i) {
            int n = first + i;
            // Scattered latitudes, so the sort has work to do.
            int slot = static_cast<int>(n * 7LL % CNavAidManager::TableSize);
            std::fprintf(f, format, LetterIdent(n, 3).c_str(), Latitude(slot, CNavAidManager::TableSize),
                         Longitude(n), base + step * (i % 200), n);
        }
        std::fclose(f);
    }

    std::filesystem::path folder_;
};

BenchFiles& Files()
{
    static BenchFiles files;
    return files;
}

void LoadFixes()
{
    CFixManager::ClearDataBase();
    CFixManager fixes;
    if (!fixes.ReadFixDataBase(Files().FixFile().c_str()))
        std::fprintf(stderr, "%s\n", fixes.GetErrorText());
}

void LoadNavAids(CNavAidManager& navaids)
{
    navaids.ClearDataBase();
    if (!navaids.ReadDataBase(Files().Folder().c_str()))
        std::fprintf(stderr, "%s\n", navaids.GetErrorText());
}

void BM_LoadFixesFullCapacity(benchmark::State& state)
{
    Files();
    for (auto _ : state)
        LoadFixes();
    state.counters["fixes"] = CFixManager::GetCount();
}
BENCHMARK(BM_LoadFixesFullCapacity)->Unit(benchmark::kMillisecond);

void BM_LoadNavAidsFullCapacity(benchmark::State& state)
{
    Files();
    auto navaids = std::make_unique<CNavAidManager>();
    for (auto _ : state)
        LoadNavAids(*navaids);
    state.counters["stations"] = CNavAidManager::GetLastIndex() + 1;
}
BENCHMARK(BM_LoadNavAidsFullCapacity)->Unit(benchmark::kMillisecond);

void BM_FixFindIdent(benchmark::State& state)
{
    LoadFixes();
    CFixManager fixes;
    std::string ident = LetterIdent(CFixManager::MaxFixes / 2, 5);
    int list[10];
    for (auto _ : state)
        benchmark::DoNotOptimize(fixes.FindIdent(ident.c_str(), list, 10));
}
BENCHMARK(BM_FixFindIdent)->Unit(benchmark::kMicrosecond);

void BM_NavAidFindIdent(benchmark::State& state)
{
    auto navaids = std::make_unique<CNavAidManager>();
    LoadNavAids(*navaids);
    std::string ident = LetterIdent(CNavAidManager::TableSize / 2, 3);
    int list[10];
    for (auto _ : state)
        benchmark::DoNotOptimize(navaids->FindIdent(ident.c_str(), list, 10));
}
BENCHMARK(BM_NavAidFindIdent)->Unit(benchmark::kMicrosecond);

// What the map does each frame: walk the band of the aircraft's latitude
// and box-test every station in it.
void BM_NavAidsInBox(benchmark::State& state)
{
    auto navaids = std::make_unique<CNavAidManager>();
    LoadNavAids(*navaids);
    const double lat = 44.0;
    LatLonBox box{lat + 3.0, lat - 3.0, -2.0, 8.0};
    NavAidRecord rec;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        int end = CNavAidManager::GetLatitudeBandEnd(lat);
        for (int n = CNavAidManager::GetLatitudeBandStart(lat); n <= end; ++n)
            found += navaids->GetVorInBox(&box, n, &rec) + navaids->GetNdbInBox(&box, n, &rec);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_NavAidsInBox)->Unit(benchmark::kMicrosecond);

void BM_FixesInBox(benchmark::State& state)
{
    LoadFixes();
    CFixManager fixes;
    const double lat = 44.0;
    LatLonBox box{lat + 3.0, lat - 3.0, -2.0, 8.0};
    FixRecord fix;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        int end = CFixManager::GetLatitudeBandEnd(lat);
        for (int n = CFixManager::GetLatitudeBandStart(lat); n < end; ++n)
            found += fixes.GetFixInBox(&box, n, &fix);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FixesInBox)->Unit(benchmark::kMicrosecond);

} // namespace
