#!/usr/bin/env bash
# Installs what CI's 64-bit ARM build needs (cmake/aarch64-linux-gnu.cmake):
# Debian's cross compiler, qemu-user to run the tests it builds, and the arm64
# development packages of the runtime and platform layers and their tests,
# through Debian's multiarch; nothing when all are present. As root it enables
# the arm64 architecture and installs; otherwise it prints what to run and
# stops. The desktop build's packages are scripts/setup.sh's.
set -euo pipefail

target=arm64
host_packages=(g++-aarch64-linux-gnu qemu-user)
target_packages=(libgtest-dev libgmock-dev zlib1g-dev libpng-dev libsdl2-dev libvorbis-dev libfreetype-dev
  libpugixml-dev)

if ! dpkg --print-foreign-architectures | grep -qx "$target"; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "The $target architecture is not enabled. Enable it with:" >&2
    echo "  sudo dpkg --add-architecture $target" >&2
    exit 1
  fi
  dpkg --add-architecture "$target"
fi

exec bash "$(dirname "$0")/install-packages.sh" "${host_packages[@]}" "${target_packages[@]/%/:$target}"
