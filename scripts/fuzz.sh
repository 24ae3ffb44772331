#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the fuzz targets with clang and
# libFuzzer in build-fuzz/ and runs each (all of them when none is named)
# for SECONDS (30 by default), side by side, from its seeds in
# tests/fuzz/corpus/. What the runs learn stays in build-fuzz/fuzz-corpus/
# for the next run. Every finding is saved into tests/fuzz/regressions/<target>/
# (where CTest replays it in every build) and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-30}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang++ (bash scripts/setup.sh installs it)" >&2
  exit 2
fi

build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DOSTREL_FUZZ=ON -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/fuzz_*; do
    targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && ! command -v llvm-symbolizer >/dev/null &&
   [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

# Inputs past libFuzzer's usual 4 kB reach what needs long lines (the
# settings reader's 5,120-character line) or larger pictures.
extra_options() {
  case $1 in
    settings) echo "-dict=$root/tests/fuzz/settings.dict -max_len=8192" ;;
    bmp|cockpit_control) echo "-max_len=16384" ;;
  esac
}

logs=$build/fuzz-logs
rm -rf "$logs" "$build/fuzz-findings"
mkdir -p "$logs"
pids=()
for target in "${targets[@]}"; do
  program=$build/tests/fuzz/fuzz_$target
  [ -x "$program" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
  findings=$build/fuzz-findings/$target
  mkdir -p "$build/fuzz-corpus/$target" "$findings"
  # shellcheck disable=SC2046
  timeout $((seconds + 300)) "$program" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" $(extra_options "$target") \
    "$build/fuzz-corpus/$target" "$root/tests/fuzz/corpus/$target" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  log=$logs/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  features=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  rate=$(grep -o 'exec/s: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  saved=()
  for finding in "$build/fuzz-findings/$target"/*; do
    [ -f "$finding" ] || continue
    mkdir -p "tests/fuzz/regressions/$target"
    cp -n "$finding" "tests/fuzz/regressions/$target/"
    saved+=("tests/fuzz/regressions/$target/$(basename "$finding")")
  done
  printf '%-16s runs %-9s exec/s %-6s cov %-6s ft %-6s' "$target" "${runs:-?}" "${rate:-?}" "${cov:-?}" \
    "${features:-?}"
  if [ "$status" -ne 0 ] || [ ${#saved[@]} -gt 0 ]; then
    failed=1
    echo " FAILED (exit $status), log $log"
    grep -E 'ERROR:|runtime error:|fuzz check failed|SUMMARY:' "$log" | head -5 | sed 's/^/    /'
    for file in "${saved[@]}"; do echo "    saved $file"; done
  else
    echo " clean"
  fi
done

# A run that stopped at a finding leaves its scratch folder (and the dialog
# target its shared blocks) behind; their process ids are in the names.
for leftover in "${TMPDIR:-/tmp}"/ostrel_fuzz_* "${TMPDIR:-/tmp}"/dlg*_fuzz /dev/shm/dlg*_fuzz_*; do
  [ -e "$leftover" ] || continue
  pid=$(basename "$leftover" | sed -E 's/^(ostrel_fuzz_|dlg)([0-9]+).*/\2/')
  kill -0 "$pid" 2>/dev/null || rm -rf "$leftover"
done
exit $failed
