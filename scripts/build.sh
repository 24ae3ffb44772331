#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds one tree with Ninja.
# JOBS sets the number of parallel compile jobs (default: every core).
set -euo pipefail
dir=$1; shift
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
