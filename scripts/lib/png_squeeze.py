#!/usr/bin/env python3
"""Rewrites the game's screenshots (stored RGBA PNGs) as deflated RGB PNGs with the Sub filter, so the
gallery stays small in git. Usage: png_squeeze.py FILE..."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def squeeze(path):
    data = open(path, "rb").read()
    try:
        width, height, rows, bpp = read_png(data)
    except ValueError:
        return  # not one of the game's 8-bit screenshots: left as it is
    out = bytearray()
    for line in rows:
        rgb = bytearray(line) if bpp == 3 else bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        # Sub filter: each byte minus the one a pixel to its left.
        filtered = bytearray(len(rgb))
        for x in range(len(rgb)):
            filtered[x] = (rgb[x] - (rgb[x - 3] if x >= 3 else 0)) & 255
        out += b"\x01" + filtered
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


for name in sys.argv[1:]:
    squeeze(name)
