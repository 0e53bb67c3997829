#!/usr/bin/env bash
# Installs what is missing, builds, and starts the ticker with the sample messages.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "Tarvoni is a desktop program and needs a graphical session: no display was found." >&2
  echo "Start it from a desktop terminal, or set DISPLAY (for example DISPLAY=:0)." >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh build
cd examples
exec ../build/Tarvoni
