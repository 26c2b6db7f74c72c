#!/usr/bin/env python3
"""Makes src/screen/font_table.cpp from an 8x8 PC console font.

Usage: psf_to_table.py CP437_MAPPING OUTPUT.cpp FONT.psf[.gz]

The font must be 8 pixels wide and 8 high, PSF1 or PSF2, with a Unicode table. The mapping
file gives, a line each, a byte of code page 437 and the code point of its glyph (both hex).

Each byte takes the font's glyph for its code point, unless a glyph is drawn for it below:
the console font has none for a few characters, stands one glyph in for several where it is
short of room (single lines for double box lines, arrows for triangles), and most of its Greek
letters are copies of other glyphs. Byte 0 stays blank. Bytes that end up looking alike are
listed on stderr.

The table in the repository was made with
  tools/psf_to_table.py tools/cp437.txt src/screen/font_table.cpp \
      /usr/share/consolefonts/Uni2-VGA8.psf.gz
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

# Glyphs the console font lacks or gets wrong, in the look of the VGA ROM font. '#' is lit.
# Its Greek letters are mostly copies of other glyphs, and a few mathematical signs
# are drawn with one-pixel strokes.
EXTRA_GLYPHS = {
    0x03B1: [  # small alpha
        "........",
        "........",
        ".###.##.",
        "##.###..",
        "##..#...",
        "##.###..",
        ".###.##.",
        "........",
    ],
    0x0393: [  # capital gamma
        "######..",
        "##..##..",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
        "........",
    ],
    0x03A9: [  # capital omega
        "..###...",
        ".##.##..",
        "##...##.",
        "##...##.",
        ".##.##..",
        ".##.##..",
        "###.###.",
        "........",
    ],
    0x03C6: [  # small phi
        ".....##.",
        "....##..",
        ".######.",
        "##.##.##",
        "##.##.##",
        ".######.",
        ".##.....",
        "##......",
    ],
    0x03C0: [  # small pi
        "........",
        "#######.",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        "........",
    ],
    0x03A3: [  # capital sigma
        "#######.",
        "##...##.",
        ".##.....",
        "..##....",
        ".##.....",
        "##...##.",
        "#######.",
        "........",
    ],
    0x03C3: [  # small sigma
        "........",
        "........",
        ".######.",
        "##.##...",
        "##.##...",
        "##.##...",
        ".###....",
        "........",
    ],
    0x03C4: [  # small tau
        "........",
        ".###.##.",
        "##.###..",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "........",
    ],
    0x03A6: [  # capital phi
        "######..",
        "..##....",
        ".####...",
        "##..##..",
        "##..##..",
        ".####...",
        "..##....",
        "######..",
    ],
    0x0398: [  # capital theta
        "..###...",
        ".##.##..",
        "##...##.",
        "#######.",
        "##...##.",
        ".##.##..",
        "..###...",
        "........",
    ],
    0x03B4: [  # small delta
        "..###...",
        ".##.....",
        "..##....",
        ".#####..",
        "##..##..",
        "##..##..",
        ".####...",
        "........",
    ],
    0x03B5: [  # small epsilon
        "..###...",
        ".##.....",
        "##......",
        "#####...",
        "##......",
        ".##.....",
        "..###...",
        "........",
    ],
    0x2320: [  # top half integral
        "....###.",
        "...##.##",
        "...##.##",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
    ],
    0x2321: [  # bottom half integral
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "##.##...",
        "##.##...",
        ".###....",
    ],
    0x221A: [  # square root
        "....####",
        "....##..",
        "....##..",
        "....##..",
        "###.##..",
        ".##.##..",
        "..####..",
        "...###..",
    ],
    0x207F: [  # superscript n
        "##.##...",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        "........",
        "........",
        "........",
    ],
    0x2248: [  # almost equal
        "........",
        ".###.##.",
        "##.###..",
        "........",
        ".###.##.",
        "##.###..",
        "........",
        "........",
    ],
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


# Box drawing with double lines, and the two triangles, as rows of pixels (top bit leftmost):
# single strokes in columns 3-4 and row 4, double ones in columns 2-3 and 5-6 and rows 2 and 4.
ROW_GLYPHS = {
    0x25B2: (0x00, 0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x00, 0x00),  # black up-pointing triangle
    0x25BC: (0x00, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00),  # black down-pointing triangle
    0x2550: (0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00),  # double horizontal
    0x2551: (0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36),  # double vertical
    0x2552: (0x00, 0x00, 0x1F, 0x18, 0x1F, 0x18, 0x18, 0x18),  # down single and right double
    0x2553: (0x00, 0x00, 0x00, 0x00, 0x3F, 0x36, 0x36, 0x36),  # down double and right single
    0x2554: (0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36),  # double down and right
    0x2555: (0x00, 0x00, 0xF8, 0x18, 0xF8, 0x18, 0x18, 0x18),  # down single and left double
    0x2556: (0x00, 0x00, 0x00, 0x00, 0xFE, 0x36, 0x36, 0x36),  # down double and left single
    0x2557: (0x00, 0x00, 0xFE, 0x06, 0xF6, 0x36, 0x36, 0x36),  # double down and left
    0x2558: (0x18, 0x18, 0x1F, 0x18, 0x1F, 0x00, 0x00, 0x00),  # up single and right double
    0x2559: (0x36, 0x36, 0x36, 0x36, 0x3F, 0x00, 0x00, 0x00),  # up double and right single
    0x255A: (0x36, 0x36, 0x37, 0x30, 0x3F, 0x00, 0x00, 0x00),  # double up and right
    0x255B: (0x18, 0x18, 0xF8, 0x18, 0xF8, 0x00, 0x00, 0x00),  # up single and left double
    0x255C: (0x36, 0x36, 0x36, 0x36, 0xFE, 0x00, 0x00, 0x00),  # up double and left single
    0x255D: (0x36, 0x36, 0xF6, 0x06, 0xFE, 0x00, 0x00, 0x00),  # double up and left
    0x255E: (0x18, 0x18, 0x1F, 0x18, 0x1F, 0x18, 0x18, 0x18),  # vertical single, right double
    0x255F: (0x36, 0x36, 0x36, 0x36, 0x37, 0x36, 0x36, 0x36),  # vertical double, right single
    0x2560: (0x36, 0x36, 0x37, 0x30, 0x37, 0x36, 0x36, 0x36),  # double vertical and right
    0x2561: (0x18, 0x18, 0xF8, 0x18, 0xF8, 0x18, 0x18, 0x18),  # vertical single, left double
    0x2562: (0x36, 0x36, 0x36, 0x36, 0xF6, 0x36, 0x36, 0x36),  # vertical double, left single
    0x2563: (0x36, 0x36, 0xF6, 0x06, 0xF6, 0x36, 0x36, 0x36),  # double vertical and left
    0x2564: (0x00, 0x00, 0xFF, 0x00, 0xFF, 0x18, 0x18, 0x18),  # down single, horizontal double
    0x2565: (0x00, 0x00, 0x00, 0x00, 0xFF, 0x36, 0x36, 0x36),  # down double, horizontal single
    0x2566: (0x00, 0x00, 0xFF, 0x00, 0xF7, 0x36, 0x36, 0x36),  # double down and horizontal
    0x2567: (0x18, 0x18, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00),  # up single, horizontal double
    0x2568: (0x36, 0x36, 0x36, 0x36, 0xFF, 0x00, 0x00, 0x00),  # up double, horizontal single
    0x2569: (0x36, 0x36, 0xF7, 0x00, 0xFF, 0x00, 0x00, 0x00),  # double up and horizontal
    0x256A: (0x18, 0x18, 0xFF, 0x18, 0xFF, 0x18, 0x18, 0x18),  # vertical single, horiz. double
    0x256B: (0x36, 0x36, 0x36, 0x36, 0xFF, 0x36, 0x36, 0x36),  # vertical double, horiz. single
    0x256C: (0x36, 0x36, 0xF7, 0x00, 0xF7, 0x36, 0x36, 0x36),  # double vertical and horizontal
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


def drawn_glyph(code_point):
    if code_point in EXTRA_GLYPHS:
        return bitmap_rows(EXTRA_GLYPHS[code_point])
    if code_point in ROW_GLYPHS:
        return list(ROW_GLYPHS[code_point])
    return None


def build_table(glyphs, unicode_of, mapping):
    table = [[0] * 8]
    for byte in range(1, 256):
        code_point = mapping[byte]
        drawn = drawn_glyph(code_point)
        if drawn is not None:
            table.append(drawn)
        elif code_point in unicode_of:
            table.append(glyphs[unicode_of[code_point]])
        else:
            raise ValueError(f"no glyph for byte 0x{byte:02X} (U+{code_point:04X})")
    return table


def report_lookalikes(table):
    seen = {}
    for byte, rows in enumerate(table):
        seen.setdefault(tuple(rows), []).append(byte)
    for bytes_alike in seen.values():
        if len(bytes_alike) > 1:
            sys.stderr.write("alike: " + " ".join(f"0x{b:02X}" for b in bytes_alike) + "\n")


def write_source(path, table, mapping):
    lines = [
        "// Generated by tools/psf_to_table.py from an 8x8 VGA console font; do not edit.",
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
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    mapping = read_mapping(argv[1])
    glyphs, unicode_of = read_font(argv[3])
    table = build_table(glyphs, unicode_of, mapping)
    report_lookalikes(table)
    write_source(argv[2], table, mapping)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
