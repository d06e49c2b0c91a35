#!/bin/sh
# The level checker given a FIFO in each place it reads a file: a level file, --import, --list,
# --import --pack and --verify; and the replay, when given, as its level and its key file. Each
# run ends at once with status 1 and one line on standard error, "fifo: error: not a regular
# file" ("crandel3d-replay: fifo: not a regular file"), before the replay opens any window;
# ctest's time limit catches a run that waits for a writer.
# Usage: levelcheck_fifo_test.sh <crandel3d-levelcheck> <a valid level file> [<crandel3d-replay>]
checker=$1
level=$2
replay=$3
scratch=$(mktemp -d) || exit 1
trap 'rm -rf -- "$scratch"' EXIT
cd "$scratch" || exit 1
mkfifo fifo || exit 1
mkdir out
for arguments in "fifo" "--import fifo" "--list fifo" "--import --output-folder out fifo" \
  "--verify fifo $level"; do
  # shellcheck disable=SC2086 # the words of each command line
  "$checker" $arguments >/dev/null 2>err.txt
  status=$?
  if [ $status -ne 1 ] || [ "$(cat err.txt)" != "fifo: error: not a regular file" ]; then
    echo "crandel3d-levelcheck $arguments: status $status, standard error: $(cat err.txt)"
    exit 1
  fi
done
[ -z "$(ls out)" ] || { echo "files written: $(ls out)"; exit 1; }
[ -n "$replay" ] || exit 0
for arguments in "fifo" "$level fifo"; do
  # shellcheck disable=SC2086 # the words of each command line
  env -u DISPLAY "$replay" $arguments >/dev/null 2>err.txt
  status=$?
  if [ $status -ne 1 ] || [ "$(cat err.txt)" != "crandel3d-replay: fifo: not a regular file" ]; then
    echo "crandel3d-replay $arguments: status $status, standard error: $(cat err.txt)"
    exit 1
  fi
done
