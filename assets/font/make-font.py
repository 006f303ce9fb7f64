#!/usr/bin/python3
"""Builds the programs' own face "Mirv" (Mirv-Regular.TTF) and its licence file.

The glyphs are SIL's Andika, a face designed for children learning to read,
taken from Debian's fonts-sil-andika. The Open Font License reserves the name
"Andika" for the original, so the modified font must carry a name of its own:
every name record that names the family is rewritten to "Mirv".

Usage: make-font.py SOURCE.ttf DEBIAN-COPYRIGHT OUTPUT.TTF OUTPUT-LICENCE.txt
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "Mirv"
STYLE = "Regular"

# Name IDs: 1 family, 2 subfamily, 3 unique id, 4 full name, 6 PostScript name,
# 16/17 typographic family/subfamily, 21/22 WWS family/subfamily.
NEW_NAMES = {
    1: FAMILY,
    2: STYLE,
    3: f"{FAMILY}-{STYLE};Mirvalden",
    4: f"{FAMILY} {STYLE}",
    6: f"{FAMILY}-{STYLE}",
    16: FAMILY,
    17: STYLE,
    21: FAMILY,
    22: STYLE,
}


def rename_family(font):
    name_table = font["name"]
    for record in list(name_table.names):
        if record.nameID in NEW_NAMES:
            name_table.setName(NEW_NAMES[record.nameID], record.nameID,
                               record.platformID, record.platEncID, record.langID)
    # Some readers only look at the Windows English records: make sure they exist.
    for name_id, text in NEW_NAMES.items():
        if name_id in (1, 2, 4, 6):
            name_table.setName(text, name_id, 3, 1, 0x409)


def licence_text(copyright_path):
    """The OFL text as Debian ships it in the package's copyright file."""
    lines = open(copyright_path, encoding="utf-8").read().splitlines()
    start = max(i for i, line in enumerate(lines) if line.startswith("License: OFL-1.1"))
    body = []
    for line in lines[start + 1:]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    header = (
        "Mirv-Regular.TTF is a Modified Version of Andika Regular by SIL International,\n"
        "renamed \"Mirv\" as the Open Font License requires, for use by Mirvalden.\n"
        "It is distributed under the licence below.\n\n"
    )
    return header + "\n".join(body).strip() + "\n"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, copyright_path, output, licence = sys.argv[1:]
    font = TTFont(source)
    rename_family(font)
    font.save(output)
    with open(licence, "w", encoding="utf-8") as out:
        out.write(licence_text(copyright_path))


if __name__ == "__main__":
    main()
