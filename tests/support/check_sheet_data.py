"""Checks sprite-sheet data written beside an exported picture, with Python's
own JSON and XML readers and Pillow, never the editor's code.

  check_sheet_data.py DATA PICTURE strip ZOOM COUNT TRANSPARENT [MS,MS,...]
  check_sheet_data.py DATA PICTURE sheet ZOOM TILE TRANSPARENT

DATA is .json (the frames as an array or keyed by name) or .tsx (a Tiled
tileset). A strip is COUNT frames of 32 x 32, side by side, each 128 ms or
for the times given; a
sheet is cut into whole tiles of TILE x TILE in reading order. Both are
enlarged ZOOM times. TRANSPARENT (0 or 1) says whether the picture writes
black transparent. Where Tiled is installed, it must read a tileset and find
the same tiles. Prints what differs and exits 1, or exits 0.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image

FRAME = 32
DURATION = 128


def expected_frames(kind, zoom, number, size):
    """(name, x, y, w, h) of every frame, built from the sizes alone."""
    if kind == "strip":
        side = FRAME * zoom
        return [(f"frame_{i + 1}", side * i, 0, side, side) for i in range(number)]
    side = number * zoom
    columns, rows = size[0] // side, size[1] // side
    return [(f"tile_{c}_{r}", side * c, side * r, side, side)
            for r in range(rows) for c in range(columns)]


def names_picture(data_path, image, picture_path, problems):
    if os.path.isabs(image):
        problems.append(f"the picture is named by a full path: {image}")
        return
    found = os.path.join(os.path.dirname(os.path.abspath(data_path)), image)
    if not os.path.exists(found) or not os.path.samefile(found, picture_path):
        problems.append(f"{image} does not name the written picture")


def check_json(data_path, picture_path, kind, frames, size, durations, problems):
    with open(data_path, encoding="utf-8") as text:
        data = json.load(text)
    if set(data) != {"frames", "meta"}:
        problems.append(f"top-level keys {sorted(data)}")
        return
    listed = data["frames"]
    if isinstance(listed, dict):
        entries = [(name, fields) for name, fields in listed.items()]
    else:
        entries = [(fields.get("filename"), fields) for fields in listed]
    if len(entries) != len(frames):
        problems.append(f"{len(entries)} frames, expected {len(frames)}")
    for (name, fields), (want, x, y, w, h), duration in zip(entries, frames, durations):
        expected = {
            "frame": {"x": x, "y": y, "w": w, "h": h},
            "rotated": False,
            "trimmed": False,
            "spriteSourceSize": {"x": 0, "y": 0, "w": w, "h": h},
            "sourceSize": {"w": w, "h": h},
            "duration": duration,
        }
        got = {key: value for key, value in fields.items() if key != "filename"}
        if name != want or got != expected:
            problems.append(f"frame {name}: {fields}, expected {want}: {expected}")
        rect = fields.get("frame", {})
        if not (0 <= rect.get("x", -1) and rect.get("x", 0) + rect.get("w", 0) <= size[0]
                and 0 <= rect.get("y", -1) and rect.get("y", 0) + rect.get("h", 0) <= size[1]):
            problems.append(f"frame {name} is not inside meta.size")
    meta = data["meta"]
    names_picture(data_path, meta.get("image", ""), picture_path, problems)
    stem = os.path.splitext(os.path.basename(picture_path))[0]
    tags = [{"name": stem, "from": 0, "to": len(frames) - 1, "direction": "forward"}]
    expected_meta = {
        "app": "Quorvel",
        "image": meta.get("image"),
        "version": meta.get("version"),
        "format": "RGBA8888",
        "size": {"w": size[0], "h": size[1]},
        "scale": "1",
        "frameTags": tags if kind == "strip" else [],
    }
    if meta != expected_meta or not isinstance(meta.get("version"), str):
        problems.append(f"meta {meta}, expected {expected_meta}")


def check_tileset(data_path, picture_path, kind, frames, size, transparent, durations,
                  problems):
    tileset = ET.parse(data_path).getroot()
    side = frames[0][3] if frames else 0
    columns = size[0] // side if side else 0
    want = {"tilewidth": str(side), "tileheight": str(side),
            "tilecount": str(len(frames)), "columns": str(columns)}
    got = {key: tileset.get(key) for key in want}
    if tileset.tag != "tileset" or got != want:
        problems.append(f"<{tileset.tag}> {got}, expected {want}")
    image = tileset.find("image")
    if image is None:
        problems.append("no <image>")
        return
    names_picture(data_path, image.get("source", ""), picture_path, problems)
    if (image.get("width"), image.get("height")) != (str(size[0]), str(size[1])):
        problems.append(f"<image> is {image.get('width')} x {image.get('height')}")
    if image.get("trans") != (None if transparent else "000000"):
        problems.append(f"trans is {image.get('trans')}")
    tiles = tileset.findall("tile")
    if kind == "sheet":
        if tiles:
            problems.append("a sheet's tileset has <tile> elements")
        return
    played = [(f.get("tileid"), f.get("duration"))
              for f in tileset.findall("tile[@id='0']/animation/frame")]
    if len(tiles) != 1 or played != [(str(i), str(d)) for i, d in enumerate(durations)]:
        problems.append(f"the first tile plays {played}")


def check_with_tiled(data_path, frames, problems):
    tiled = shutil.which("tiled")
    if tiled is None:
        return
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "tileset.json")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=work,
                   XDG_RUNTIME_DIR=work, HOME=work)
        run = subprocess.run([tiled, "--export-tileset", "json", data_path, out], env=env,
                             capture_output=True, text=True, timeout=120)
        errors = [line for line in run.stderr.splitlines() if "QStandardPaths" not in line]
        if run.returncode != 0 or errors or not os.path.exists(out):
            problems.append(f"Tiled: status {run.returncode}: {' '.join(errors)[:300]}")
            return
        with open(out, encoding="utf-8") as text:
            read = json.load(text)
    side = frames[0][3]
    got = (read.get("tilewidth"), read.get("tileheight"), read.get("tilecount"))
    if got != (side, side, len(frames)):
        problems.append(f"Tiled reads tiles {got}, expected {(side, side, len(frames))}")


def main(data_path, picture_path, kind, zoom, number, transparent, times=None):
    with Image.open(picture_path) as picture:
        size = picture.size
    frames = expected_frames(kind, int(zoom), int(number), size)
    durations = [int(t) for t in times.split(",")] if times else [DURATION] * len(frames)
    problems = []
    if data_path.endswith(".tsx"):
        check_tileset(data_path, picture_path, kind, frames, size, transparent == "1", durations,
                      problems)
        if not problems:
            check_with_tiled(data_path, frames, problems)
    else:
        check_json(data_path, picture_path, kind, frames, size, durations, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main(*sys.argv[1:]))
