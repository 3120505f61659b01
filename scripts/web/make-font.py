#!/usr/bin/python3
"""Cuts the packaged Chinese font down to the characters the game can show: printable ASCII
(numbers, names typed in) and every other character in its sources and resources. The full font
is about 5 MB, the page's whole data budget twice over.

Usage: make-font.py FONT OUTPUT SOURCE_DIR..."""
import pathlib
import sys

from fontTools import subset


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob('*'):
            if path.suffix in ('.json', '.txt', '.cpp', '.h'):
                chars.update(c for c in path.read_text(encoding='utf-8') if ord(c) > 0x7F)
    return ''.join(sorted(chars))


def main():
    font, output, *folders = sys.argv[1:]
    text = characters(folders)
    options = subset.Options()
    options.font_number = 0
    options.layout_features = []
    options.drop_tables += ['FFTM']  # FontForge's time stamps
    options.hinting = False
    options.desubroutinize = True
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=text)
    cutter.subset(loaded)
    subset.save_font(loaded, output, options)
    print(f'{output}: {len(text)} characters')


if __name__ == '__main__':
    main()
