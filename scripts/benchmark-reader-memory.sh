#!/usr/bin/env bash
# Peak memory of the level checker on hostile input as large as a collection may be: (a) --list
# of a collection that is one level block of millions of lines, (b) --import of a file of the
# same size with no line end at all, (c) --import of a collection of as many small levels as fit,
# checked one after another (a second for the whole run, the rest not tried). Prints one line a
# case: input bytes, exit status, peak resident memory in MB and seconds, as /usr/bin/time
# measures them.
#
#   scripts/benchmark-reader-memory.sh [--checker PROGRAM]
#
# Without --checker it uses build/bin/crandel3d-levelcheck. The inputs are made in a temporary
# folder, removed at the end.
set -euo pipefail

inputBytes=$((32 << 20)) # bytes of each input: the collection reader's cap
checker=
while [ $# -gt 0 ]; do
  case "$1" in
  --checker) checker=$2; shift 2 ;;
  *) echo "usage: $0 [--checker PROGRAM]" >&2; exit 2 ;;
  esac
done
[ -n "$checker" ] || checker="$(cd "$(dirname "$0")/.." && pwd)/build/bin/crandel3d-levelcheck"
[ -x "$checker" ] || { echo "$0: no checker at $checker (build it, or give --checker)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

# (a) A title, a wall, then "#  #" lines up to just under the cap: one block, far taller than
# the board.
{
  printf 'Tall\n####\n#@ #\n'
  head -c $((inputBytes - 20)) < <(yes '#  #')
} >"$scratch/tall.sok"
# (a') The same with lines of one wall: the most lines the cap allows.
{
  printf 'Tall\n#@#\n'
  head -c $((inputBytes - 20)) < <(yes '#')
} >"$scratch/tallest.sok"
# (b) A single line of the cap's size.
head -c "$inputBytes" < <(yes '#' | tr -d '\n') >"$scratch/oneline.txt"
# (c) Corridor levels, 19 bytes each with the blank line between them, up to the cap.
head -c "$inputBytes" < <(yes $'#####\n#@$.#\n#####\n') >"$scratch/many.sok"

# Runs the checker under /usr/bin/time and prints its figures.
measure() {
  local name=$1 file=$2
  shift 2
  local status=0
  /usr/bin/time -f '%M %e' -o "$scratch/time.txt" "$checker" "$@" "$file" >/dev/null 2>"$scratch/err.txt" || status=$?
  # time puts a line on a non-zero status before its figures.
  read -r kilobytes seconds < <(tail -n 1 "$scratch/time.txt")
  awk -v name="$name" -v bytes="$(stat -c %s "$file")" -v status="$status" -v kb="$kilobytes" -v s="$seconds" \
    -v said="$(head -n 1 "$scratch/err.txt" | sed 's|^.*/||' | cut -c1-110)" \
    'BEGIN { printf "%-26s %9d bytes  status %d  peak %7.1f MB  %6.2f s  %s\n", name, bytes, status, kb / 1024, s, said }'
}

measure "--list tall block" "$scratch/tall.sok" --list
measure "--list tallest block" "$scratch/tallest.sok" --list
measure "--import one 32 MiB line" "$scratch/oneline.txt" --import
measure "--import of many levels" "$scratch/many.sok" --import --max-total-seconds 1
