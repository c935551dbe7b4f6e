#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are present.
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libsdl2-dev libx11-dev libvorbis-dev libfreetype-dev
  nlohmann-json3-dev libpugixml-dev
  xvfb xauth xdotool python3-fonttools
  clang libclang-rt-dev lld python3-clang
)

exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
