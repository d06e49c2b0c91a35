#!/usr/bin/env bash
# Holds the solver's whole answer to a level against its time limit on a loaded machine: two
# runs of crandel3d-solverbench at once over the same collections, each level within S seconds
# (default 5), and the longest wall time of each run with its overshoot in per cent (the bound
# is S plus 2 %).
#
#   scripts/benchmark-time-bound.sh [--bench PROGRAM] [--max-seconds S] COLLECTION... [-- BENCH-OPTIONS]
#
# Paths are taken from the caller's folder. Without --bench the benchmark is built first.
set -euo pipefail

bench=
maxSeconds=5
collections=()
extra=()
usage() {
  echo "usage: $0 [--bench PROGRAM] [--max-seconds S] COLLECTION... [-- BENCH-OPTIONS]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
  --bench | --max-seconds) [ $# -ge 2 ] || usage ;;&
  --bench) bench=$(realpath "$2"); shift 2 ;;
  --max-seconds) maxSeconds=$2; shift 2 ;;
  --) shift; extra=("$@"); break ;;
  -*) echo "$0: unknown option $1" >&2; usage ;;
  *) collections+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#collections[@]} -gt 0 ] || usage
cd "$(dirname "$0")/.."
if [ -z "$bench" ]; then
  bench=$PWD/build/bin/crandel3d-solverbench
  cmake --build build --target crandel3d-solverbench >/dev/null || { echo "$0: the benchmark could not be built" >&2; exit 2; }
fi
[ -x "$bench" ] || { echo "$0: $bench is not an executable program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  "$bench" --max-seconds "$maxSeconds" "${extra[@]}" "${collections[@]}" >"$work/run$run" &
done
wait
for run in 1 2; do
  echo "run $run:"
  cat "$work/run$run"
done
echo
# Each collection's summary: "FILE: ...; longest wall time W s (level N) against the limit of S s:
# +P %; ...".
grep -h 'longest wall time' "$work/run1" "$work/run2" |
  awk '{
      file = substr($0, 1, index($0, ": ") - 1)
      match($0, /longest wall time [^;]* %/)
      part = substr($0, RSTART, RLENGTH)
      n = split(part, word, " ")
      p = word[n - 1] + 0
      if (NR == 1 || p > worst) { worst = p; line = file ": " part }
    }
    END { printf "worst of both runs: %s (the bound is +2.0 %%)\n", line }'
