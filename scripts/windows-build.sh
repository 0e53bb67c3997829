#!/usr/bin/env bash
# Cross-builds the Windows program into build-win/ (or the folder given): Tarvoni.exe linked with
# the static Qt of scripts/windows-qt.sh, its install tree in build-win/install and the installer
# build-win/Tarvoni-<version>-setup.exe, with the end-to-end tests' helpers beside them and the
# minimal ticker of bench/startup-idle --wine in build-win/bench.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-win}
qt=$(scripts/windows-qt.sh)
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_FIND_ROOT_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTARVONI_QT_TRANSLATIONS=/usr/share/qt6/translations >/dev/null
cmake --build "$folder" -j"$(nproc)" --target Tarvoni show_command_launcher window_menu_probe \
  minimal_ticker
rm -rf "$folder/install"
cmake --install "$folder" --prefix "$folder/install" --strip >/dev/null
(cd "$folder" && cpack -G NSIS >/dev/null)
echo "Windows program: $folder/install/Tarvoni.exe, installer: $(ls "$folder"/Tarvoni-*-setup.exe)"
