#!/bin/sh
# The window's frame times natively and in a browser, side by side: the game's own frame timer (the
# work of a frame, from taking its events to the swap) over 600 frames of the menu and 600 of a drive at
# 1280x720 and one quality, natively under Xvfb (Mesa's software renderer; bench/window/frames.scenario)
# and in headless Chromium on SwiftShader (bench/web/frames.py). In the browser a frame's time waits
# for the browser's drawing of it, as a native swap on a software renderer does; the browser's lines
# also give the game's work alone and the time between animation frames, and the last column the same wait
# after an empty frame of the same canvas: the browser's own cost of a frame.
#   bench/web_frames.sh [QUALITY]    low, medium (the default) or high
# Builds the release preset and the browser build (scripts/build-web) first.
set -eu
cd "$(dirname "$0")/.."
quality=${1:-medium}
case $quality in low | medium | high) ;; *) echo "web_frames: quality must be low, medium or high" >&2; exit 2 ;; esac
scripts/setup-deps
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longhaul >/dev/null
scripts/build-web >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "web_frames: native window, quality $quality"
set -- build/release/src/app/longhaul --window 1280x720 --data-dir "$out/data" --quality "$quality" \
  --script bench/window/frames.scenario
if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi >"$out/native"
# The scenario reports each screen twice: its warm-up, then the 600 timed frames.
grep '^frame report:' "$out/native" | sed -n '2s/^/menu native: /p;4s/^/drive native: /p' >"$out/native.times"

echo "web_frames: headless Chromium, quality $quality"
/usr/bin/python3 bench/web/frames.py build/web/web/page "$quality" >"$out/web"

# "p95 N ms" of a report line.
p95() { sed -n 's/.*p95 \([0-9.]*\) ms.*/\1/p'; }
cat "$out/native.times" "$out/web"
echo
empty=$(grep "^empty waited:" "$out/web" | p95)
printf '%-6s %18s %18s %7s %18s %14s %20s\n' "" "native p95 (ms)" "browser p95 (ms)" "ratio" "browser work only" \
  "browser rAF" "browser empty frame"
for screen in menu drive; do
  native=$(grep "^$screen native:" "$out/native.times" | p95)
  waited=$(grep "^$screen waited:" "$out/web" | p95)
  issued=$(grep "^$screen issued:" "$out/web" | p95)
  raf=$(grep "^$screen rAF:" "$out/web" | head -1 | p95)
  ratio=$(awk -v a="$waited" -v b="$native" 'BEGIN { printf "%.2f", a / b }')
  printf '%-6s %18s %18s %7s %18s %14s %20s\n' "$screen" "$native" "$waited" "${ratio}x" "$issued" "$raf" "$empty"
done
