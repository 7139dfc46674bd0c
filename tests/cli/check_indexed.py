"""Checks an indexed export against its sheet and palette, with Pillow only.

  check_indexed.py SHEET OUT ZOOM TRANSPARENT PALETTE EXACT

PALETTE is a file of one RRGGBB a line: the palette's entries from index 0.
OUT must be a palette picture (mode P) whose colour table starts with those
entries (holds exactly those when EXACT is 1), every pixel the index of the
first entry of its sheet pixel's colour, enlarged ZOOM times; with
TRANSPARENT 1, index 0 and only it is transparent. Prints what differs and
exits 1, or exits 0.
"""
import sys

from PIL import Image


def main(sheet_path, out_path, zoom, transparent, palette_path, exact):
    zoom, transparent, exact = int(zoom), transparent == "1", exact == "1"
    with open(palette_path) as lines:
        entries = [tuple(bytes.fromhex(line.strip())) for line in lines if line.strip()]
    sheet = Image.open(sheet_path).convert("RGB")
    problems = []
    with Image.open(out_path) as shown:
        if shown.mode != "P":
            return print(f"mode {shown.mode}, not P") or 1
        table = shown.getpalette()
        table = [tuple(table[i:i + 3]) for i in range(0, len(table), 3)]
        if table[:len(entries)] != entries or (exact and len(table) != len(entries)):
            problems.append(f"colour table {table[:len(entries) + 1]}")
        got = shown.info.get("transparency")
        if transparent and got not in (0, b"\x00"):
            problems.append(f"transparency {got!r}, not index 0")
        if not transparent and got is not None:
            problems.append(f"transparency {got!r} where none was asked")
        width, height = sheet.size
        if shown.size != (width * zoom, height * zoom):
            problems.append(f"size {shown.size}")
        else:
            pixels = sheet.load()
            expected = [entries.index(pixels[x // zoom, y // zoom])
                        for y in range(height * zoom) for x in range(width * zoom)]
            if list(shown.getdata()) != expected:
                problems.append("other indexes")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main(*sys.argv[1:]))
