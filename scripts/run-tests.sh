#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, render and end-to-end. Each
# end-to-end test starts its own Xvfb on a free display, so no X server is needed here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure --no-tests=error "$@"
