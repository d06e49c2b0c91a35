#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from build/bin, where its level files
# and its Tekstury folder lie.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build/bin
exec ./crandel3d
