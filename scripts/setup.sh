#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# The X tools run the window tests and the end-to-end check without a screen.
# clang with its runtime libraries (libFuzzer and the sanitizers) builds the
# fuzz targets; llvm-14 brings the symbolizer for their reports.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libcairo2-dev fonts-liberation
          xvfb xauth xdotool x11-utils imagemagick
          clang libclang-rt-14-dev llvm-14)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
