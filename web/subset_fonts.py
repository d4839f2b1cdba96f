#!/usr/bin/env python3
"""Cuts the fallback font (DejaVu Sans and its bold) down to the code points the game's texts use.

Usage: subset_fonts.py ROOT OUT_DIR FONT...   writes OUT_DIR/<name of each FONT>.

The browser build packs DejaVu Sans only for the few glyphs the game's own typeface lacks (arrows, a
superscript, the brackets of the tables' notes); whole, the two files were 1.4 MB of the 1.75 MB of packed
data. The texts a player sees come from the tables in ROOT/assets and the strings in ROOT/src, so every
character of those files is kept, with printable ASCII and Latin-1 for what the game composes (numbers,
names) and the ellipsis and dashes; code points the font does not have are left out by the subsetter.
"""
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = ('.txt', '.csv', '.json', '.cpp', '.h')
ALWAYS = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026}


def code_points(root):
    points = set(ALWAYS)
    for folder in ('assets', 'src'):
        for path in sorted((root / folder).rglob('*')):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                points |= {ord(c) for c in path.read_text(encoding='utf-8', errors='ignore') if ord(c) >= 0x20}
    return points


def main():
    if len(sys.argv) < 4:
        print('usage: subset_fonts.py ROOT OUT_DIR FONT...', file=sys.stderr)
        return 1
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    points = code_points(root)
    for font in sys.argv[3:]:
        options = subset.Options()
        options.layout_features = ['*']  # kerning and the rest, for the glyphs kept
        options.name_IDs = ['*']
        options.notdef_outline = True
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=points)
        subsetter.subset(loaded)
        target = out / pathlib.Path(font).name
        subset.save_font(loaded, str(target), options)
        print(f'{target}: {pathlib.Path(font).stat().st_size} -> {target.stat().st_size} bytes')
    return 0


if __name__ == '__main__':
    sys.exit(main())
