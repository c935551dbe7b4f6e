#!/usr/bin/env bash
# Regenerates every generated asset and rewrites MANIFEST.txt.
#
#   tools/regen_assets.sh [--out DIR]      (default: assets/)
#
# Images: tools/art/compose.py; the font: tools/font/build_font.py; sounds:
# vorn-sfx, taken from $VORN_SFX or from a build folder of this repository
# (build it with: cmake --build build --target vorn-sfx). Python is $PYTHON, or
# the first python3 that has fontTools; it runs every Python generator, so the
# recorded Python and zlib versions are those of the interpreter that ran.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/assets"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "regen_assets: unknown argument $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

find_python() {
  local candidates=()
  [[ -n "${PYTHON:-}" ]] && candidates+=("$PYTHON")
  candidates+=(python3 /usr/bin/python3)
  for p in "${candidates[@]}"; do
    if command -v "$p" >/dev/null && "$p" -c 'import fontTools' 2>/dev/null; then
      command -v "$p"
      return 0
    fi
  done
  return 1
}

find_sfx() {
  if [[ -n "${VORN_SFX:-}" ]]; then
    [[ -x "$VORN_SFX" ]] && { echo "$VORN_SFX"; return 0; }
    return 1
  fi
  # The most recently built vorn-sfx of any build folder.
  ls -t "$root"/build*/tools/vorn-sfx 2>/dev/null | head -n 1 | grep . || return 1
}

py=$(find_python) || { echo "regen_assets: no python3 with fontTools (Debian: python3-fonttools)" >&2; exit 3; }
sfx=$(find_sfx) || { echo "regen_assets: vorn-sfx not found; build it (cmake --build build --target vorn-sfx) or set VORN_SFX" >&2; exit 3; }

"$py" "$root/tools/art/compose.py" --out "$out/images"
"$py" "$root/tools/font/build_font.py" --out "$out/fonts"
"$sfx" --out "$out/sounds"

samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
"$sfx" --samples-hash > "$samples"

python_version=$("$py" -c 'import platform; print(platform.python_version())')
zlib_version=$("$py" -c 'import zlib; print(zlib.ZLIB_RUNTIME_VERSION)')
fonttools_version=$("$py" -c 'import fontTools; print(fontTools.version)')
vorbis_version=$(pkg-config --modversion vorbis 2>/dev/null || dpkg-query -W -f='${Version}' libvorbis0a 2>/dev/null || echo unknown)

"$py" "$root/tools/check_manifest.py" --write --assets "$out" --samples "$samples" --versions \
  "compose.py.python=$python_version" "compose.py.zlib=$zlib_version" \
  "build_font.py.python=$python_version" "build_font.py.fonttools=$fonttools_version" \
  "vorn-sfx.libvorbis=$vorbis_version"
echo "regen_assets: wrote $out (python $python_version, zlib $zlib_version, fontTools $fonttools_version, libvorbis $vorbis_version)"
