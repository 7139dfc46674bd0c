"""Checks an exported file against the sheet it came from, with Pillow only.

  check_export.py SHEET OUT ZOOM TRANSPARENT KIND [X,Y ...]

KIND is "sheet", "animation" or "strip"; TRANSPARENT is 0 or 1. The expected
pictures are cut from SHEET at the corners, laid side by side for a strip,
enlarged by repeating pixels; black becomes transparent when asked. An
animation must loop forever at 128 ms a frame, or at the times given as
"animation:MS,MS,..."; a GIF counts hundredths, the nearest one and at least
2 (128 ms is 130). Prints what differs and exits 1, or exits 0.
"""
import sys

from PIL import Image

FRAME = 32


def expected_pictures(sheet, kind, corners):
    if kind == "sheet":
        return [sheet]
    frames = [sheet.crop((x, y, x + FRAME, y + FRAME)) for x, y in corners]
    if kind == "animation":
        return frames
    strip = Image.new("RGB", (FRAME * len(frames), FRAME))
    for i, frame in enumerate(frames):
        strip.paste(frame, (FRAME * i, 0))
    return [strip]


def rgba(picture, zoom, transparent):
    width, height = picture.size
    pixels = picture.load()
    out = []
    for y in range(height * zoom):
        for x in range(width * zoom):
            colour = pixels[x // zoom, y // zoom]
            out.append((0, 0, 0, 0) if transparent and colour == (0, 0, 0) else colour + (255,))
    return out


def shown_duration(milliseconds, gif):
    if not gif:
        return milliseconds
    hundredths = int(milliseconds / 10 + 0.5)
    return max(2, hundredths) * 10


def main(sheet_path, out_path, zoom, transparent, kind, *corners):
    zoom, transparent = int(zoom), transparent == "1"
    corners = [tuple(int(v) for v in c.split(",")) for c in corners]
    kind, _, times = kind.partition(":")
    durations = [int(t) for t in times.split(",")] if times else [128] * len(corners)
    sheet = Image.open(sheet_path).convert("RGB")
    expected = expected_pictures(sheet, kind, corners)
    problems = []
    with Image.open(out_path) as shown:
        count = getattr(shown, "n_frames", 1)
        if count != len(expected):
            problems.append(f"{count} frames, expected {len(expected)}")
        for i, picture in enumerate(expected[:count]):
            shown.seek(i)
            got = [p if p[3] else (0, 0, 0, 0) for p in shown.convert("RGBA").getdata()]
            if shown.size != (picture.width * zoom, picture.height * zoom):
                problems.append(f"frame {i + 1} is {shown.size}")
            elif got != rgba(picture, zoom, transparent):
                problems.append(f"frame {i + 1} has other pixels")
            if kind == "animation":
                pace = shown_duration(durations[i], out_path.lower().endswith(".gif"))
                if shown.info.get("duration") != pace:
                    problems.append(f"frame {i + 1} lasts {shown.info.get('duration')} ms")
        if kind == "animation" and shown.info.get("loop") != 0:
            problems.append(f"loop is {shown.info.get('loop')}, not forever")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main(*sys.argv[1:]))
