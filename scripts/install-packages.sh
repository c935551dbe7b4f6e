#!/usr/bin/env bash
# Installs the Debian packages named (name, or name:arch for a package of
# another architecture), and nothing when all are present: scripts/setup.sh
# and scripts/setup-cross.sh name theirs. As root it runs apt-get; otherwise
# it prints the exact command and stops.
set -euo pipefail

# dpkg lists a package once per architecture it knows it for; it counts as
# present when installed (held or not) for the architecture asked for (the
# build's own unless the name says another, as name:arch) or for all of them.
native=$(dpkg --print-architecture)
missing=()
for p in "$@"; do
  arch=$native
  [[ $p == *:* ]] && arch=${p##*:}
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
