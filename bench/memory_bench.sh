#!/bin/bash
# Headless resident memory after a minute of menu and a minute of drive (bench/memory/menu_and_drive
# .scenario at 60 frames a second, paced to the wall clock: about two minutes and ten seconds), on the
# release build. Reads /proc/PID/status every 0.2 s while the game runs and prints the last VmRSS seen
# (in the drive's last fifth of a second) and the peak, VmHWM; exits 1 when the peak passes 20 MB.
# Counted frames would end the run in a tenth of a second, too soon to read it at the end.
# LONGHAUL=PROGRAM measures another build.
set -eu
cd "$(dirname "$0")/.."
longhaul="${LONGHAUL:-build/release/src/app/longhaul}"
if [ -z "${LONGHAUL:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target longhaul >/dev/null
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
"$longhaul" --headless --script bench/memory/menu_and_drive.scenario --data-dir "$out/data" --realtime >"$out/log" 2>&1 &
pid=$!
rss="" hwm="" samples=0
while [ -r "/proc/$pid/status" ]; do
  now_rss="" now_hwm=""
  while read -r key value _; do
    case "$key" in
      VmRSS:) now_rss=$value ;;
      VmHWM:) now_hwm=$value ;;
    esac
  done <"/proc/$pid/status" 2>/dev/null || break
  # A process that has exited but not been waited for shows no memory lines.
  [ -n "$now_rss" ] || break
  rss=$now_rss hwm=$now_hwm samples=$((samples + 1))
  sleep 0.2
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || ! grep -q "scenario passed" "$out/log"; then
  echo "memory_bench: the scenario did not pass (exit $status):" >&2
  cat "$out/log" >&2
  exit 2
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$rss $hwm $samples" | awk '{ printf "headless resident memory, a minute of menu and a minute of drive: VmRSS %.1f MB at the last of %d samples, peak VmHWM %.1f MB (goal: at most 20 MB)\n", $1 / 1024, $3, $2 / 1024; exit ($2 <= 20 * 1024 ? 0 : 1) }'
