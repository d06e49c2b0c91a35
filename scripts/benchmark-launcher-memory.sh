#!/usr/bin/env bash
# Peak memory and time of the launchers' program on collections in which the game can play no
# level, of 4 MiB and of 32 MiB (the collection reader's cap): every level is skipped, and
# nothing of a skipped level may be kept. Prints a line a collection: its bytes, the exit status,
# the peak resident memory in MB and the seconds by /usr/bin/time, and the line the launcher
# said; then how soon a SIGTERM ends it in the middle of the larger one.
#
#   scripts/benchmark-launcher-memory.sh [--launcher PROGRAM] [--max-peak-mb MB]
#
# Without --launcher it uses build/bin/crandel3d-run. With --max-peak-mb the status is 1 when a
# peak is above MB. The collections and a data folder with a stand-in game are made in a
# temporary folder, removed at the end.
set -euo pipefail

levelBlock=$'#####\n#+$.#\n#####\n\n' # the player on a target: a level the game cannot express
sizes=(4 32)                          # MiB of each collection
signalAfter=0.3                       # s into the larger collection when SIGTERM is sent
launcher= maxPeak=
while [ $# -gt 0 ]; do
  case "$1" in
  --launcher) launcher=$2; shift 2 ;;
  --max-peak-mb) maxPeak=$2; shift 2 ;;
  *) echo "usage: $0 [--launcher PROGRAM] [--max-peak-mb MB]" >&2; exit 2 ;;
  esac
done
[ -n "$launcher" ] || launcher="$(cd "$(dirname "$0")/.." && pwd)/build/bin/crandel3d-run"
[ -x "$launcher" ] || { echo "$0: no launcher program at $launcher (build it, or give --launcher)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
mkdir "$scratch/data" "$scratch/runs"
for program in crandel3d crandel3d-collection; do
  printf '#!/bin/sh\nexit 0\n' >"$scratch/data/$program"
  chmod +x "$scratch/data/$program"
done
export XDG_RUNTIME_DIR=$scratch/runs

over=0
for mebibytes in "${sizes[@]}"; do
  collection=$scratch/unplayable-$mebibytes.sok
  head -c $((mebibytes << 20)) < <(yes "$levelBlock") >"$collection"
  status=0
  /usr/bin/time -f '%M %e' -o "$scratch/time.txt" "$launcher" crandel3d "$scratch/data" --levels "$collection" \
    >/dev/null 2>"$scratch/err.txt" || status=$?
  read -r kilobytes seconds < <(tail -n 1 "$scratch/time.txt")
  awk -v bytes="$(stat -c %s "$collection")" -v status="$status" -v kb="$kilobytes" -v s="$seconds" \
    -v said="$(head -n 1 "$scratch/err.txt" | sed 's|/[^:]*/||' | cut -c1-90)" \
    'BEGIN { printf "unplayable collection %9d bytes  status %d  peak %6.1f MB  %5.2f s  %s\n", bytes, status, kb / 1024, s, said }'
  if [ -n "$maxPeak" ] && [ "$kilobytes" -gt $((maxPeak * 1024)) ]; then over=1; fi
done

# The launcher makes nothing while it reads, so a signal ends it at once.
"$launcher" crandel3d "$scratch/data" --levels "$collection" >/dev/null 2>&1 &
sleep "$signalAfter"
sent=$EPOCHREALTIME
kill -TERM $!
status=0
wait $! || status=$?
awk -v sent="$sent" -v now="$EPOCHREALTIME" -v after="$signalAfter" -v status="$status" \
  'BEGIN { printf "SIGTERM %.1f s into the larger collection: ended %.3f s later, status %d\n", after, now - sent, status }'
[ -z "$(ls "$scratch/runs")" ] || { echo "run folders left: $(ls "$scratch/runs")"; exit 1; }
if [ "$over" -ne 0 ]; then
  echo "a peak is above $maxPeak MB"
  exit 1
fi
