#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (mingw-w64) from Debian's qtbase source, with the patches
# of scripts/windows-qt-patches, and prints the folder it is installed in. Debian's own Linux Qt
# of the same version provides the host tools (moc, rcc, uic).
#
# The first run downloads the source package (about 46 MB, through the machine's own Debian
# source entries) and builds for about 17 minutes on two cores. The result is kept in the user's
# cache folder under a key made of the source tarball, the patches, the configure line, the
# toolchain file and the compiler's version, so later runs print the folder at once.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-source.sh
project=$PWD
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvoni
compiler=x86_64-w64-mingw32-g++-posix

log() { echo "windows-qt: $*" >&2; }

host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
source_version=${host_qt_version%+b[0-9]*}
upstream_version=${source_version%%+*}
tarball=$cache/sources/qt6-base_${source_version%-*}.orig.tar.xz

configure_options=(
  -static -release -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-testlib
  -no-feature-concurrent -no-feature-xml
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)

# Debian's source package of the installed Linux Qt.
fetch_source() {
  local work
  work=$(mktemp -d)
  mkdir -p "$(dirname "$tarball")"
  log "downloading Debian's source of qt6-base $source_version"
  debian_source "qt6-base=$source_version" "$work"
  mv "$work"/qt6-base_*.orig.tar.xz "$tarball"
  rm -rf "$work"
}

[[ -f $tarball ]] || fetch_source

key=$( {
  sha256sum "$tarball" | cut -d' ' -f1
  cat scripts/windows-qt-patches/*.patch cmake/mingw-w64.cmake
  printf '%s\n' "${configure_options[@]}" "$host_qt_version"
  "$compiler" --version | head -n1
} | sha256sum | cut -c1-16)
prefix=$cache/windows-qt-$upstream_version-$key

# A build that stopped half-way goes on where it stopped when the script runs again.
build_qt() {
  local work=$cache/build-$upstream_version-$key
  log "building a static Qt $upstream_version for Windows into $prefix (about 17 minutes)"
  if [[ ! -f $work/build/build.ninja ]]; then
    rm -rf "$work"
    mkdir -p "$work/build"
    tar -xJf "$tarball" -C "$work"
    for patch in scripts/windows-qt-patches/*.patch; do
      patch -d "$work"/qtbase-everywhere-src-* -p1 --quiet <"$patch"
    done
    (cd "$work/build" && "$(echo "$work"/qtbase-everywhere-src-*)/configure" -prefix "$prefix" \
      "${configure_options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
      { tail -n 40 "$work/configure.log" >&2; rm -rf "$work"; exit 1; }
  fi
  cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
  rm -rf "$work/stage"
  DESTDIR=$work/stage cmake --install "$work/build" >/dev/null
  # A finished Qt appears under its key in one step, so an interrupted build is never taken.
  mv "$work/stage$prefix" "$prefix"
  rm -rf "$work"
}

[[ -f $prefix/lib/cmake/Qt6/Qt6Config.cmake ]] || build_qt
echo "$prefix"
