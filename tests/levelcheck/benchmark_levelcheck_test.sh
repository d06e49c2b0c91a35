#!/usr/bin/env bash
# The collection benchmark script: a relative collection path is read from the caller's folder,
# and the script stops with status 2 when it has no checker to run.
#   benchmark_levelcheck_test.sh SCRIPT CHECKER
set -euo pipefail
script=$1
checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/caller"
cat >"$work/caller/two.xsb" <<'LEVELS'
Two small levels in the common format.

#####
#@$.#
#####

######
#@ $.#
######
LEVELS

cd "$work/caller"
out=$("$script" --checker "$checker" --max-seconds 5 two.xsb) || fail "relative collection: status $?"
grep -q "levels: 2 checked" <<<"$out" || fail "relative collection not read: $out"
grep -q "solved: 2 (2 push-optimal" <<<"$out" || fail "levels not solved: $out"

status=0
"$script" --checker ./no-such-checker two.xsb >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "missing checker gave status $status"

# A tree whose build fails: the script stops instead of counting every level as inexpressible.
mkdir -p "$work/tree/scripts"
cp "$script" "$work/tree/scripts/"
printf '#!/usr/bin/env bash\nexit 1\n' >"$work/tree/scripts/build.sh"
chmod +x "$work/tree/scripts/build.sh"
status=0
"$work/tree/scripts/$(basename "$script")" two.xsb >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "failed build gave status $status"
echo "benchmark script: relative paths and missing checkers handled"
