"""Writes a journal of unsaved work as an editor that ended would leave it,
byte by byte from the format's definition, without the editor's own code:
a blank 320 x 320 document named after the file, then one step for each
2 x 2 white square asked for.

    left_journal.py PATH SAVE_NAME TITLE STEPS
"""
import struct
import sys


def crc32c(data, crc=0):
    crc ^= 0xFFFFFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ (0x82F63B78 if crc & 1 else 0)
    return crc ^ 0xFFFFFFFF


def text(value):
    raw = value.encode()
    return struct.pack("<I", len(raw)) + raw


def record(kind, payload):
    rest = struct.pack("<IQ", kind, len(payload))
    return struct.pack("<I", crc32c(rest + payload)) + rest + payload


HAS_NAMES, WHOLE, BLANK = 1, 2, 4
DOCUMENT, STEP, CLEAN = 1, 2, 9


def main():
    path, save_name, title, steps = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    out = b"QVJOUR\0\2"
    document = struct.pack("<I", HAS_NAMES | WHOLE | BLANK) + text(save_name) + text(title)
    out += record(DOCUMENT, document + struct.pack("<ii", 320, 320))
    out += record(CLEAN, b"")
    for i in range(steps):
        square = struct.pack("<Iiiii", 1, 4 * i, 4 * i, 2, 2) + b"\xff" * 12
        out += record(STEP, struct.pack("<I", 0) + square)
    with open(path, "wb") as file:
        file.write(out)


main()
