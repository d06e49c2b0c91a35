#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, render and end-to-end. Each
# end-to-end test starts its own Xvfb on a free display, so no X server is needed here.
# Usage: scripts/run-tests.sh [ctest arguments...]   e.g. -L unit, -R install_
# (without arguments: every test, the unit and render tests two at a time, then the end-to-end
# and install tests two at a time as well: each has an X server of its own, waits for what it
# checks rather than for a set time, and spends half its time waiting on the programs it drives)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ $# -gt 0 ]; then
  ctest --test-dir build --output-on-failure --no-tests=error "$@"
  exit
fi
ctest --test-dir build --output-on-failure --no-tests=error -LE 'e2e|install' -j2
ctest --test-dir build --output-on-failure --no-tests=error -L 'e2e|install' -j2
