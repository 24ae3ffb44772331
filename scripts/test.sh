#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the whole test suite twice:
# a normal build outside the checkout (beside it, in <checkout>-build-test),
# and one under AddressSanitizer and UndefinedBehaviorSanitizer inside it
# (build-asan), so that both kinds of build folder stay covered; then the
# end-to-end check of the program in a window on a virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
build=$(pwd)-build-test

bash scripts/build.sh "$build"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The displays drawn side by side by the display manager's threads, under
# ThreadSanitizer (build-tsan): the manager's and the parallel paint's tests
# and the frame benchmark's frames.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j "$jobs" --target display_units_tests ostrel_bench
export TSAN_OPTIONS=halt_on_error=1
build-tsan/tests/display_units_tests --gtest_filter='ParallelDrawing.*:ManagerTest.*:CockpitPicture.*:IntruderStoreWiring.*:StandbyWiringTest.*:DataScreenInManagerTest.*'
# Both NDs draw a hold with its entry, traffic and terrain at once; a race
# there shows only in some runs, so this one runs again and again.
build-tsan/tests/display_units_tests --gtest_filter='ParallelDrawing.BothMapsDrawTheHoldWithItsEntryTrafficAndTerrainAtOnce' \
    --gtest_repeat=10 --gtest_brief=1
build-tsan/bench/ostrel_bench --benchmark_filter='BM_OstrelFrame/'
unset TSAN_OPTIONS

# Every fuzz target for 30 s on its corpus, side by side (clang, build-fuzz/).
bash scripts/fuzz.sh 30

# The screenshot stays in <checkout>-build-test/e2e/ for CI to keep.
timeout 120 bash tests/e2e/run_e2e.sh "$build"
