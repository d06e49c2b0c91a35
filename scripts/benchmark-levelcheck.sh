#!/usr/bin/env bash
# Runs the level checker over collections in the common box-pushing text format and prints, for
# each, how many levels it solved, how many push-optimally and how many stayed unknown, the median
# and slowest time of a level and the checker's peak memory.
#
#   scripts/benchmark-levelcheck.sh [--checker PROGRAM] [--max-seconds S] [--pack N]
#                                   COLLECTION... [-- CHECKER-OPTIONS]
#
# The checker reads each collection itself: --list counts its packs, then --import --pack K
# checks each pack (or pack N alone), every level within S seconds (default 10), under
# /usr/bin/time. A line a level as it is settled (number, verdict, seconds), then a table with a
# row a collection. Paths are taken from the caller's folder. Without --checker the checker is
# built first. Status 2 when there is no checker or it refuses its command line.
set -euo pipefail

checker=
maxSeconds=10
onlyPack=
collections=()
extra=()
usage() {
  echo "usage: $0 [--checker PROGRAM] [--max-seconds S] [--pack N] COLLECTION... [-- CHECKER-OPTIONS]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
  --checker | --max-seconds | --pack) [ $# -ge 2 ] || usage ;;&
  --checker) checker=$2; shift 2 ;;
  --max-seconds) maxSeconds=$2; shift 2 ;;
  --pack) onlyPack=$2; shift 2 ;;
  --) shift; extra=("$@"); break ;;
  -*) echo "$0: unknown option $1" >&2; usage ;;
  *) collections+=("$1"); shift ;;
  esac
done
[ ${#collections[@]} -gt 0 ] || usage
for i in "${!collections[@]}"; do
  [ -r "${collections[$i]}" ] || { echo "$0: cannot read ${collections[$i]}" >&2; exit 2; }
  collections[i]=$(realpath "${collections[$i]}")
done
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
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

# Runs the checker; a refused command line ends the benchmark.
runChecker() {
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -ne 2 ] || { echo "$0: the checker refused its command line: $(head -n 1 "$work/err")" >&2; exit 2; }
}

# The checker's lines on stdin, "FILE: level N ["TITLE"]: OUTCOME" and the pack's tally, as
# "N VERDICT SECONDS" a level and "skipped COUNT" a pack.
readResults() {
  awk -v prefix="$1: " '
    index($0, prefix) != 1 { next }
    { rest = substr($0, length(prefix) + 1) }
    rest ~ /^pack [0-9]+: [0-9]+ levels? checked: / {
      match(rest, /; [0-9]+ skipped/)
      print "skipped", substr(rest, RSTART + 2, RLENGTH - 10) + 0
      next
    }
    rest !~ /^level / { next }
    { number = substr(rest, 7) + 0 }
    match(rest, /: (solved in|unsolvable in|unknown after) [0-9.]+ s/) {
      split(substr(rest, RSTART + 2, RLENGTH - 2), word, " ")
      verdict = word[1]
      if (verdict == "solved") verdict = rest ~ /pushes \(push-optimal\)/ ? "push-optimal" : "solved"
      print number, verdict, word[3]
      next
    }
    /: unknown \(not tried/ { print number, "not-tried", "-" }
  '
}

# The table's row of a collection from its results and the peak memory in kB.
tableRow() {
  awk -v name="$1" -v peak="$2" '
    $1 == "skipped" { skipped += $2; next }
    { ++levels }
    $2 == "push-optimal" { ++optimal }
    $2 == "push-optimal" || $2 == "solved" { ++solved }
    $2 == "unsolvable" { ++unsolvable }
    $3 != "-" { t[++tried] = $3 + 0; if (slowestLevel == "" || $3 + 0 > slowest) { slowest = $3 + 0; slowestLevel = $1 } }
    END {
      for (i = 2; i <= tried; ++i)
        for (j = i; j > 1 && t[j - 1] > t[j]; --j) { x = t[j]; t[j] = t[j - 1]; t[j - 1] = x }
      median = tried == 0 ? 0 : (tried % 2 ? t[(tried + 1) / 2] : (t[tried / 2] + t[tried / 2 + 1]) / 2)
      printf "%-20s %6d %6d %12d %7d %10d %7d %8.2f s %8.2f s %-11s %7.1f MB\n", name, levels, solved, optimal,
             levels - solved - unsolvable, unsolvable, skipped, median, slowest,
             slowestLevel == "" ? "" : "(level " slowestLevel ")", peak / 1024
    }
  '
}

table="$work/table"
: >"$table"
for collection in "${collections[@]}"; do
  name=$(basename "$collection")
  runChecker "$checker" --list "$collection"
  packs=$(sed -n 's/^[0-9]* levels\{0,1\} the game can play, in \([0-9]*\) packs\{0,1\}$/\1/p' "$work/out")
  packs=${packs:-0}
  first=${onlyPack:-1}
  last=${onlyPack:-$packs}
  echo "$name: packs: $packs; checking pack $first to $last, each level within $maxSeconds s"
  : >"$work/results"
  peakKb=0
  for ((pack = first; pack <= last; ++pack)); do
    runChecker /usr/bin/time -f "%M" -o "$work/time" "$checker" --import --pack "$pack" \
      --max-seconds "$maxSeconds" "${extra[@]}" -- "$collection"
    # time puts a line on a non-zero status before its figure.
    kilobytes=$(tail -n 1 "$work/time")
    [ "$kilobytes" -le "$peakKb" ] || peakKb=$kilobytes
    readResults "$collection" <"$work/out" | tee -a "$work/results" |
      awk '$1 != "skipped" { printf "%6d %-14s %8s s\n", $1, $2, $3 }'
  done
  tableRow "$name" "$peakKb" <"$work/results" >>"$table"
done
echo
printf "%-20s %6s %6s %12s %7s %10s %7s %10s %10s %-11s %10s\n" collection levels solved push-optimal unknown \
  unsolvable skipped median slowest "" "peak"
cat "$table"
