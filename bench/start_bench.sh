#!/bin/bash
# Headless start to quit against its floor: `longhaul --headless --frames 1` and an sqlite3 process that
# opens a WAL database and commits one row, in turn, RUNS times each (default 21), on the release
# build. Prints the median wall and CPU time of each and the ratio of the medians; exits 1 when the
# game takes more than twice the floor's wall time. LONGHAUL=PROGRAM times another build instead.
set -eu
cd "$(dirname "$0")/.."
RUNS="${1:-21}"
longhaul="${LONGHAUL:-build/release/src/app/longhaul}"
if [ -z "${LONGHAUL:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target longhaul >/dev/null
fi
command -v sqlite3 >/dev/null || { echo "start_bench: no sqlite3 (scripts/setup-deps installs it)" >&2; exit 2; }
out="$(mktemp -d)"
TIMEFORMAT="%3U %3S"
trap 'rm -rf "$out"' EXIT
sqlite3 "$out/floor.db" "PRAGMA journal_mode=WAL; CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER);" >/dev/null
# A first run of each makes the store and warms the page cache; it is not counted.
"$longhaul" --headless --frames 1 --data-dir "$out/data" >/dev/null 2>&1
sqlite3 "$out/floor.db" "INSERT OR REPLACE INTO t VALUES('k', 0);"

# NAME COMMAND...: runs it once, appends "wall_us cpu_us" to $out/NAME. The wall time comes from
# $EPOCHREALTIME and the CPU time (user + system) from bash's own `time`, so no other process is timed.
measure() {
  local name="$1" start end cpu
  shift
  start=$EPOCHREALTIME
  { time "$@" >/dev/null 2>&1; } 2>"$out/cpu"
  end=$EPOCHREALTIME
  cpu=$(cat "$out/cpu")
  echo "${start/./} ${end/./} $cpu" | awk '{ print $2 - $1, ($3 + $4) * 1e6 }' >>"$out/$name"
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
