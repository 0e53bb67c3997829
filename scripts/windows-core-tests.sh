#!/usr/bin/env bash
# Cross-compiles the core and base tests for Windows with mingw-w64 into build-windows/ and runs
# them under wine in a throw-away wine prefix; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build-windows
cmake -S . -B "$folder" -DTARVONI_CORE_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
  --no-warn-unused-cli >/dev/null
cmake --build "$folder" -j2 >/dev/null

WINEPREFIX=$(mktemp -d)
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# No display, no Mono or Gecko prompts, no debug chatter: a console program in a bare prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
ctest --test-dir "$folder" --output-on-failure
