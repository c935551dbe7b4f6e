#!/usr/bin/env python3
"""Composes every embedded image from the text grids in this folder.

    python3 tools/art/compose.py [--out DIR] [--preview DIR]

Reads palettes.txt and frames/*.txt, checks them (sizes, keys, overlaps and
the content rules the game's code relies on, see check_content), and writes
the game's atlas and the engine's images as PNG files into DIR (default
assets/images). The bytes depend only on the inputs and the zlib version.
--preview DIR also writes a 4x contact sheet of everything, for review.
Standard library only.

Sources (one per file in frames/; '#' starts a comment line):
    frame NAME / at X Y / size W H / palette P...   then H rows of W keys
    image FILE.png / size W H / palette P...        an engine image, same grid
    format hex                                      (optional) rows of AARRGGBB words
    tiles NAME at X Y shapes FILE palette P...      a tile sheet from a shape file
    tiles NAME image FILE.png shapes FILE palette P...
    image FILE.png from NAME scale N margin M       a picture enlarged by repetition
Later palettes override earlier ones; '.' is always transparent. A shape file
holds 'size W H' and numbered 'tile N' blocks of role keys.
"""
import argparse
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ATLAS_SIZE = 256
TRANSPARENT = 0x00000000


class ArtError(Exception):
    pass


# ---------------------------------------------------------------- sources

def read_lines(path):
    """Lines without comments and blank lines, with their line numbers."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip()
            if not line or line.startswith("#"):
                continue
            yield number, line


def read_palettes(path):
    palettes = {}
    current = None
    for number, line in read_lines(path):
        words = line.split()
        if words[0] == "palette":
            if len(words) != 2 or words[1] in palettes:
                raise ArtError("%s:%d: bad or repeated palette line" % (path, number))
            current = palettes[words[1]] = {}
            continue
        if current is None or len(words) < 2 or len(words[0]) != 1:
            raise ArtError("%s:%d: expected 'KEY AARRGGBB role'" % (path, number))
        key = words[0]
        if key == "." or key in current:
            raise ArtError("%s:%d: key %r reserved or repeated" % (path, number, key))
        try:
            value = int(words[1], 16)
        except ValueError:
            raise ArtError("%s:%d: bad colour %r" % (path, number, words[1]))
        if len(words[1]) != 8:
            raise ArtError("%s:%d: colour must have 8 hex digits" % (path, number))
        current[key] = value
    return palettes


def merge_palettes(palettes, names, where):
    keys = {".": TRANSPARENT}
    for name in names:
        if name not in palettes:
            raise ArtError("%s: unknown palette %r" % (where, name))
        keys.update(palettes[name])  # later palettes override earlier ones
    return keys


def parse_grid(rows, width, height, keys, hexa, where):
    """Rows of keys (or of hex ARGB words) into a list of ARGB rows."""
    if len(rows) != height:
        raise ArtError("%s: grid has %d rows, size says %d" % (where, len(rows), height))
    pixels = []
    for number, row in rows:
        if hexa:
            cells = row.split()
            if len(cells) != width:
                raise ArtError("%s:%d: row has %d values, size says %d"
                               % (where, number, len(cells), width))
            try:
                if any(len(c) != 8 for c in cells):
                    raise ValueError
                pixels.append([int(c, 16) for c in cells])
            except ValueError:
                raise ArtError("%s:%d: values must be 8 hex digits (AARRGGBB)" % (where, number))
        else:
            if len(row) != width:
                raise ArtError("%s:%d: row has %d characters, size says %d"
                               % (where, number, len(row), width))
            out = []
            for column, key in enumerate(row):
                if key not in keys:
                    raise ArtError("%s:%d: unknown key %r at column %d"
                                   % (where, number, key, column))
                out.append(keys[key])
            pixels.append(out)
    return pixels


def read_shapes(path):
    """A shape file: 'size W H', then 'tile N' blocks of H rows of role keys."""
    size = None
    tiles = []
    for number, line in read_lines(path):
        words = line.split()
        if words[0] == "size" and size is None:
            size = tuple(numbers(words[1:], 2, "%s:%d" % (path, number)))
        elif words[0] == "tile":
            if numbers(words[1:], 1, "%s:%d" % (path, number))[0] != len(tiles):
                raise ArtError("%s:%d: tiles must be numbered in order" % (path, number))
            tiles.append([])
        elif tiles and size:
            tiles[-1].append((number, line))
        else:
            raise ArtError("%s:%d: unexpected line" % (path, number))
    if size is None or not tiles:
        raise ArtError("%s: no size or no tiles" % path)
    return size, tiles


def numbers(words, count, where):
    try:
        values = [int(w) for w in words]
    except ValueError:
        values = []
    if len(values) != count or any(v < 0 for v in values):
        raise ArtError("%s: expected %d whole numbers, got %r" % (where, count, " ".join(words)))
    return values


class Picture:
    """One frame of the atlas, or one engine image."""

    def __init__(self, name, source):
        self.name = name
        self.source = source
        self.at = None       # atlas position; None for an engine image
        self.file = None     # output file for an engine image
        self.pixels = None   # rows of ARGB
        self.derive = None   # (source name, scale, margin)

    @property
    def width(self):
        return len(self.pixels[0])

    @property
    def height(self):
        return len(self.pixels)


def read_picture(path, palettes):
    where = os.path.relpath(path, HERE)
    lines = list(read_lines(path))
    if not lines:
        raise ArtError("%s: empty" % where)
    words = lines[0][1].split()
    head = {}
    if words[0] == "tiles":
        return read_tiles(words, where, palettes)
    if words[0] == "image" and "from" in words:
        return read_derived(words, where)
    if words[0] not in ("frame", "image") or len(words) != 2:
        raise ArtError("%s: first line must be 'frame NAME' or 'image FILE'" % where)
    picture = Picture(words[1], where)
    if words[0] == "image":
        picture.file = words[1]
    index = 1
    while index < len(lines) and lines[index][1].split()[0] in ("at", "size", "palette", "format"):
        fields = lines[index][1].split()
        head[fields[0]] = fields[1:]
        index += 1
    if "size" not in head or "palette" not in head:
        raise ArtError("%s: needs 'size' and 'palette'" % where)
    if (words[0] == "frame") != ("at" in head):
        raise ArtError("%s: a frame needs 'at', an image must not have it" % where)
    width, height = numbers(head["size"], 2, where)
    if width == 0 or height == 0:
        raise ArtError("%s: empty size" % where)
    keys = merge_palettes(palettes, head["palette"], where)
    hexa = head.get("format") == ["hex"]
    picture.pixels = parse_grid(lines[index:], width, height, keys, hexa, where)
    if "at" in head:
        picture.at = tuple(numbers(head["at"], 2, where))
    return picture


def read_tiles(words, where, palettes):
    # tiles NAME (at X Y | image FILE) shapes FILE palette P...
    try:
        name = words[1]
        rest = words[2:]
        at = file = None
        if rest[0] == "at":
            at = (int(rest[1]), int(rest[2]))
            rest = rest[3:]
        elif rest[0] == "image":
            file = rest[1]
            rest = rest[2:]
        else:
            raise ValueError
        if rest[0] != "shapes" or rest[2] != "palette":
            raise ValueError
        shapes_file, palette_names = rest[1], rest[3:]
    except (IndexError, ValueError):
        raise ArtError("%s: expected 'tiles NAME at X Y|image FILE shapes FILE palette P...'" % where)
    (tw, th), tiles = read_shapes(os.path.join(HERE, shapes_file))
    keys = merge_palettes(palettes, palette_names, where)
    sheet = [[] for _ in range(th)]
    for number, tile in enumerate(tiles):
        grid = parse_grid(tile, tw, th, keys, False, "%s tile %d" % (shapes_file, number))
        for y in range(th):
            sheet[y].extend(grid[y])
    picture = Picture(name, where)
    picture.at, picture.file, picture.pixels = at, file, sheet
    picture.shapes = shapes_file
    return picture


def read_derived(words, where):
    # image FILE from SOURCE scale N margin M
    try:
        options = dict(zip(words[4::2], words[5::2]))
        picture = Picture(words[1], where)
        picture.file = words[1]
        picture.derive = (words[3], int(options["scale"]), int(options["margin"]))
    except (IndexError, KeyError, ValueError):
        raise ArtError("%s: expected 'image FILE from SOURCE scale N margin M'" % where)
    return picture


def derive(picture, pictures):
    source_name, scale, margin = picture.derive
    source = pictures.get(source_name)
    if source is None:
        raise ArtError("%s: unknown source %r" % (picture.source, source_name))
    size_w = source.width * scale + 2 * margin
    size_h = source.height * scale + 2 * margin
    rows = [[TRANSPARENT] * size_w for _ in range(size_h)]
    for y in range(source.height * scale):
        for x in range(source.width * scale):
            rows[margin + y][margin + x] = source.pixels[y // scale][x // scale]
    picture.pixels = rows


def load(frames_dir=None):
    palettes = read_palettes(os.path.join(HERE, "palettes.txt"))
    frames_dir = frames_dir or os.path.join(HERE, "frames")
    pictures = {}
    for entry in sorted(os.listdir(frames_dir)):
        if not entry.endswith(".txt"):
            continue
        picture = read_picture(os.path.join(frames_dir, entry), palettes)
        if picture.name in pictures:
            raise ArtError("%s: name %r used twice" % (picture.source, picture.name))
        pictures[picture.name] = picture
    for picture in pictures.values():
        if picture.derive:
            derive(picture, pictures)
    return pictures


# ---------------------------------------------------------------- composing

def compose_atlas(frames):
    atlas = [[TRANSPARENT] * ATLAS_SIZE for _ in range(ATLAS_SIZE)]
    owner = [[None] * ATLAS_SIZE for _ in range(ATLAS_SIZE)]
    for frame in frames:
        x0, y0 = frame.at
        if x0 < 0 or y0 < 0 or x0 + frame.width > ATLAS_SIZE or y0 + frame.height > ATLAS_SIZE:
            raise ArtError("%s: frame %r leaves the atlas" % (frame.source, frame.name))
        for y in range(frame.height):
            for x in range(frame.width):
                other = owner[y0 + y][x0 + x]
                if other is not None:
                    raise ArtError("frames %r and %r overlap at (%d, %d)"
                                   % (other, frame.name, x0 + x, y0 + y))
                owner[y0 + y][x0 + x] = frame.name
                atlas[y0 + y][x0 + x] = frame.pixels[y][x]
    return atlas


def png_bytes(rows):
    """PNG: signature, IHDR (8-bit RGBA), one IDAT of filter-0 rows, IEND."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for argb in row:
            raw += bytes(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    compressor = zlib.compressobj(9)
    data = compressor.compress(bytes(raw)) + compressor.flush()
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


# ---------------------------------------------------------------- content rules
# What the game's code relies on in the pictures; compose refuses to write
# art that breaks any of them.

PLAYER_BLUES = (0xFF6EA9E0, 0xFF5B8CBA, 0xFF507699)
ARMOUR_OTHERS = (0xFFFFFF00, 0xFFE3E310, 0xFFC9C920, 0xFFFFFFFF, 0xFFEBE1E1, 0xFFCCC2C2)
COIN_GOLDS = (0xFFF9B04A, 0xFFF99E1F, 0xFFDA8611, 0xFFC87909)
COIN_JADES = (0xFF3A9421, 0xFF347D1F, 0xFF2F701C, 0xFF2D611F)
FLAMES = (0xFFF49F17, 0xFFF55916, 0xFFE5240F, 0xFF410000)
HOLDERS = (0xFFBD7C28, 0xFFAF7120, 0xFF905F1F)
TORCH = FLAMES + HOLDERS
TORCH_BLUES = (0xFF87C1FF, 0xFF5B84FF, 0xFF3F46FF, 0xFF00002D,
               0xFFCCCCCC, 0xFFBDBDBD, 0xFFA1A1A1)
TITLE_BLUES = (0xFFAFC8DD, 0xFF89B6DD, 0xFF6EA9E0, 0xFF507699)
TITLE_OTHERS = (0xFFFFFF00, 0xFFF2F204, 0xFFE3E310, 0xFFC9C920,
                0xFFFFFFFF, 0xFFF2F2F2, 0xFFEBE1E1, 0xFFCCC2C2)
PLAYER_OTHER = (0xFF15222E, 0xFFF6D978, 0xFFFEFEFE, 0xFF000000)
HOUSE_GREYS = (0xFF2A2F36, 0xFF4A525C, 0xFF6E7782, 0xFF9AA3AD,
               0xFFB7BFC4, 0xFFDDE2E6, 0xFFF8F8F8)

# Which frames may hold each colour that the code looks for.
RESERVED = {}
for _colours, _frames in (
        (PLAYER_BLUES + ARMOUR_OTHERS, {"player"}),
        (COIN_GOLDS + COIN_JADES, {"coin"}),
        (TORCH + TORCH_BLUES, {"torch", "trophy"}),
        (TITLE_BLUES + TITLE_OTHERS, {"tarro", "deda"})):
    for _colour in _colours:
        RESERVED.setdefault(_colour, set()).update(_frames)

GRADED_ALPHA = {"glass", "glass_borkend", "grad"}


def cells(frame, width, height):
    """The frame cut into cells of width x height, left to right."""
    out = []
    for left in range(0, frame.width, width):
        out.append([row[left:left + width] for row in frame.pixels[:height]])
    return out


def colours(grid):
    return {p for row in grid for p in row if p >> 24}


def column_span(grid):
    used = [x for row in grid for x, p in enumerate(row) if p >> 24]
    return (min(used), max(used)) if used else None


def alpha_mask(grid):
    return [[p >> 24 != 0 for p in row] for row in grid]


def partition(grid):
    """Pixels grouped by equal colour, as a set of frozensets of positions."""
    groups = {}
    for y, row in enumerate(grid):
        for x, p in enumerate(row):
            groups.setdefault(p, set()).add((x, y))
    return {frozenset(g) for g in groups.values()}


def check_content(pictures):
    errors = []

    def rule(ok, message):
        if not ok:
            errors.append(message)

    def need(name):
        if name not in pictures:
            errors.append("missing picture %r" % name)
            return None
        return pictures[name]

    # Every image: alpha-0 pixels are exactly 0.
    for picture in pictures.values():
        for y, row in enumerate(picture.pixels):
            for x, p in enumerate(row):
                rule(p >> 24 or p == 0, "%s: (%d, %d) has alpha 0 but is 0x%08X"
                     % (picture.name, x, y, p))

    # Atlas frames: only full alpha outside the graded frames; reserved colours.
    for frame in (p for p in pictures.values() if p.at):
        for y, row in enumerate(frame.pixels):
            for x, p in enumerate(row):
                alpha = p >> 24
                graded = frame.name in GRADED_ALPHA or (frame.name == "bar" and (x, y) == (2, 1))
                rule(graded or alpha in (0, 255), "%s: (%d, %d) has alpha 0x%02X"
                     % (frame.name, x, y, alpha))
                allowed = RESERVED.get(p)
                rule(allowed is None or frame.name in allowed,
                     "%s: (%d, %d) uses colour 0x%08X reserved for %s"
                     % (frame.name, x, y, p, "/".join(sorted(allowed or ()))))

    player = need("player")
    if player:
        for index, cell in enumerate(cells(player, 8, 16)):
            used = colours(cell)
            rule(used <= set(PLAYER_BLUES + PLAYER_OTHER),
                 "player frame %d: colours beyond ink, blues, face, eye and pupil" % index)
            rule(set(PLAYER_BLUES) | {0xFFFEFEFE} <= used,
                 "player frame %d: needs all three blues and the eye" % index)
            rule(any(p >> 24 for p in cell[15]), "player frame %d: row 15 empty" % index)

    coin = need("coin")
    if coin:
        bitmap = [row + [TRANSPARENT, TRANSPARENT] for row in coin.pixels]  # pasted in 32 x 8
        rule(colours(coin.pixels) <= set(COIN_GOLDS), "coin: colours beyond the four golds")
        spans = [(0, 7), (1, 6), (2, 5), (3, 4)]
        for index in range(4):
            cell = [row[8 * index:8 * index + 8] for row in bitmap]
            rule(column_span(cell) == spans[index], "coin frame %d: occupies columns %s, not %s"
                 % (index, column_span(cell), spans[index]))
        rule(not any(row[x] >> 24 for row in bitmap for x in (30, 31)), "coin: columns 30-31 used")

    torch = need("torch")
    if torch:
        frames = cells(torch, 8, 16)
        rule(colours(torch.pixels) <= set(TORCH), "torch: colours beyond the seven")
        for index, cell in enumerate(frames):
            rule(set(FLAMES) <= colours(cell), "torch frame %d: lacks a flame colour" % index)
            rule(cell[8:] == frames[0][8:], "torch frame %d: holder differs from frame 0" % index)
        for a in range(3):
            for b in range(a + 1, 3):
                rule(frames[a][:8] != frames[b][:8], "torch frames %d and %d: same flame" % (a, b))

    trophy = need("trophy")
    if trophy:
        for index, cell in enumerate(cells(trophy, 10, 10)):
            used = colours(cell)
            rule(used, "trophy frame %d: empty" % index)
            if index == 0:
                rule(used <= set(HOUSE_GREYS), "trophy frame 0: not only house greys")
            elif index == 5:
                rule(set(FLAMES) <= used, "trophy frame 5: lacks a flame colour")
            else:
                rule(not used & set(TORCH), "trophy frame %d: uses a torch colour" % index)

    medal = need("medal")
    if medal:
        medals = cells(medal, 8, 8)
        rule(colours(medals[0]) and colours(medals[0]) <= set(HOUSE_GREYS),
             "medal cell 0: not only house greys")
        for index in range(2, len(medals)):
            rule(alpha_mask(medals[index]) == alpha_mask(medals[1]),
                 "medal cell %d: alpha mask differs from cell 1" % index)

    for name in ("tarro", "deda"):
        word = need(name)
        if word:
            rule(colours(word.pixels) == set(TITLE_BLUES),
                 "%s: must use exactly the four title blues" % name)
            rule(any(p >> 24 for p in word.pixels[-1]), "%s: bottom row empty" % name)

    sheets = {name: need(name) for name in ("tile_fg", "tile_fg_ex", "GraphicAuto",
                                             "GraphicAutoAlt", "tile_bg", "tile_bg_ex")}
    if all(sheets.values()):
        for name, sheet in sheets.items():
            rule(all(p >> 24 == 255 for row in sheet.pixels for p in row), "%s: not opaque" % name)
        fg = sheets["tile_fg"].pixels
        rule(partition(fg) == partition(sheets["tile_fg_ex"].pixels),
             "tile_fg_ex: shapes differ from tile_fg")
        rule(partition(fg) == partition(sheets["GraphicAutoAlt"].pixels),
             "autotiles_alt: shapes differ from tile_fg")
        auto, alt = sheets["GraphicAuto"].pixels, sheets["GraphicAutoAlt"].pixels
        for y in range(len(alt)):
            for x in range(len(alt[0])):
                rule(x // 8 in (1, 2, 4, 8) or auto[y][x] == alt[y][x],
                     "autotiles: differs from the ALT sheet at (%d, %d) outside tiles 1, 2, 4, 8"
                     % (x, y))

    grad = need("grad")
    if grad:
        alphas = [row[0] >> 24 for row in grad.pixels]
        rule(all(a >= b for a, b in zip(alphas, alphas[1:])), "grad: alpha rises downwards")
        rule(grad.pixels[-1][0] == TRANSPARENT, "grad: last row not transparent")

    glass = [need("glass"), need("glass_borkend")]
    if all(glass):
        for pane in glass:
            rule(all(row[x] >> 24 == 255 for row in pane.pixels for x in (0, 5)),
                 "%s: columns 0 and 5 not opaque" % pane.name)
        rule(glass[0].pixels != glass[1].pixels, "glass_borkend: same as glass")

    bar = need("bar")
    if bar:
        column = [row[2] for row in bar.pixels]
        rule(column[0] >> 24 == 255 and column[7] >> 24 == 255, "bar: column 2 rows 0 and 7 not opaque")
        rule(column[1] == 0x80FFFFFF, "bar: column 2 row 1 is not the highlight")
        rule(all(p == TRANSPARENT for p in column[2:7]), "bar: column 2 rows 2-6 not transparent")

    toast = need("toast_prestige")
    if toast:
        band = {toast.pixels[y][x] for y in range(15, 29) for x in range(3, 95)}
        rule(len(band) == 1, "toast_prestige: the name band holds %d colours" % len(band))

    if errors:
        raise ArtError("content rules broken:\n  " + "\n  ".join(errors[:40])
                       + ("\n  ... %d more" % (len(errors) - 40) if len(errors) > 40 else ""))


SIZES = {"atlas.png": (256, 256), "sprite_default.png": (16, 16), "logo.png": (100, 100),
         "autotiles.png": (128, 8), "autotiles_alt.png": (128, 8),
         "window_close.png": (8, 8), "window_handle.png": (10, 10)}


def outputs(pictures):
    frames = [p for p in pictures.values() if p.at]
    images = {"atlas.png": compose_atlas(frames)}
    for picture in pictures.values():
        if picture.file:
            if picture.file in images:
                raise ArtError("%s: output %s written twice" % (picture.source, picture.file))
            images[picture.file] = picture.pixels
    for name, size in SIZES.items():
        if name not in images:
            raise ArtError("no source writes %s" % name)
        got = (len(images[name][0]), len(images[name]))
        if got != size:
            raise ArtError("%s is %d x %d, must be %d x %d" % ((name,) + got + size))
    extra = set(images) - set(SIZES)
    if extra:
        raise ArtError("unexpected outputs: %s" % ", ".join(sorted(extra)))
    return images


# ---------------------------------------------------------------- preview

FONT = {  # 3 x 5 glyphs for the preview labels
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011",
    "d": "110101101101110", "e": "111100110100111", "f": "111100110100100",
    "g": "011100101101011", "h": "101101111101101", "i": "111010010010111",
    "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010",
    "p": "110101110100100", "q": "010101101110011", "r": "110101110101101",
    "s": "011100010001110", "t": "111010010010010", "u": "101101101101111",
    "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "_": "000000000000111",
    ".": "000000000000010", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001",
    "5": "111100110001110", "6": "011100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001110", "?": "110001010000010",
}


def write_preview(directory, pictures, images, scale=4):
    atlas = images["atlas.png"]
    others = [n for n in sorted(images) if n != "atlas.png"]
    # engine images in a strip below the atlas, wrapped to the atlas width
    width = ATLAS_SIZE * scale + 16
    places, left, top, line_h = [], 8, ATLAS_SIZE * scale + 32, 0
    for name in others:
        w, h = len(images[name][0]) * scale, len(images[name]) * scale
        if left + w > width - 8 and left > 8:
            left, top, line_h = 8, top + line_h + 24, 0
        places.append((name, left, top))
        left += max(w, 4 * len(name) + 2) + 16
        line_h = max(line_h, h)
    height = top + line_h + 8
    canvas = [[0] * width for _ in range(height)]
    for y in range(height):  # checkerboard shows transparency
        for x in range(width):
            canvas[y][x] = 0xFF3C3C46 if ((x // 8) + (y // 8)) % 2 else 0xFF32323A

    def blit(rows, left, top):
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                a = p >> 24
                if not a:
                    continue
                for dy in range(scale):
                    line = canvas[top + y * scale + dy]
                    for dx in range(scale):
                        under = line[left + x * scale + dx]
                        mixed = 0xFF000000
                        for shift in (16, 8, 0):
                            c = ((p >> shift & 255) * a + (under >> shift & 255) * (255 - a)) // 255
                            mixed |= c << shift
                        line[left + x * scale + dx] = mixed

    def box(left, top, w, h, colour):
        for x in range(left, left + w):
            canvas[top][x] = canvas[top + h - 1][x] = colour
        for y in range(top, top + h):
            canvas[y][left] = canvas[y][left + w - 1] = colour

    def label(text, left, top):
        for i, ch in enumerate(text.lower()):
            glyph = FONT.get(ch, FONT["?"])
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        canvas[top + gy][left + 4 * i + gx] = 0xFFFFFF40

    def label_box(text, left, top):
        w = 4 * len(text) + 1
        for y in range(top, top + 7):
            for x in range(left, min(left + w, width)):
                canvas[y][x] = 0xFF000000
        label(text, left + 1, top + 1)

    blit(atlas, 8, 8)
    for frame in sorted((p for p in pictures.values() if p.at), key=lambda p: p.at):
        x, y = frame.at
        box(8 + x * scale, 8 + y * scale, frame.width * scale, frame.height * scale, 0xFFFF4040)
    for frame in sorted((p for p in pictures.values() if p.at), key=lambda p: p.at):
        x, y = frame.at
        label_box(frame.name, 9 + x * scale, 9 + y * scale)
    for name, left, top in places:
        label_box(name, left, top - 8)
        blit(images[name], left, top)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "contact_sheet.png"), "wb") as f:
        f.write(png_bytes(canvas))


# ---------------------------------------------------------------- main

def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "images"))
    parser.add_argument("--preview")
    args = parser.parse_args(argv)
    try:
        pictures = load()
        images = outputs(pictures)
        check_content(pictures)
    except ArtError as error:
        print("compose.py: %s" % error, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name in sorted(images):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(png_bytes(images[name]))
    if args.preview:
        if os.path.abspath(args.preview).startswith(os.path.join(REPO, "assets")):
            print("compose.py: the preview does not belong under assets/", file=sys.stderr)
            return 1
        write_preview(args.preview, pictures, images)
    return 0


if __name__ == "__main__":
    sys.exit(main())
