#!/usr/bin/env bash
# Set-up, build and run every test. Further CMake options come from KERFA_CMAKE_ARGS
# (e.g. KERFA_CMAKE_ARGS="-DKERFA_WERROR=ON", as the continuous build sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Compiler cache entries hold paths relative to the checkout, so every clone shares them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The options are split as the shell splits words, quotes kept: -DKERFA_TEST_TMPDIR="/mnt/Meine Platte"
# stays one option (xargs only splits, it runs nothing of the text).
extra_args=()
if [ -n "${KERFA_CMAKE_ARGS:-}" ]; then
  mapfile -d '' -t extra_args < <(printf '%s' "$KERFA_CMAKE_ARGS" | xargs printf '%s\0')
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_args[@]}"
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
