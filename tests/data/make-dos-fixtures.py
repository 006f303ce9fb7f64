#!/usr/bin/python3
# Writes the DOS exercise fixtures (*.mvd, code page 850, CR LF) the editor tests import.
# Run from this folder; the files are kept in the repository, this script shows how they were made.

def cp850(text):
    return text.encode("cp850")

def lines(*parts):
    return b"".join(p + b"\r\n" for p in parts)

# Header keys in upper and lower case, a comment, an empty line and a line without any marker
# in the header, the one-line introduction, and body lines with Swedish letters, two colons, no
# colon and a blank line.
djur = lines(
    cp850("$ Djur på gården, gjord för hand"),
    cp850("ANTALORD=12"),
    cp850("FÖRSÖK=3"),
    cp850("tidspress=2 sekunder"),
    cp850("VISAFÖRSTA=0"),
    b"",
    cp850("en rad utan markör"),
    cp850("LEDTRÅDAR=1"),
    cp850("SlumpDrag=1"),
    cp850("ORDLÄNGD=0"),
    cp850("LÅSNING=1"),
    cp850("OKÄND=7"),
    cp850("§Skriv djurens namn på svenska!"),
    cp850("@ här börjar orden"),
    cp850("älg:Skogens kung"),
    cp850("gås:Säger: kackel"),
    b"",
    cp850("ödla"),
    cp850("björn:Stor och brun"),
) + b"\x1a"
open("djur.mvd", "wb").write(djur)

# Every byte of the conversion table, a byte the table leaves alone (9B) and the five-line
# introduction (each line loses its last character).
table = bytes([0x7F] + list(range(0x80, 0x98)) + [0x99, 0x9A, 0x9D, 0x9E]
              + list(range(0xA0, 0xA6)) + list(range(0xB3, 0xBB)) + [0xC0, 0xC1]
              + list(range(0xD2, 0xD9)) + [0xDE, 0xE0, 0xE2, 0xE3, 0xE9, 0xEA, 0xEB,
                                           0xF8, 0xF9, 0xFA])
assert len(table) == 62
tecken = lines(
    cp850("SLUMPDRAG=0"),
    cp850("VISAFÖRSTA=1"),
    b"\x9c",
    cp850("Första raden."),
    cp850("Andra raden."),
    cp850("Tredje, med å ä ö."),
    cp850("Fjärde."),
    cp850("Femte!."),
    b"@",
    b"tabell:" + table,
    b"pil:\x9b",
)
open("TECKEN.MVD", "wb").write(tecken)
