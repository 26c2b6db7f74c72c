#!/usr/bin/env python3
"""Makes src/screen/font_table.cpp from an 8x8 PC console font.

Usage: psf_to_table.py CP437_MAPPING OUTPUT.cpp FONT.psf[.gz] [MORE_FONTS...]

Each font must be 8 pixels wide and 8 high, PSF1 or PSF2, with a Unicode table. The mapping
file gives, a line each, a byte of code page 437 and the code point of its glyph (both hex).

Console fonts stand one glyph in for several characters where they are short of room (single
lines for double box lines, arrows for triangles). So each byte takes the glyph of the first
font that gives its code point a glyph of its own; failing that one drawn below; failing that
the first font's shared glyph. Byte 0 stays blank.

The table in the repository was made with
  tools/psf_to_table.py tools/cp437.txt src/screen/font_table.cpp \
      /usr/share/consolefonts/Uni2-VGA8.psf.gz /usr/share/consolefonts/FullGreek-VGA8.psf.gz
"""
import gzip
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF2_MAGIC = b"\x72\xb5\x4a\x86"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_MODEHASSEQ = 0x04
PSF2_HAS_UNICODE_TABLE = 0x01

# Glyphs the console font has no code point for, in the look of the VGA ROM font.
# '#' is a lit pixel.
EXTRA_GLYPHS = {
    0x25BA: [  # black right-pointing pointer
        "#.......",
        "###.....",
        "#####...",
        "#######.",
        "#####...",
        "###.....",
        "#.......",
        "........",
    ],
    0x25C4: [  # black left-pointing pointer
        "......#.",
        "....###.",
        "..#####.",
        "#######.",
        "..#####.",
        "....###.",
        "......#.",
        "........",
    ],
    0x20A7: [  # peseta sign
        "#####...",
        "##..##..",
        "##..##..",
        "#####.#.",
        "##...##.",
        "##..####",
        "##...##.",
        "##...###",
    ],
    0x2310: [  # reversed not sign
        "........",
        "........",
        "........",
        "######..",
        "##......",
        "##......",
        "........",
        "........",
    ],
    0x221E: [  # infinity
        "........",
        "........",
        ".######.",
        "##.##.##",
        "##.##.##",
        ".######.",
        "........",
        "........",
    ],
    0x2229: [  # intersection
        ".####...",
        "##..##..",
        "##..##..",
        "##..##..",
        "##..##..",
        "##..##..",
        "##..##..",
        "........",
    ],
    0x2261: [  # identical to
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "........",
    ],
}


def bitmap_rows(picture):
    rows = []
    for line in picture:
        value = 0
        for x, pixel in enumerate(line[:8]):
            if pixel == "#":
                value |= 0x80 >> x
        rows.append(value)
    if len(rows) != 8:
        raise ValueError("a drawn glyph needs 8 rows")
    return rows


def read_font(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == PSF1_MAGIC:
        mode, height = data[2], data[3]
        count = 512 if mode & PSF1_MODE512 else 256
        width, size, start = 8, height, 4
        table = data[start + count * size:] if mode & (PSF1_MODEHASTAB | PSF1_MODEHASSEQ) else None
        unicode_of = read_psf1_table(table, count) if table is not None else None
    elif data[:4] == PSF2_MAGIC:
        _, start, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        table = data[start + count * size:] if flags & PSF2_HAS_UNICODE_TABLE else None
        unicode_of = read_psf2_table(table, count) if table is not None else None
    else:
        raise ValueError(f"{path}: not a PSF font")
    if width != 8 or height != 8:
        raise ValueError(f"{path}: glyphs are {width}x{height}, not 8x8")
    if unicode_of is None:
        raise ValueError(f"{path}: the font has no Unicode table")
    glyphs = [list(data[start + i * size:start + (i + 1) * size]) for i in range(count)]
    return glyphs, unicode_of


def read_psf1_table(table, count):
    """Code point -> glyph index. Sequences (after 0xFFFE) are skipped."""
    found = {}
    at = 0
    for index in range(count):
        in_sequence = False
        while True:
            (value,) = struct.unpack_from("<H", table, at)
            at += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                found.setdefault(value, index)
    return found


def read_psf2_table(table, count):
    found = {}
    at = 0
    for index in range(count):
        end = table.index(b"\xff", at)
        entry = table[at:end]
        at = end + 1
        single = entry.split(b"\xfe")[0]
        for character in single.decode("utf-8"):
            found.setdefault(ord(character), index)
    return found


def read_mapping(path):
    mapping = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].split()
            if len(line) >= 2:
                mapping[int(line[0], 16)] = int(line[1], 16)
    if sorted(mapping) != list(range(256)):
        raise ValueError(f"{path}: needs a code point for each of the 256 bytes")
    return mapping


def own_glyphs(glyphs, unicode_of, mapping):
    """Byte -> glyph for the bytes whose glyph in this font no other byte shares."""
    index_of = {b: unicode_of[mapping[b]] for b in range(1, 256) if mapping[b] in unicode_of}
    users = {}
    for index in index_of.values():
        users[index] = users.get(index, 0) + 1
    return {b: glyphs[i] for b, i in index_of.items() if users[i] == 1}


def build_table(fonts, mapping):
    owns = [own_glyphs(glyphs, unicode_of, mapping) for glyphs, unicode_of in fonts]
    first_glyphs, first_unicode = fonts[0]
    table = [[0] * 8]
    for byte in range(1, 256):
        code_point = mapping[byte]
        own = next((own[byte] for own in owns if byte in own), None)
        if own is not None:
            table.append(own)
        elif code_point in EXTRA_GLYPHS:
            table.append(bitmap_rows(EXTRA_GLYPHS[code_point]))
        elif code_point in first_unicode:
            table.append(first_glyphs[first_unicode[code_point]])
        else:
            raise ValueError(f"no glyph for byte 0x{byte:02X} (U+{code_point:04X})")
    return table


def write_source(path, table, mapping):
    lines = [
        "// Generated by tools/psf_to_table.py from 8x8 VGA console fonts; do not edit.",
        '#include "screen/font.h"',
        "",
        "namespace flonk {",
        "",
        "const std::array<Glyph, 256>& Font() {",
        "  static constexpr std::array<Glyph, 256> kGlyphs{{",
    ]
    for byte, rows in enumerate(table):
        cells = ", ".join(f"0x{row:02X}" for row in rows)
        lines.append(f"      {{{cells}}},  // 0x{byte:02X} U+{mapping[byte]:04X}")
    lines += ["  }};", "  return kGlyphs;", "}", "", "}  // namespace flonk", ""]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines))


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    mapping = read_mapping(argv[1])
    fonts = [read_font(path) for path in argv[3:]]
    write_source(argv[2], build_table(fonts, mapping), mapping)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
