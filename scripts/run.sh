#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the program on its bundled settings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF
exec ./build/src/ostrel/ostrel "$@"
