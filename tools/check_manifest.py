#!/usr/bin/env python3
"""The manifest of the generated assets: check it, write it, compare two sets.

    python3 tools/check_manifest.py                     check assets/MANIFEST.txt
    python3 tools/check_manifest.py --write --assets DIR --versions KIND=TEXT ... [--samples FILE]
    python3 tools/check_manifest.py --compare DIR [--sfx PATH] [--assets COMMITTED]

MANIFEST.txt has one line per file of assets/resources.txt:

    <path> sha256=<hex> sources=<hex> generator=<name> <name>=<version> ... [samples=<hex>]

sha256 is the file's hash; sources is the hash of every source of its
generator (the generator's own files and its inputs), computed as the SHA-256
of the lines "<sha256 of the file> <path from the repository root>\\n" over
those files sorted by path; samples (sounds only) is the SHA-256 of the
synthesised samples as vorn-sfx --samples-hash prints it.

The check (the default) needs the standard library only: every listed file
exists and both hashes match. --compare (used by check_assets.sh) compares a
regenerated folder with assets/: byte-identical under the recorded versions;
under other versions the PNGs must decode to the same pixels, the fonts must
have the same outlines, advances, cmap, names and metrics (needs fontTools),
and the sounds the same samples hash and a committed file that still passes
vorn-sfx --check.
"""

import argparse
import hashlib
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# Generator of each output folder: its name and its source files.
GENERATORS = {
    "images": "compose.py",
    "fonts": "build_font.py",
    "sounds": "vorn-sfx",
}
SOURCE_DIRS = {
    "compose.py": ("tools/art", {"tools/art/make_q.py"}),
    "build_font.py": ("tools/font", set()),
    "vorn-sfx": ("tools/sfx", set()),
}
VERSION_KEYS = {
    "compose.py": ["python", "zlib"],
    "build_font.py": ["python", "fonttools"],
    "vorn-sfx": ["libvorbis"],
}


class Failure(Exception):
    pass


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def source_files(generator):
    top, excluded = SOURCE_DIRS[generator]
    out = []
    for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            if name.endswith(".pyc"):
                continue
            rel = os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, "/")
            if rel not in excluded:
                out.append(rel)
    return sorted(out, key=lambda p: p.encode())


def sources_hash(generator):
    files = source_files(generator)
    if not files:
        raise Failure("no sources of %s under %s" % (generator, SOURCE_DIRS[generator][0]))
    h = hashlib.sha256()
    for rel in files:
        h.update(("%s %s\n" % (sha256_file(os.path.join(ROOT, rel)), rel)).encode())
    return h.hexdigest()


def generator_of(path):
    folder = path.split("/", 1)[0]
    if folder not in GENERATORS:
        raise Failure("%s: no generator makes files in %s/" % (path, folder))
    return GENERATORS[folder]


def read_resources(path=os.path.join(ASSETS, "resources.txt")):
    """The files of resources.txt, in their order."""
    files = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#") or words[0].startswith("["):
                continue
            if len(words) != 2:
                raise Failure("%s:%d: expected '<resource name> <file>'" % (path, number))
            files.append(words[1])
    return files


def read_manifest(path):
    entries = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            fields = {}
            for w in words[1:]:
                key, sep, value = w.partition("=")
                if not sep:
                    raise Failure("%s:%d: expected key=value, got %r" % (path, number, w))
                fields[key] = value
            for key in ("sha256", "sources", "generator"):
                if key not in fields:
                    raise Failure("%s:%d: %s has no %s" % (path, number, words[0], key))
            if words[0] in entries:
                raise Failure("%s:%d: %s listed twice" % (path, number, words[0]))
            entries[words[0]] = fields
    return entries


def versions_of(fields):
    gen = fields["generator"]
    return {k: fields.get(k, "?") for k in VERSION_KEYS.get(gen, [])}


# ---------------------------------------------------------------- check

def check(assets_dir):
    problems = []
    manifest_path = os.path.join(assets_dir, "MANIFEST.txt")
    if not os.path.exists(manifest_path):
        return ["%s is missing" % manifest_path]
    manifest = read_manifest(manifest_path)
    listed = read_resources()
    hashes = {}
    for rel in listed:
        path = os.path.join(assets_dir, rel)
        if not os.path.isfile(path):
            problems.append("%s: listed in resources.txt but missing" % rel)
            continue
        entry = manifest.get(rel)
        if entry is None:
            problems.append("%s: not in MANIFEST.txt" % rel)
            continue
        gen = generator_of(rel)
        if entry["generator"] != gen:
            problems.append("%s: made by %s, the manifest says %s" % (rel, gen, entry["generator"]))
            continue
        if sha256_file(path) != entry["sha256"]:
            problems.append("%s: its hash differs from MANIFEST.txt (edited by hand, or not regenerated)" % rel)
        if gen not in hashes:
            hashes[gen] = sources_hash(gen)
        if hashes[gen] != entry["sources"]:
            problems.append("%s: the sources of %s changed since it was made; run tools/regen_assets.sh"
                            % (rel, gen))
    for rel in sorted(set(manifest) - set(listed)):
        problems.append("%s: in MANIFEST.txt but not in resources.txt" % rel)
    return problems


# ---------------------------------------------------------------- write

def write(assets_dir, versions, samples_file):
    """Writes assets_dir/MANIFEST.txt for the files of resources.txt found there."""
    samples = {}
    if samples_file:
        with open(samples_file, encoding="utf-8") as f:
            for line in f:
                words = line.split()
                if len(words) == 2:
                    samples[words[0]] = words[1]
    lines = ["# Generated by tools/regen_assets.sh; do not edit. See tools/check_manifest.py."]
    hashes = {}
    for rel in sorted(read_resources(), key=lambda p: p.encode()):
        path = os.path.join(assets_dir, rel)
        if not os.path.isfile(path):
            raise Failure("%s: listed in resources.txt but not generated" % rel)
        gen = generator_of(rel)
        if gen not in hashes:
            hashes[gen] = sources_hash(gen)
        words = [rel, "sha256=" + sha256_file(path), "sources=" + hashes[gen], "generator=" + gen]
        for key in VERSION_KEYS[gen]:
            value = versions.get("%s.%s" % (gen, key))
            if not value:
                raise Failure("no %s version given for %s" % (key, gen))
            words.append("%s=%s" % (key, value))
        if gen == "vorn-sfx":
            name = os.path.basename(rel)
            if name not in samples:
                raise Failure("%s: no samples hash from vorn-sfx --samples-hash" % rel)
            words.append("samples=" + samples[name])
        lines.append(" ".join(words))
    with open(os.path.join(assets_dir, "MANIFEST.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- compare

def png_pixels(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s: not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None or header[2:5] != (8, 6, 0) or header[6] != 0:
        raise Failure("%s: not an 8-bit RGBA non-interlaced PNG" % path)
    width, height = header[0], header[1]
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 1:
                row[i] = (row[i] + a) & 255
            elif ftype == 2:
                row[i] = (row[i] + b) & 255
            elif ftype == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif ftype != 0:
                raise Failure("%s: bad filter %d" % (path, ftype))
        rows.append(bytes(row))
        prev = row
    return width, height, rows


def same_font(a, b):
    """The differences between two fonts in outlines, advances, cmap, names and metrics."""
    from fontTools.ttLib import TTFont
    fa, fb = TTFont(a), TTFont(b)
    diffs = []
    if fa.getGlyphOrder() != fb.getGlyphOrder():
        diffs.append("glyph order")
    else:
        for name in fa.getGlyphOrder():
            ga, gb = fa["glyf"][name], fb["glyf"][name]
            ca = ga.getCoordinates(fa["glyf"]) if ga.numberOfContours else None
            cb = gb.getCoordinates(fb["glyf"]) if gb.numberOfContours else None
            norm = (lambda c: None if c is None else (list(c[0]), list(c[1]), list(c[2])))
            if norm(ca) != norm(cb):
                diffs.append("outline of " + name)
    if fa["hmtx"].metrics != fb["hmtx"].metrics:
        diffs.append("advances")
    if fa.getBestCmap() != fb.getBestCmap():
        diffs.append("cmap")
    names = lambda f: sorted((n.platformID, n.platEncID, n.langID, n.nameID, n.toUnicode()) for n in f["name"].names)
    if names(fa) != names(fb):
        diffs.append("name table")
    metric_fields = {
        "head": ["unitsPerEm", "flags", "lowestRecPPEM", "created", "modified"],
        "hhea": ["ascent", "descent", "lineGap"],
        "OS/2": ["version", "sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent", "usWinDescent",
                 "fsSelection", "sxHeight", "sCapHeight", "usWeightClass", "usWidthClass", "fsType"],
        "post": ["underlinePosition", "underlineThickness", "isFixedPitch"],
    }
    for table, fields in metric_fields.items():
        for field in fields:
            if getattr(fa[table], field) != getattr(fb[table], field):
                diffs.append("%s.%s" % (table, field))
    return diffs


def compare(fresh_dir, sfx, assets_dir=ASSETS):
    """Problems and notes from comparing a regenerated folder with the committed one."""
    problems, notes = [], []
    committed = read_manifest(os.path.join(assets_dir, "MANIFEST.txt"))
    regenerated = read_manifest(os.path.join(fresh_dir, "MANIFEST.txt"))
    sounds_to_check = False
    for rel in read_resources():
        old, new = os.path.join(assets_dir, rel), os.path.join(fresh_dir, rel)
        if not os.path.isfile(old) or not os.path.isfile(new):
            problems.append("%s: missing from %s" % (rel, new if os.path.isfile(old) else old))
            continue
        with open(old, "rb") as f1, open(new, "rb") as f2:
            if f1.read() == f2.read():
                continue
        was, now = committed.get(rel), regenerated.get(rel)
        if was is None or now is None:
            problems.append("%s: differs, and has no manifest line to explain it" % rel)
            continue
        vw, vn = versions_of(was), versions_of(now)
        if vw == vn:
            problems.append("%s: regenerates to other bytes under the recorded versions %s" % (
                rel, " ".join("%s=%s" % kv for kv in sorted(vw.items()))))
            continue
        changed = ", ".join("%s %s recorded, %s here" % (k, vw[k], vn[k]) for k in sorted(vw) if vw[k] != vn[k])
        gen = was["generator"]
        if gen == "compose.py":
            if png_pixels(old) != png_pixels(new):
                problems.append("%s: other pixels (%s)" % (rel, changed))
            else:
                notes.append("%s: other bytes but the same pixels (%s)" % (rel, changed))
        elif gen == "build_font.py":
            diffs = same_font(old, new)
            if diffs:
                problems.append("%s: differs in %s (%s)" % (rel, ", ".join(diffs), changed))
            else:
                notes.append("%s: other bytes but the same glyphs and tables (%s)" % (rel, changed))
        else:
            if was.get("samples") != now.get("samples"):
                problems.append("%s: the synthesised samples differ (%s)" % (rel, changed))
            else:
                notes.append("%s: other encoding of the same samples (%s)" % (rel, changed))
                sounds_to_check = True
    if sounds_to_check:
        # The committed files must still decode to the synthesised length and level.
        if not sfx:
            problems.append("sounds: vorn-sfx is needed to check the committed files")
        else:
            run = subprocess.run([sfx, "--check", os.path.join(assets_dir, "sounds")],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                problems.append("sounds: vorn-sfx --check fails on the committed files:\n" + run.stdout)
    return problems, notes


def main(argv):
    parser = argparse.ArgumentParser(description="Checks or writes assets/MANIFEST.txt.")
    parser.add_argument("--assets", default=ASSETS,
                        help="the committed asset folder (default assets/)")
    parser.add_argument("--write", action="store_true", help="write MANIFEST.txt into --assets")
    parser.add_argument("--versions", nargs="*", default=[], metavar="GEN.KEY=VERSION",
                        help="versions for --write, e.g. compose.py.zlib=1.2.13")
    parser.add_argument("--samples", help="output of vorn-sfx --samples-hash, for --write")
    parser.add_argument("--compare", metavar="DIR", help="compare a regenerated folder with assets/")
    parser.add_argument("--sfx", help="the vorn-sfx program, for --compare")
    args = parser.parse_args(argv)
    try:
        if args.write:
            versions = dict(v.split("=", 1) for v in args.versions)
            write(args.assets, versions, args.samples)
            return 0
        if args.compare:
            problems, notes = compare(args.compare, args.sfx, args.assets)
            for n in notes:
                print("version difference: " + n)
        else:
            problems = check(args.assets)
    except (Failure, OSError, ImportError, zlib.error) as e:
        print("check_manifest: %s" % e, file=sys.stderr)
        return 1
    for p in problems:
        print("FAIL " + p)
    if not problems:
        print("ok: " + ("regenerated files match" if args.compare else "every file matches MANIFEST.txt"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
