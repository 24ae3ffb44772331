#include "foundation/QN_ErrorReport.h"
#include "foundation/TextFunctions.h"

#include <benchmark/benchmark.h>

static void BM_SafeFormat(benchmark::State& state)
{
    char buf[64];
    int i = 0;
    for (auto _ : state) {
        SafeFormat(buf, sizeof buf, "%03d %s %.2f", i++, "FL350", 0.78);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_SafeFormat);

static void BM_ErrorReportOnce(benchmark::State& state)
{
    QN_ErrorReport report;
    int key = 0;
    for (auto _ : state) {
        report.SetErrorOnce("CBench::Run", "Repeating error", key++ % 60);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_ErrorReportOnce);
