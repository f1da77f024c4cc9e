#!/bin/sh
# Runs a window test program on a virtual X server (1280x720, 24-bit, Mesa's software renderer) when
# xvfb-run is installed; without it the program runs as it is and its window tests skip, saying why.
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
exec "$@"
