#!/usr/bin/env bash
# Compiles the Qt layers (platform/, ui/, app/) for Windows without building them: mingw-w64
# against Debian's Qt 6 headers, syntax only, with <windows.h> seen first as on Windows, so that
# no POSIX-only call and no name that collides with a Windows macro creeps back in.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=/usr/include/x86_64-linux-gnu/qt6
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -DWIN32 -D_WIN32 -DNOMINMAX
  -include windows.h -I. -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui"
  -isystem "$qt/QtWidgets")
# The Unix, X11 and Wayland halves of a platform split are not part of a Windows build.
mapfile -t sources < <(ls platform/*.cpp ui/*.cpp app/*.cpp | grep -v -e Unix.cpp -e X11.cpp -e Wayland)
printf '%s\n' "${sources[@]}" | xargs -P2 -I{} x86_64-w64-mingw32-g++-posix "${flags[@]}" {}
echo "Windows compile check: ${#sources[@]} files of platform/, ui/ and app/ passed"
