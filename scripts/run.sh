#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the program on its bundled settings
# (data/Ostrel.ini, read from the program's working folder).
set -euo pipefail
cd "$(dirname "$0")/.."
# Before the set-up and the build: without a display neither is of use now.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'MSG'
Ostrel shows its cockpit in a window, and there is no display here (DISPLAY is not set).
Run it on a desktop session, or on a virtual screen with:
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run.sh
MSG
  exit 2
fi
bash scripts/setup.sh
bash scripts/build.sh build -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF
cd data
exec ../build/bin/ostrel "$@"
