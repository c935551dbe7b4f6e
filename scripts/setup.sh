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
  clang libclang-rt-dev python3-clang
)

# dpkg lists a package once per architecture it knows it for; it counts as
# present when installed (held or not) for the build's own architecture or
# for all of them.
arch=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Architecture} ${Status}\n' "$p" 2>/dev/null || true)
  grep -qxE "($arch|all) [a-z]+ ok installed" <<<"$status" || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

# Another install may hold apt's locks: wait for it this long rather than fail.
lock_wait=600
cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# apt-get update takes the package lists' lock without waiting, so it is retried.
retry=5
for ((waited = 0; ; waited += retry)); do
  if err=$(LC_ALL=C apt-get update -qq 2>&1 >/dev/null); then
    [[ -z "$err" ]] || echo "$err" >&2
    break
  fi
  if [[ "$err" != *"Could not get lock"* ]] || ((waited >= lock_wait)); then
    echo "$err" >&2
    exit 100
  fi
  sleep $retry
done
$cmd -qq -o Dpkg::Use-Pty=0 -o DPkg::Lock::Timeout=$lock_wait >/dev/null
