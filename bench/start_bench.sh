#!/bin/bash
# Headless start to quit against its floor: `longhaul --headless --frames 1` and an sqlite3 process that
# opens a WAL database and commits one row, in turn, RUNS times each (default 21), on the release
# build. Prints the median wall and CPU time of each and the ratio of the medians; exits 1 when the
# game takes more than twice the floor's wall time.
set -eu
cd "$(dirname "$0")/.."
RUNS="${1:-21}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longhaul >/dev/null
longhaul="build/release/src/app/longhaul"
command -v sqlite3 >/dev/null || { echo "start_bench: no sqlite3 (scripts/setup-deps installs it)" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
sqlite3 "$out/floor.db" "PRAGMA journal_mode=WAL; CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER);" >/dev/null
# A first run of each makes the store and warms the page cache; it is not counted.
"$longhaul" --headless --frames 1 --data-dir "$out/data" >/dev/null 2>&1
sqlite3 "$out/floor.db" "INSERT OR REPLACE INTO t VALUES('k', 0);"

# The children's user+system seconds so far (bash's `times`, second line), as microseconds.
childCpu() {
  local line
  line=$( (times) | tail -1)
  echo "$line" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); n += p[1] * 60 + p[2] } printf "%d", n * 1e6 }'
}
# NAME COMMAND...: runs it once, appends "wall_us cpu_us" to $out/NAME.
measure() {
  local name="$1" before_cpu after_cpu start end
  shift
  before_cpu=$(childCpu)
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  after_cpu=$(childCpu)
  echo "${start/./} ${end/./} $before_cpu $after_cpu" | awk '{ print $2 - $1, $4 - $3 }' >>"$out/$name"
}
median() { # FILE COLUMN: the median of that column, in milliseconds
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for i in $(seq "$RUNS"); do
  measure game "$longhaul" --headless --frames 1 --data-dir "$out/data"
  measure floor sqlite3 "$out/floor.db" "INSERT OR REPLACE INTO t VALUES('k', $i);"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
game_wall=$(median "$out/game" 1)
floor_wall=$(median "$out/floor" 1)
echo "headless start to quit (--headless --frames 1): median ${game_wall} ms wall, $(median "$out/game" 2) ms CPU ($RUNS runs)"
echo "floor (sqlite3: open a WAL database, commit one row): median ${floor_wall} ms wall, $(median "$out/floor" 2) ms CPU"
echo "$game_wall $floor_wall" | awk '{ r = $1 / $2; printf "ratio: %.2fx (goal: at most 2x)\n", r; exit (r <= 2 ? 0 : 1) }'
