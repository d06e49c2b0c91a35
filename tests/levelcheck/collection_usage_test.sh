#!/bin/sh
# The level checker's collection commands on wrong command lines: each gives the usage and
# status 2 without reading anything; "--" lets a collection's name begin with a dash.
# Usage: collection_usage_test.sh <crandel3d-levelcheck>
checker=$1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf -- "$scratch"' EXIT
cd "$scratch" || exit 1
printf '#####\n#@$.#\n#####\n' >-set.sok
mkdir out
for arguments in "--pack 2 -- -set.sok" "--output-folder out -- -set.sok" "--list -set.sok --import" \
  "--list -set.sok x.sok" "--list -set.sok --pack 1" "--import --pack 0 --output-folder out -- -set.sok" \
  "--import --pack 2x --output-folder out -- -set.sok" "--import --output-folder out -- -set.sok x.sok" \
  "--import --output x.txt --output-folder out -- -set.sok" "--import --output-folder out -set.sok"; do
  # shellcheck disable=SC2086 # the words of each command line
  "$checker" $arguments >/dev/null 2>usage.txt
  status=$?
  if [ $status -ne 2 ] || ! grep -q '^usage: ' usage.txt; then
    echo "crandel3d-levelcheck $arguments: status $status, not the usage"
    exit 1
  fi
done
[ -z "$(ls out)" ] || { echo "files written: $(ls out)"; exit 1; }
"$checker" --import --output-folder out -- -set.sok >/dev/null && [ -f out/plansza1.txt ] ||
  { echo "--import --output-folder out -- -set.sok wrote no level"; exit 1; }
"$checker" --list -set.sok | tail -n 1 | grep -qx '1 level the game can play, in 1 pack' ||
  { echo "--list -set.sok does not count one level"; exit 1; }
