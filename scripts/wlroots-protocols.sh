#!/usr/bin/env bash
# Prints the folder that holds the Wayland protocols of wlroots that the ticker's layer surface
# speaks (wlr-layer-shell, wlr-foreign-toplevel-management) and those of the mouse and keyboard
# that its window tests plug in (wlr-virtual-pointer, virtual-keyboard). They are in no Debian
# binary package, so the first run takes them from Debian's source package of wlroots 0.15.1
# (scripts/debian-source.sh) and keeps them in the user's cache folder.
set -euo pipefail
source "$(dirname "$0")/debian-source.sh"
version=0.15.1
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvoni
folder=$cache/wlroots-$version-protocol
wanted=(wlr-layer-shell-unstable-v1.xml wlr-foreign-toplevel-management-unstable-v1.xml
  wlr-virtual-pointer-unstable-v1.xml virtual-keyboard-unstable-v1.xml)

log() { echo "wlroots-protocols: $*" >&2; }

have_all() {
  local file
  for file in "${wanted[@]}"; do [[ -f $folder/$file ]] || return 1; done
}

fetch() {
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  log "downloading Debian's source of wlroots $version"
  debian_source wlroots "$work"
  local tarball
  tarball=$(ls "$work"/wlroots_"$version".orig.tar.*) ||
    { log "Debian's wlroots source is not $version"; exit 1; }
  mkdir -p "$work/tree" "$folder.part"
  tar -xf "$tarball" -C "$work/tree"
  for file in "${wanted[@]}"; do
    cp "$work"/tree/*/protocol/"$file" "$folder.part/"
  done
  rm -rf "$folder"
  mv "$folder.part" "$folder"
}

have_all || fetch
echo "$folder"
