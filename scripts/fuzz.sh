#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for the given number of
# seconds (default 30), starting from the seed corpus. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DTARVONI_FUZZ=ON >/dev/null
for pair in MessageSplitterFuzz:messages StrToIntFuzz:integers; do
  target=${pair%%:*}
  corpus=$(mktemp -d)
  cp tests/fuzz/corpus/"${pair##*:}"/* "$corpus"/
  log=$(mktemp)
  if ! build-fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix=build-fuzz/ "$corpus" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: $target found a fault (input saved under build-fuzz/)" >&2
    exit 1
  fi
  echo "fuzz: $target: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) runs in ${seconds} s, no finding"
  rm -rf "$corpus" "$log"
done
