#!/usr/bin/env python3
"""Tests of compose.py: python3 -m unittest discover -s tools/art"""
import copy
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True  # keep the sources folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402

FRAMES = os.path.join(compose.HERE, "frames")


def decode_png(data):
    """Chunk kinds and ARGB rows of a PNG written as compose writes them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    kinds, idat, at = [], b"", 8
    while at < len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), kind
        kinds.append(kind.decode())
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    assert len(raw) == height * stride
    rows = []
    for y in range(height):
        assert raw[y * stride] == 0  # filter type 0
        line = raw[y * stride + 1:(y + 1) * stride]
        rows.append([line[i + 3] << 24 | line[i] << 16 | line[i + 1] << 8 | line[i + 2]
                     for i in range(0, len(line), 4)])
    return kinds, rows


# The game's frame table: name, atlas x, y, width, height. A frame that moves
# must move in the game's table in the same change.
FRAME_TABLE = [
    ("bar", 0, 0, 5, 8), ("coin", 5, 0, 30, 8), ("tarro", 35, 0, 109, 44),
    ("ghost", 144, 0, 8, 16), ("glass", 152, 0, 6, 24), ("glass_borkend", 158, 0, 6, 24),
    ("grad", 164, 0, 1, 47), ("vorn", 165, 0, 32, 32), ("lock", 197, 0, 8, 8),
    ("medal", 0, 47, 72, 8), ("deda", 72, 47, 105, 45), ("q", 177, 47, 35, 35),
    ("over", 0, 92, 92, 81), ("plant", 92, 92, 4, 8), ("player", 96, 92, 24, 16),
    ("save", 120, 92, 8, 8), ("star", 128, 92, 8, 8), ("zorv", 136, 92, 99, 47),
    ("tile_bg", 235, 92, 8, 8), ("tile_bg_ex", 245, 92, 8, 8), ("gamejolt", 114, 150, 16, 16),
    ("toast_lvl", 0, 181, 100, 24), ("toast_prestige", 100, 181, 98, 30),
    ("toast_trophy", 0, 211, 106, 16), ("torch", 106, 211, 24, 16), ("trophy", 130, 211, 90, 10),
    ("twit", 220, 211, 16, 16), ("tile_fg", 0, 228, 128, 8), ("tile_fg_ex", 0, 240, 128, 8),
    ("error", 100, 150, 14, 8),
]


class ComposeTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.pictures = compose.load()

    def test_sources_compose_into_exact_pngs(self):
        images = compose.outputs(self.pictures)
        compose.check_content(self.pictures)
        self.assertEqual(set(images), set(compose.SIZES))
        for name, rows in images.items():
            data = compose.png_bytes(rows)
            kinds, decoded = decode_png(data)
            self.assertEqual(kinds, ["IHDR", "IDAT", "IEND"], name)
            self.assertEqual(decoded, rows, name)
            self.assertEqual(data, compose.png_bytes(copy.deepcopy(rows)), name)
        # outside the frames the atlas is transparent
        atlas = images["atlas.png"]
        inside = {(p.at[0] + x, p.at[1] + y) for p in self.pictures.values() if p.at
                  for y in range(p.height) for x in range(p.width)}
        stray = [(x, y) for y in range(256) for x in range(256)
                 if (x, y) not in inside and atlas[y][x] != 0]
        self.assertEqual(stray, [])
        # the logo is the atlas mark tripled inside a 2-pixel margin
        logo, mark = images["logo.png"], self.pictures["vorn"].pixels
        self.assertEqual(logo[2 + 3 * 10 + 2][2 + 3 * 20 + 1], mark[10][20])
        self.assertTrue(all(p == 0 for p in logo[0] + logo[1] + logo[98] + logo[99]))

    def test_frames_sit_where_the_game_cuts_them(self):
        frames = {p.name: (p.at[0], p.at[1], p.width, p.height)
                  for p in self.pictures.values() if p.at}
        self.assertEqual(frames, {n: (x, y, w, h) for n, x, y, w, h in FRAME_TABLE})

    def test_bad_sources_are_refused(self):
        cases = [
            ("row too long", "star.txt", lambda ls: ls[:-1] + [ls[-1] + "."], "row has 9 characters"),
            ("row missing", "star.txt", lambda ls: ls[:-1], "grid has 7 rows"),
            ("unknown key", "star.txt", lambda ls: ls[:-1] + ["tt..?.tt"], "unknown key '?'"),
            ("overlap", "star.txt", lambda ls: [l.replace("at 128 92", "at 126 92") for l in ls],
             "overlap at (126, 92)"),
            ("outside", "star.txt", lambda ls: [l.replace("at 128 92", "at 250 92") for l in ls],
             "leaves the atlas"),
            ("unknown palette", "star.txt", lambda ls: [l.replace("palette golds", "palette gold")
                                                        for l in ls], "unknown palette"),
        ]
        for label, file, edit, message in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as tmp:
                frames = os.path.join(tmp, "frames")
                shutil.copytree(FRAMES, frames)
                path = os.path.join(frames, file)
                with open(path) as f:
                    lines = f.read().splitlines()
                with open(path, "w") as f:
                    f.write("\n".join(edit(lines)) + "\n")
                with self.assertRaises(compose.ArtError) as caught:
                    compose.outputs(compose.load(frames))
                self.assertIn(message, str(caught.exception))

    def test_content_rules_catch_broken_art(self):
        def put(name, x, y, colour):
            def edit(pictures):
                pictures[name].pixels[y][x] = colour
            return edit

        def copy_cell(name, src, dst, width):
            def edit(pictures):
                for row in pictures[name].pixels:
                    row[dst * width:(dst + 1) * width] = row[src * width:(src + 1) * width]
            return edit

        cases = [
            ("gold in the lock", put("lock", 3, 4, 0xFFF99E1F), "reserved for coin"),
            ("white in the ghost", put("ghost", 3, 3, 0xFFFFFFFF), "reserved for"),
            ("flame in trophy 1", put("trophy", 14, 8, 0xFFE5240F), "trophy frame 1"),
            ("half alpha in the star", put("star", 4, 4, 0x80FFE27A), "has alpha 0x80"),
            ("coloured transparency", put("save", 0, 0, 0x00123456), "alpha 0 but is"),
            ("player without eye", put("player", 5, 3, 0xFF6EA9E0), "player frame 0"),
            ("coin too wide", put("coin", 8 + 7, 3, 0xFFF99E1F), "coin frame 1"),
            ("torch holder moved", put("torch", 16 + 3, 12, 0xFF905F1F), "holder differs"),
            ("same flames", copy_cell("torch", 0, 2, 8), "same flame"),
            ("medal mask", put("medal", 8 * 5 + 3, 0, 0), "medal cell 5"),
            ("word misses a blue", lambda p: [row.__setitem__(x, 0xFF89B6DD)
                                              for row in p["tarro"].pixels
                                              for x, c in enumerate(row) if c == 0xFFAFC8DD],
             "four title blues"),
            ("tile hole", put("tile_fg", 20, 3, 0), "not opaque"),
            ("ex shape", put("tile_fg_ex", 8 * 15 + 4, 4, 0xFFFFF7B3), "tile_fg_ex: shapes differ"),
            ("auto beyond 1 2 4 8", put("GraphicAuto", 8 * 3 + 4, 4, 0xFF7C848F),
             "autotiles: differs"),
            ("grad rises", put("grad", 0, 30, 0xF01A0E06), "alpha rises"),
            ("glass edge", put("glass", 5, 9, 0xB0B6DEFA), "columns 0 and 5"),
            ("bar gloss", put("bar", 2, 1, 0), "highlight"),
            ("name band", put("toast_prestige", 50, 20, 0xFFF2C14E), "name band"),
        ]
        for label, edit, message in cases:
            with self.subTest(label):
                pictures = copy.deepcopy(self.pictures)
                edit(pictures)
                with self.assertRaises(compose.ArtError) as caught:
                    compose.check_content(pictures)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
