#!/bin/sh
# simulate on every core: SESSIONS (default 1000) sessions with --jobs 1 and with --jobs CORES (default:
# the cores this process may use), on the release build; prints both times, their ratio and whether
# the two reports (stdout, CSV and JSON) are the same byte for byte. Exits 1 when they differ.
set -eu
cd "$(dirname "$0")/.."
SESSIONS="${1:-1000}"
CORES="${2:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longhaul >/dev/null
longhaul="build/release/src/app/longhaul"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
seconds() { # NAME JOBS: runs the sessions, prints the wall time in seconds
  start=$(date +%s.%N)
  "$longhaul" simulate --seed 1 --sessions "$SESSIONS" --jobs "$2" --csv "$out/$1.csv" --json "$out/$1.json" \
    >"$out/$1.txt"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.2f", $2 - $1}'
}
one=$(seconds one 1)
echo "--jobs 1: ${one} s"
many=$(seconds many "$CORES")
echo "--jobs ${CORES}: ${many} s"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$one $many" | awk '{printf "speed-up: %.2fx (the --jobs run takes %.3f of the time of --jobs 1)\n", $1 / $2, $2 / $1}'
same=yes
for f in txt csv json; do cmp -s "$out/one.$f" "$out/many.$f" || same=no; done
echo "reports identical: $same"
head -1 "$out/one.txt"
[ "$same" = yes ]
