#!/bin/sh
# The solver's limits on the command line: --max-seconds in (0, 604800] and --max-memory in
# [1, 1048576], finite; a value outside is a wrong command line (status 2), one inside is taken.
# The checker gets both options, the replay (when given) --max-seconds.
# Usage: solve_limit_options_test.sh <crandel3d-levelcheck> [<crandel3d-replay>]
checker=$1
replay=$2
scratch=$(mktemp -d) || exit 1
trap 'rm -rf -- "$scratch"' EXIT
cd "$scratch" || exit 1
# A corridor the checker solves at once: start, box, target.
printf '%-20s\n' 11111 1*#@1 11111 '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' >level.txt
failed=0

# A wrong command line: each program says so in one line naming the option, with status 2.
refused() {
  case $(basename "$1") in
  crandel3d-levelcheck) [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^crandel3d-levelcheck: error: $2 takes " err.txt ;;
  *) [ "$(wc -l <err.txt)" -eq 1 ] && grep -q -- "^crandel3d-replay: $2" err.txt ;;
  esac
}

# expect PROGRAM OPTION VALUE in|out LEVEL: "out" must be refused with status 2, "in" must not.
expect() {
  "$1" "$2" "$3" "$5" >/dev/null 2>err.txt
  status=$?
  if [ "$4" = out ] && { [ $status -ne 2 ] || ! refused "$1" "$2"; }; then
    echo "$(basename "$1") $2 $3: status $status, not refused as a wrong command line"
    failed=1
  elif [ "$4" = in ] && { [ $status -eq 2 ] || refused "$1" "$2"; }; then
    echo "$(basename "$1") $2 $3: refused as a wrong command line"
    failed=1
  fi
}

# option value in|out
cases='
--max-seconds inf out
--max-seconds -inf out
--max-seconds nan out
--max-seconds 1e300 out
--max-seconds 0 out
--max-seconds -1 out
--max-seconds 604800.001 out
--max-seconds 5s out
--max-seconds 604800 in
--max-seconds 0.001 in
--max-seconds 60 in
--max-memory inf out
--max-memory nan out
--max-memory 1e300 out
--max-memory 0 out
--max-memory -5 out
--max-memory 0.999 out
--max-memory 1048576.5 out
--max-memory 1 in
--max-memory 1048576 in
--max-memory 64 in
'
echo "$cases" | {
while read -r option value range; do
  [ -n "$option" ] || continue
  expect "$checker" "$option" "$value" "$range" level.txt
  # The replay only plans before its window: a missing level is refused after its options.
  if [ -n "$replay" ] && [ "$option" = --max-seconds ]; then
    expect "$replay" "$option" "$value" "$range" missing-level.txt
  fi
done
exit $failed
}
