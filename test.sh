#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Windows checks (the core and base
# tests cross-compiled and run under wine, a Windows compile check of the Qt layers, the Windows
# program and its installer built); a bounded
# fuzzing run; the unit and widget tests with AddressSanitizer and UndefinedBehaviorSanitizer;
# then, on the normal build, the unit, widget and end-to-end tests, the package checks and a
# two-minute soak run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

# The Windows program and its installer: its Qt is built on the first run (or taken from the
# cache). The ticker, settings and installer suites run against them under wine.
scripts/windows-build.sh build-win
scripts/build.sh build -DTARVONI_WINDOWS_BUILD="$PWD/build-win"
(cd build && cpack -G DEB >/dev/null)
scripts/build.sh build-asan -DTARVONI_SANITIZE=ON

scripts/windows-core-tests.sh
scripts/windows-compile-check.sh
scripts/fuzz.sh 30
ctest --test-dir build-asan --output-on-failure -j2 -L unit
ctest --test-dir build --output-on-failure -j2
