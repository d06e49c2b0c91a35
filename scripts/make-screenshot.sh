#!/usr/bin/env bash
# Makes docs/screenshot.png from the real game: level 1 under a private Xvfb, the vehicle driven
# down to the boxes and turned toward one, the camera given time to close in behind it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

width=1280 height=720 # px of the picture
display_pipe=$(mktemp -u)
mkfifo "$display_pipe"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$display_pipe" &
xvfb=$!
export DISPLAY=":$(head -n 1 "$display_pipe")"
rm -f "$display_pipe"
(cd build/bin && exec ./crandel3d) &
game=$!
trap 'kill $game $xvfb 2>/dev/null || true' EXIT

# Holds a key long enough for one action (a move settles in 5 ticks, a turn in 9, 40 ms each).
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.5
}

sleep 3
press Up
press Up
press Left
sleep 20
mkdir -p docs
import -window root docs/screenshot.png
echo "wrote docs/screenshot.png"
