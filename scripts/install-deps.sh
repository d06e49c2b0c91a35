#!/usr/bin/env bash
# Installs, on Debian 12, every package that building, running and testing the game needs.
# Only what is missing is installed, so a machine that has everything never calls apt-get.
set -euo pipefail

packages=(
  cmake g++ make                      # build
  libfltk1.3-dev                      # window toolkit
  libgl-dev libglu1-mesa-dev          # OpenGL 1.1 and GLU headers and libraries
  libx11-dev                          # X calls of the drawing panel
  libgl1-mesa-dri libglx-mesa0        # Mesa's software renderer, GL on any X server
  libosmesa6-dev                      # offscreen GL for the drawing tests
  libgtest-dev                        # unit tests
  xvfb xdotool x11-utils imagemagick  # end-to-end tests: X server, keys, window queries, screenshots
  libxfixes3                          # end-to-end tests: the pointer's cursor image
  python3                             # end-to-end test driver
  time                                # benchmark-levelcheck.sh: time and peak memory of each run
  clang libclang-rt-14-dev            # fuzzing: clang with libFuzzer
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
