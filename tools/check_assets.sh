#!/usr/bin/env bash
# Regenerates every asset into a temporary folder and compares it with assets/:
# byte for byte under the recorded versions; where a version differs, by
# content (see tools/check_manifest.py --compare), and the difference is
# reported. Exits 77 (skipped) when a generator's tools are not installed.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bash "$root/tools/regen_assets.sh" --out "$tmp/fresh"
rc=$?
if [[ $rc -eq 3 ]]; then
  echo "check_assets: skipped, a generator is not available"
  exit 77
fi
[[ $rc -eq 0 ]] || { echo "check_assets: regeneration failed"; exit 1; }

py=python3
for p in ${PYTHON:-} python3 /usr/bin/python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import fontTools' 2>/dev/null; then py=$p; break; fi
done
sfx=${VORN_SFX:-$(ls -t "$root"/build*/tools/vorn-sfx 2>/dev/null | head -n 1)}
"$py" "$root/tools/check_manifest.py" --compare "$tmp/fresh" ${sfx:+--sfx "$sfx"}
