#!/usr/bin/env bash
# Makes docs/replay.webp from the real game: level 2's stored solution played offscreen through
# the game's own rules and drawing (as the screenshot and the benchmark draw), one frame every
# other tick, made into an animated WebP of at most 2 MB with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

max_bytes=$((2 * 1024 * 1024)) # the README's picture stays small
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
build/bin/crandel3d-animation "$frames" 2 levels/solutions/plansza2.keys
mkdir -p docs
# 8 cs a frame: two ticks of 40 ms, the game's own pace.
convert -delay 8 -loop 0 "$frames"/frame-*.ppm -quality 35 -define webp:method=4 docs/replay.webp
size=$(stat -c %s docs/replay.webp)
if [ "$size" -gt "$max_bytes" ]; then
  echo "docs/replay.webp is $size bytes, more than $max_bytes" >&2
  exit 1
fi
echo "wrote docs/replay.webp ($size bytes)"
