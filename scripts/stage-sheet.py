#!/usr/bin/env python3
"""Draws every stage of a stage set as one PNG contact sheet, for looking the maps over.

    scripts/stage-sheet.py easy|normal OUT.png [MAPS_DIR]

Each stage is a block of 25 x 21 cells, six stages to a row; rows 15 to 24 and column 20 (off the
screen in the game) are drawn darker. Each code family has its own colour; cells other than
ground and space get a black frame so that single ones stand out.
"""
import struct
import sys
import zlib

CELL = 8
ROWS, COLS, STAGES = 25, 21, 23


def read_legend(maps):
    legend = {}
    for line in open(f"{maps}/legend.txt", encoding="utf-8"):
        line = line.rstrip("\n")
        if line and not line.startswith("//"):
            legend[line[0]] = int(line.split()[1])
    return legend


def read_set(path, legend, easy=None):
    lines = [l.rstrip("\r\n") for l in open(path, encoding="utf-8")]
    lines = [l for l in lines if l and not l.startswith("//")]
    stages, i = {}, 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if len(words) > 2:  # "stage N same as easy M"
            stages[int(words[1])] = easy[int(words[5])]
            continue
        stages[int(words[1])] = [[legend[ch] for ch in lines[i + r]] for r in range(ROWS)]
        i += ROWS
    return stages


def colour(code):
    fixed = {0: (140, 90, 40), 1: (235, 240, 255), 3: (200, 150, 60), 11: (120, 80, 20),
             15: (200, 170, 90), 98: (0, 90, 0), 99: (150, 150, 150), 500: (255, 200, 255),
             501: (230, 120, 230), 502: (190, 120, 70), 600: (230, 180, 100), 1000: (110, 70, 30),
             1001: (255, 255, 200)}
    if code in fixed:
        return fixed[code]
    for low, high, rgb in ((4, 6, (0, 170, 0)), (10, 10, (90, 60, 30)), (20, 28, (0, 0, 255)),
                           (90, 93, (200, 0, 0)), (100, 453, (255, 100, 0)), (504, 511, (255, 255, 0)),
                           (650, 653, (255, 0, 255)), (700, 702, (255, 215, 0))):
        if low <= code <= high:
            return rgb
    return (0, 0, 0)


def draw(stages):
    width, height = 6 * (COLS * CELL + 6), 4 * (ROWS * CELL + 6)
    pixels = [[(60, 60, 60)] * width for _ in range(height)]
    for s, grid in stages.items():
        left, top = (s % 6) * (COLS * CELL + 6), (s // 6) * (ROWS * CELL + 6)
        for r in range(ROWS):
            for c in range(COLS):
                code = grid[r][c]
                base = colour(code)
                if r >= 15 or c == 20:
                    base = tuple(v * 3 // 4 for v in base)
                for y in range(CELL):
                    for x in range(CELL):
                        edge = code not in (0, 1) and (x in (0, CELL - 1) or y in (0, CELL - 1))
                        pixels[top + r * CELL + y][left + c * CELL + x] = (0, 0, 0) if edge else base
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(v for rgb in row for v in rgb) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("easy", "normal"):
        sys.exit(__doc__)
    maps = sys.argv[3] if len(sys.argv) == 4 else "game/stages"
    legend = read_legend(maps)
    easy = read_set(f"{maps}/easy.txt", legend)
    stages = easy if sys.argv[1] == "easy" else read_set(f"{maps}/normal.txt", legend, easy)
    write_png(sys.argv[2], *draw(stages))


if __name__ == "__main__":
    main()
