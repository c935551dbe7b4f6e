#!/usr/bin/env python3
"""Writes the TrueType file of "Vorn Pixel Small" from tools/font/glyphs.txt.

    python3 tools/font/build_font.py [--out DIR]     (default assets/fonts)

Every glyph is a grid of 8 rows; each inked pixel is a 128-unit square, and
the outline is the union of those squares traced into rectilinear contours.
The same input always gives the same bytes: the timestamps are fixed and
never recalculated.
"""

import argparse
import datetime
import os
import sys

from fontTools.agl import UV2AGL
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FILE_NAME = "vorn_pixel_small.ttf"

UNIT = 128           # one font pixel
UPEM = 8 * UNIT
ROWS = 8             # line box: rows 0-5 above the baseline, 6-7 below
BASELINE_ROW = 6     # the first row below the baseline
FIRST, LAST = 0x20, 0x7E

FAMILY = "Vorn Pixel Small"
VERSION = "Version 1.000"
COPYRIGHT = "Copyright (c) the Vorn and Tarro Zedu developers"
LICENCE = ("Vorn Pixel Small is part of Vorn and Tarro Zedu and is distributed under "
           "the project's licence. It may be used, modified and embedded freely.")


class GlyphError(Exception):
    pass


class Glyph:
    def __init__(self, name, code, rows, lsb, advance):
        self.name = name
        self.code = code
        self.rows = rows
        self.lsb = lsb
        self.advance = advance


def parse_glyphs(path):
    """Reads the glyph blocks; raises GlyphError naming the line on any fault."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i].rstrip()
        where = "%s:%d" % (path, i + 1)
        i += 1
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "char" and len(words) >= 2:
            code = int(words[1], 16)
            if not FIRST <= code <= LAST:
                raise GlyphError("%s: code 0x%X is outside 0x20-0x7E" % (where, code))
            name = UV2AGL[code]
        elif words == ["glyph", ".notdef"]:
            code, name = None, ".notdef"
        else:
            raise GlyphError("%s: expected 'char 0xHH' or 'glyph .notdef', got %r" % (where, line))
        # The rows follow verbatim: a row may start with '#', so no comments here.
        rows = [r.rstrip() for r in lines[i:i + ROWS]]
        i += ROWS
        if len(rows) != ROWS or any(not r for r in rows):
            raise GlyphError("%s: glyph %s needs %d rows" % (where, name, ROWS))
        width = len(rows[0])
        for r in rows:
            if len(r) != width or set(r) - set("#."):
                raise GlyphError("%s: glyph %s has a row %r of another width or with "
                                 "characters other than '#' and '.'" % (where, name, r))
        inked = [c for c in range(width) if any(r[c] == "#" for r in rows)]
        if inked and (inked[0] != 0 or inked[-1] != width - 1):
            raise GlyphError("%s: glyph %s: the rows must be as wide as the ink" % (where, name))
        lsb, advance = 0, None
        while i < len(lines) and lines[i].strip():
            key, _, value = lines[i].strip().partition(" ")
            if key == "lsb":
                lsb = int(value)
            elif key == "advance":
                advance = int(value)
            else:
                raise GlyphError("%s:%d: unknown line %r" % (path, i + 1, lines[i]))
            i += 1
        if advance is None:
            advance = lsb + width + 1
        if lsb < 0 or lsb + width > advance:
            raise GlyphError("%s: glyph %s does not fit its advance box" % (where, name))
        glyphs.append(Glyph(name, code, rows, lsb, advance))

    names = [g.name for g in glyphs]
    if len(set(names)) != len(names):
        raise GlyphError("%s: a glyph is defined twice" % path)
    codes = {g.code for g in glyphs if g.code is not None}
    missing = [c for c in range(FIRST, LAST + 1) if c not in codes]
    if missing or ".notdef" not in names:
        raise GlyphError("%s: missing glyphs: %s" % (
            path, " ".join(["0x%02X" % c for c in missing] + ([] if ".notdef" in names else [".notdef"]))))
    return glyphs


def trace(rows, lsb):
    """The pixel squares' union as contours of grid points (font pixels, y up).

    Each inked square contributes its four edges clockwise; edges shared by two
    squares cancel. What remains has ink on its right, so outer contours run
    clockwise and holes counter-clockwise. Where two squares touch only at a
    corner the walk takes the right turn, which keeps them apart and keeps
    every contour simple.
    """
    ink = {(lsb + c, BASELINE_ROW - 1 - r)
           for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == "#"}
    edges = set()
    for (x, y) in ink:
        square = [(x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y), (x, y)]
        for a, b in zip(square, square[1:]):
            if (b, a) in edges:
                edges.remove((b, a))
            else:
                edges.add((a, b))
    outgoing = {}
    for a, b in edges:
        outgoing.setdefault(a, []).append(b)

    def right_turn_first(incoming, start, candidates):
        dx, dy = start[0] - incoming[0], start[1] - incoming[1]
        right = (dy, -dx)
        straight = (dx, dy)
        order = [right, straight, (-dy, dx)]
        return min(candidates, key=lambda p: order.index((p[0] - start[0], p[1] - start[1])))

    contours = []
    while edges:
        first = min(edges)  # a fixed start keeps the output stable
        edges.remove(first)
        outgoing[first[0]].remove(first[1])
        points = [first[0]]
        prev, here = first
        while here != first[0]:
            points.append(here)
            nxt = right_turn_first(prev, here, outgoing[here])
            outgoing[here].remove(nxt)
            edges.remove((here, nxt))
            prev, here = here, nxt
        # Keep only the corners.
        corners = []
        n = len(points)
        for k in range(n):
            p0, p1, p2 = points[k - 1], points[k], points[(k + 1) % n]
            if (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0]) != 0:
                corners.append(p1)
        contours.append(corners)
    return contours


def timestamp_2024():
    # head times count seconds from 1904-01-01 00:00 UTC.
    return int((datetime.datetime(2024, 1, 1) - datetime.datetime(1904, 1, 1)).total_seconds())


def build(glyphs):
    order = [".notdef"] + [g.name for g in glyphs if g.name != ".notdef"]
    by_name = {g.name: g for g in glyphs}
    # Glyph order: .notdef, then by code.
    order = [".notdef"] + sorted((n for n in order[1:]), key=lambda n: by_name[n].code)

    fb = FontBuilder(UPEM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({g.code: g.name for g in glyphs if g.code is not None})

    outlines, metrics = {}, {}
    for name in order:
        g = by_name[name]
        pen = TTGlyphPen(None)
        contours = trace(g.rows, g.lsb)
        for contour in contours:
            pen.moveTo((contour[0][0] * UNIT, contour[0][1] * UNIT))
            for x, y in contour[1:]:
                pen.lineTo((x * UNIT, y * UNIT))
            pen.closePath()
        outlines[name] = pen.glyph()
        xmin = min((x for c in contours for x, _ in c), default=0)
        metrics[name] = (g.advance * UNIT, xmin * UNIT)
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=6 * UNIT, descent=-2 * UNIT, lineGap=0)

    now = timestamp_2024()
    fb.updateHead(flags=0x000B, lowestRecPPEM=8, created=now, modified=now, fontRevision=1.0)

    fb.setupNameTable({
        0: COPYRIGHT,
        1: FAMILY,
        2: "Regular",
        3: FAMILY + " Regular 1.000",
        4: FAMILY,
        5: VERSION,
        6: "VornPixelSmall-Regular",
        13: LICENCE,
    }, windows=True, mac=True)

    fb.setupOS2(
        version=4,
        usWeightClass=400,
        usWidthClass=5,
        fsType=0,
        ySubscriptXSize=4 * UNIT, ySubscriptYSize=4 * UNIT, ySubscriptYOffset=UNIT,
        ySuperscriptXSize=4 * UNIT, ySuperscriptYSize=4 * UNIT, ySuperscriptYOffset=3 * UNIT,
        yStrikeoutSize=UNIT, yStrikeoutPosition=3 * UNIT,
        achVendID="NONE",
        fsSelection=(1 << 6) | (1 << 7),  # REGULAR, USE_TYPO_METRICS
        usFirstCharIndex=FIRST,
        usLastCharIndex=LAST,
        sTypoAscender=6 * UNIT, sTypoDescender=-2 * UNIT, sTypoLineGap=0,
        usWinAscent=6 * UNIT, usWinDescent=2 * UNIT,
        ulCodePageRange1=1,  # Latin 1
        ulCodePageRange2=0,
        sxHeight=4 * UNIT,
        sCapHeight=5 * UNIT,
        usDefaultChar=0,
        usBreakChar=0x20,
        usMaxContext=0,
    )
    fb.setupPost(underlinePosition=-UNIT, underlineThickness=UNIT, isFixedPitch=0)

    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0}  # no grid fitting, no smoothing
    fb.font["gasp"] = gasp
    return fb


def main(argv):
    parser = argparse.ArgumentParser(description="Writes " + FILE_NAME + " from glyphs.txt.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "fonts"),
                        help="output folder (default assets/fonts)")
    args = parser.parse_args(argv)
    try:
        glyphs = parse_glyphs(os.path.join(HERE, "glyphs.txt"))
    except (GlyphError, ValueError) as e:
        print("build_font: %s" % e, file=sys.stderr)
        return 1
    fb = build(glyphs)
    os.makedirs(args.out, exist_ok=True)
    fb.save(os.path.join(args.out, FILE_NAME))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
