#!/usr/bin/env python3
"""Draws the game's icon (a clean plate on the wash area's blue, with two soap bubbles) as PNG files.

Usage: make_icon.py OUT_DIR: writes icon-192.png and icon-512.png. Only the standard library is needed.
"""
import math
import struct
import sys
import zlib

SKY = (140, 194, 237)
RIM = (235, 240, 245)
WELL = (255, 255, 255)
LINE = (176, 196, 214)
BUBBLE = (214, 236, 252)


def colour_at(u, v):
    """The icon's colour at (u, v) in 0..1 from the top-left, drawn inside the maskable safe zone."""
    dx, dy = u - 0.5, v - 0.52
    r = math.hypot(dx, dy)
    # Everything lies inside the circle of 80% of the side that a launcher may cut a maskable icon to.
    for cx, cy, cr in ((0.72, 0.27, 0.06), (0.8, 0.37, 0.04)):
        br = math.hypot(u - cx, v - cy)
        if br < cr:
            return LINE if br > cr - 0.012 else BUBBLE
    if r < 0.34:
        if r > 0.325:
            return LINE
        if r < 0.22:
            return WELL if r < 0.205 else LINE
        return RIM
    return SKY


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            # Four samples a pixel smooth the edges.
            acc = [0, 0, 0]
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = colour_at((x + sx) / size, (y + sy) / size)
                acc = [a + b for a, b in zip(acc, c)]
            rows.extend(a // 4 for a in acc)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) +
            chunk(b'IEND', b''))


def main():
    out = sys.argv[1]
    for size in (192, 512):
        with open(f'{out}/icon-{size}.png', 'wb') as f:
            f.write(png(size))


if __name__ == '__main__':
    main()
