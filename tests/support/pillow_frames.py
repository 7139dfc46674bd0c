"""Prints what Pillow reads from a picture file, for the tests to compare.

Output: "frames N loop L" (L is -1 when the file says nothing of looping),
then for each frame "frame DURATION WIDTH HEIGHT MODE" followed by a line of
the frame's RGBA bytes in hex, as a viewer would show it at that point of
the animation.
"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as picture:
    count = getattr(picture, "n_frames", 1)
    frames = []
    for index in range(count):
        picture.seek(index)
        picture.load()
        frames.append((picture.info.get("duration", 0), picture.size, picture.mode,
                       picture.convert("RGBA").tobytes().hex()))
    print("frames", count, "loop", picture.info.get("loop", -1))
    for duration, (width, height), mode, pixels in frames:
        print("frame", int(duration), width, height, mode)
        print(pixels)
