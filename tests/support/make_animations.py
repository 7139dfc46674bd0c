"""Writes the GIF and WebP animations the import tests read, with Pillow.

  make_animations.py FOLDER RRGGBB...

The colours given are those of the editor's palette the frames are drawn in;
one colour off the palette is added. Every animation is larger than the 32 x 32
square the strip takes, so that what lies beyond it must be left out. Prints
the names of the files written.
"""
import random
import sys

from PIL import Image

OFF_PALETTE = (1, 2, 3)


def palette_image(size, colours, ground=0):
    """A picture of palette indices: 0 black, then the colours in order."""
    picture = Image.new("P", size, ground)
    flat = [0, 0, 0]
    for colour in colours:
        flat += list(colour)
    picture.putpalette(flat + [0] * (768 - len(flat)))
    return picture


def sprite_frames(count, size, colours, moving, seed, ground=0):
    """A ground of scattered dots, or a plain one of index `ground`, and a
    block that moves from frame to frame."""
    rng = random.Random(seed)
    dots = palette_image(size, colours)
    for _ in range(size[0] * size[1] // 6):
        dots.putpixel((rng.randrange(size[0]), rng.randrange(size[1])),
                        rng.randrange(1, len(colours) + 1))
    frames = []
    for k in range(count):
        frame = dots.copy() if moving else palette_image(size, colours, ground)
        colour = 1 + k % len(colours)
        for y in range(3 + k, 9 + k):
            for x in range(2 + 3 * k, 8 + 3 * k):
                frame.putpixel((x % size[0], y % size[1]), colour)
        frames.append(frame)
    return frames


def save_gif(path, frames, durations, disposal, **options):
    frames[0].save(path, save_all=True, append_images=frames[1:], duration=durations, loop=0,
                   disposal=disposal, optimize=False, **options)


def main(folder, *hex_colours):
    colours = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in hex_colours]
    colours.append(OFF_PALETTE)
    size = (48, 40)
    written = []

    def gif(name, frames, durations, disposal, **options):
        save_gif(f"{folder}/{name}", frames, durations, disposal, **options)
        written.append(name)

    # Frames that change in a small area only: Pillow writes them as smaller
    # pictures at offsets, kept in place (disposal 1).
    gif("kept.gif", sprite_frames(4, size, colours, True, 1), [100, 200, 50, 300], [1] * 4)
    # A sprite moving on a transparent ground, each frame cleared away
    # (disposal 2), so that it leaves no trail.
    transparent = len(colours) + 1
    gif("cleared.gif", sprite_frames(3, size, colours, False, 2, transparent), [20, 10, 15000],
        [2] * 3, transparency=transparent)
    # Frames put over the first and undone after (disposal 3).
    base = sprite_frames(1, size, colours, True, 3)
    overlays = sprite_frames(3, size, colours, False, 4)
    gif("undone.gif", base + overlays, [0, 80, 90, 100], [1, 3, 3, 1], transparency=0)
    # Holes of the transparent index that show the frames below them.
    frames = sprite_frames(3, size, colours, True, 5)
    for k, frame in enumerate(frames[1:], 1):
        for y in range(0, size[1], 3):
            frame.putpixel(((y + k) % size[0], y), transparent)
    gif("holes.gif", frames, [128] * 3, [1] * 3, transparency=transparent)
    gif("twelve.gif", sprite_frames(12, size, colours, True, 6), list(range(30, 150, 10)),
        [1] * 12)
    still = sprite_frames(1, size, colours, True, 7)[0]
    still.save(f"{folder}/still.gif")
    written.append("still.gif")

    # WebP: RGBA frames with clear parts and a half-clear one, which the
    # encoder blends over the frame before.
    rgba = [frame.convert("RGBA") for frame in sprite_frames(5, (40, 36), colours, True, 8)]
    for k, frame in enumerate(rgba):
        for x in range(40):
            frame.putpixel((x, 10 + k), (0, 0, 0, 0))
        frame.putpixel((5, 5), colours[k] + (128,))
    rgba[0].save(f"{folder}/moving.webp", save_all=True, append_images=rgba[1:],
                 duration=[70, 140, 210, 280, 350], loop=0, lossless=True)
    written.append("moving.webp")
    rgba = [frame.convert("RGBA") for frame in sprite_frames(11, (40, 36), colours, True, 9)]
    rgba[0].save(f"{folder}/eleven.webp", save_all=True, append_images=rgba[1:],
                 duration=[64] * 11, loop=0, lossless=True)
    written.append("eleven.webp")
    sprite_frames(1, (40, 36), colours, True, 10)[0].convert("RGB").save(
        f"{folder}/still.webp", lossless=True)
    written.append("still.webp")
    for name in written:
        print(name)


main(*sys.argv[1:])
