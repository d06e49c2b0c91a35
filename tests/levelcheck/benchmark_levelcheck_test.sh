#!/usr/bin/env bash
# The collection benchmark script: relative collection paths are read from the caller's folder,
# every pack the checker's --list counts is checked and tallied in one row a collection, and the
# script stops with status 2 when it has no checker to run or the checker refuses its options.
#   benchmark_levelcheck_test.sh SCRIPT CHECKER
set -euo pipefail
script=$1
checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/caller"
cat >"$work/caller/two.xsb" <<'LEVELS'
Two small levels in the common format, and one the game cannot play.

#####
#@$.#
#####

######
#@ $.#
######

#####
#+$.#
#####
LEVELS
# Twelve levels: two packs, the second with one level the search cannot settle in its time.
{
  for _ in $(seq 11); do printf '#####\n#@$.#\n#####\n\n'; done
  printf '########\n#..$@$ #\n########\n'
} >"$work/caller/twelve.xsb"

cd "$work/caller"
out=$("$script" --checker "$checker" --max-seconds 5 two.xsb twelve.xsb) || fail "status $?"
row() { grep "^$1 " <<<"$out" | tr -s ' '; }
# collection, levels, solved, push-optimal, unknown, unsolvable, skipped, median, slowest.
[[ "$(row two.xsb)" == "two.xsb 2 2 2 0 0 1 "* ]] || fail "two.xsb row: $out"
[[ "$(row twelve.xsb)" == "twelve.xsb 12 11 11 0 1 0 "* ]] || fail "twelve.xsb row: $out"
[[ "$(row twelve.xsb)" == *" MB" ]] || fail "no peak memory: $out"
grep -q '^ *12 unsolvable ' <<<"$out" || fail "level 12 of pack 2 not reported: $out"

out=$("$script" --checker "$checker" --pack 2 twelve.xsb) || fail "--pack 2: status $?"
[[ "$(row twelve.xsb)" == "twelve.xsb 2 1 1 0 1 0 "* ]] || fail "--pack 2 row: $out"

status=0
"$script" --checker "$checker" two.xsb -- --search fastest >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a refused checker option gave status $status"

status=0
"$script" --checker ./no-such-checker two.xsb >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "missing checker gave status $status"

# A tree whose build fails: the script stops instead of counting nothing.
mkdir -p "$work/tree/scripts"
cp "$script" "$work/tree/scripts/"
printf '#!/usr/bin/env bash\nexit 1\n' >"$work/tree/scripts/build.sh"
chmod +x "$work/tree/scripts/build.sh"
status=0
"$work/tree/scripts/$(basename "$script")" two.xsb >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "failed build gave status $status"
echo "benchmark script: collections tallied, packs checked, missing and refused checkers stop it"
