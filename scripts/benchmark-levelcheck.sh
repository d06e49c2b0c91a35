#!/usr/bin/env bash
# Runs the level checker over every level of a collection in the common box-pushing text format
# and prints how many it solved, how many push-optimally, and the median and slowest times.
#
#   scripts/benchmark-levelcheck.sh [--checker PROGRAM] [--max-seconds S] COLLECTION [-- CHECKER-OPTIONS]
#
# Each level is cut out into a file of its own and checked with --import; a level the game
# cannot express (too big for the board, player on a goal, open border, ...) is counted apart.
# One line a level: number, verdict, seconds, peak memory in MB. Paths are taken from the
# caller's folder. Without --checker the checker is built first; status 2 when it cannot be.
set -euo pipefail

checker=
maxSeconds=10
collection=
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
  --checker) checker=$2; shift 2 ;;
  --max-seconds) maxSeconds=$2; shift 2 ;;
  --) shift; extra=("$@"); break ;;
  -*) echo "unknown option $1" >&2; exit 2 ;;
  *) collection=$1; shift ;;
  esac
done
if [ -z "$collection" ] || [ ! -r "$collection" ]; then
  echo "usage: $0 [--checker PROGRAM] [--max-seconds S] COLLECTION [-- CHECKER-OPTIONS]" >&2
  exit 2
fi
collection=$(realpath "$collection")
if [ -n "$checker" ]; then
  [ -x "$checker" ] || { echo "$0: the checker $checker is not an executable program" >&2; exit 2; }
  checker=$(realpath "$checker")
fi
cd "$(dirname "$0")/.."
if [ -z "$checker" ]; then
  checker=$PWD/build/bin/crandel3d-levelcheck
  [ -x "$checker" ] || scripts/build.sh >/dev/null || { echo "$0: the checker could not be built" >&2; exit 2; }
  [ -x "$checker" ] || { echo "$0: the build made no checker at $checker" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A level line holds a wall and only level characters, as the checker's importer reads them.
awk -v dir="$work" '
  function isLevelLine(line) { return line ~ /#/ && line ~ /^[#@+$*._ \t-]+$/ }
  { sub(/\r$/, "") }
  isLevelLine($0) { if (!inLevel) { ++count; inLevel = 1 }
                    print > sprintf("%s/level-%03d.xsb", dir, count); next }
  inLevel { close(sprintf("%s/level-%03d.xsb", dir, count)); inLevel = 0 }
' "$collection"

results="$work/results"
: >"$results"
for level in "$work"/level-*.xsb; do
  number=$(basename "$level" .xsb)
  number=$((10#${number#level-}))
  /usr/bin/time -f "%e %M" -o "$work/time" "$checker" --import --max-seconds "$maxSeconds" "${extra[@]}" \
    "$level" >"$work/out" 2>"$work/err" || true
  read -r seconds kilobytes < <(tail -n 1 "$work/time") || { seconds=0; kilobytes=0; }
  if ! grep -q " cells from " "$work/out" || grep -q "error: .*open border" "$work/err"; then
    verdict=inexpressible
  elif grep -q "solved: .*(push-optimal)" "$work/out"; then
    verdict=push-optimal
  elif grep -q "solved: " "$work/out"; then
    verdict=solved
  elif grep -q "error: unsolvable" "$work/err"; then
    verdict=unsolvable
  else
    verdict=unknown
  fi
  printf "%4d %-14s %7.2f s %7.1f MB\n" "$number" "$verdict" "$seconds" "$((kilobytes / 1024)).$(((kilobytes % 1024) * 10 / 1024))"
  echo "$number $verdict $seconds $kilobytes" >>"$results"
done

awk -v bound="$maxSeconds" '
  $2 == "inexpressible" { ++apart; next }
  { ++checked
    if ($2 == "push-optimal" || $2 == "solved") ++solved
    if ($2 == "push-optimal") ++optimal
    if ($2 == "unsolvable") ++unsolvable
    if ($3 + 0 > slowest + 0 || slowestLevel == "") { slowest = $3; slowestLevel = $1; slowestKb = $4 } }
  END {
    printf "levels: %d checked, %d counted apart (the game cannot express them)\n", checked, apart
    printf "solved: %d (%d push-optimal, %d not proven optimal); unsolvable: %d; unknown: %d\n",
           solved, optimal, solved - optimal, unsolvable, checked - solved - unsolvable
    printf "time per level at a %s s bound: median %.2f s, slowest %.2f s (level %s, peak memory %.1f MB)\n",
           bound, median, slowest, slowestLevel, slowestKb / 1024
  }
' median="$(awk '$2 != "inexpressible" { print $3 }' "$results" | sort -n |
            awk '{ t[NR] = $1 } END { print NR == 0 ? 0 : (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) }')" \
  "$results"
