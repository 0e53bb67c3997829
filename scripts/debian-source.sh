#!/usr/bin/env bash
# Sourced by the scripts that need a Debian source package: debian_source SPEC FOLDER downloads the
# package SPEC (a name, or name=version) into FOLDER through deb-src twins of the machine's own
# deb entries, in a private apt configuration that leaves the system's lists alone.
debian_source() {
  local spec=$1 folder=$2 apt_folder
  apt_folder=$(mktemp -d)
  mkdir -p "$apt_folder/sources" "$apt_folder/lists/partial" "$folder"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -e $file ]] && sed 's/^Types: deb$/Types: deb-src/' "$file" >"$apt_folder/sources/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $file ]] && sed -n 's/^deb /deb-src /p' "$file" >"$apt_folder/sources/$(basename "$file").list"
  done
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_folder/sources" -o "Dir::State::Lists=$apt_folder/lists")
  local status=0
  { "${apt[@]}" update >&2 && (cd "$folder" && "${apt[@]}" source --download-only "$spec" >&2); } ||
    status=$?
  rm -rf "$apt_folder"
  return "$status"
}
