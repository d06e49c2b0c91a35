#!/usr/bin/env bash
# Installs, on Debian 12, the packages that building, running and testing the game need; with
# --game only those that building and playing it need (no test, packaging or fuzzing tools).
# Only what is missing is installed, so a machine that has everything never calls apt-get.
# Usage: scripts/install-deps.sh [--game]
set -euo pipefail

game_packages=(
  cmake g++ make                      # build
  libfltk1.3-dev                      # window toolkit
  libpng-dev                          # the icons, written and read as PNG
  libgl-dev libglu1-mesa-dev          # OpenGL 1.1 and GLU headers and libraries
  libx11-dev                          # X calls of the drawing panel
  libosmesa6-dev                      # offscreen GL: the icons drawn at build time, the benchmark
  libgl1-mesa-dri libglx-mesa0        # Mesa's software renderer, GL on any X server
)
test_packages=(
  libgtest-dev                        # unit tests
  xvfb xdotool x11-utils imagemagick  # end-to-end tests: X server, keys, window queries, screenshots
  libxfixes3                          # end-to-end tests: the pointer's cursor image
  icewm wmctrl x11-xserver-utils      # end-to-end tests: a window manager with a taskbar, xrdb
  xserver-xephyr                      # end-to-end tests: two monitors side by side (Xinerama)
  tesseract-ocr tesseract-ocr-pol     # end-to-end tests: reading the message boxes' Polish texts
  python3                             # end-to-end test driver
  desktop-file-utils appstream man-db # install tests: validators of the desktop entry, metadata, manuals
  dpkg-dev                            # the Debian package: dpkg-shlibdeps computes its dependencies
  lintian                             # install tests: Debian's checker of the package
  devscripts                          # install tests: hardening-check on the installed programs
  time                                # benchmark-levelcheck.sh: time and peak memory of each run
  strace                              # install tests: a signal held to the launcher's start window
  clang libclang-rt-14-dev            # fuzzing: clang with libFuzzer
)

case "${1:-}" in
  "") packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  --game) packages=("${game_packages[@]}") ;;
  *) echo "usage: $0 [--game]" >&2; exit 2 ;;
esac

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
