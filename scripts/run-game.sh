#!/usr/bin/env bash
# Installs what is missing for the game itself (not the test tools), builds, and starts the game
# from build/bin, where its level files and its Tekstury folder lie. With --prototype it starts
# the prototype build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
program=./crandel3d
case "${1:-}" in
  "") ;;
  --prototype) program=./crandel3d-prototype ;;
  *) echo "usage: $0 [--prototype]" >&2; exit 2 ;;
esac
scripts/install-deps.sh --game
scripts/build.sh
cd build/bin
exec "$program"
