#!/usr/bin/env python3
"""Draws the pictures the stand-in's asset host serves (tools/standin/assets/).

Every picture is a small made-up scene (sky, sun, hills) whose colours come from its name, so
the catalogue entries of remote-config.json look distinct. Pure Python: PNG through zlib, GIF
through a plain LZW writer. The short videos (what's new, tutorials) are the same scene in motion,
encoded by ffmpeg (Debian's ffmpeg; only needed to redraw them). Run it again after changing the
list; the pictures come out the same each time.

    tools/standin/draw_assets.py
"""

import hashlib
import math
import os
import re
import shutil
import struct
import subprocess
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "assets")

THUMB = 128
PICTURE = 384

PICTURES = {
    # path below the asset host: size
    **{f"models/{name}.png": THUMB for name in ("lumen", "inkwell", "prism", "driftwood")},
    **{f"styles/{name}.png": THUMB for name in (
        "none", "watercolour", "neon-noir", "paper-cut", "clay", "retro-poster", "ink-sketch")},
    **{f"modes/{name}.png": THUMB for name in ("scribble", "depth", "openpose")},
    **{f"modes/{name}-card.png": THUMB for name in ("scribble", "depth", "openpose")},
    **{f"inspirations/{n}.png": THUMB for n in ("harbour", "glasshouse", "lantern", "orchard")},
    **{f"samples/fill-{n}-dotted.png": THUMB for n in (1, 2, 3)},
    **{f"samples/fill-{n}.png": PICTURE for n in (1, 2, 3)},
    **{f"samples/outpaint-{n}-dotted.png": THUMB for n in (1, 2)},
    **{f"samples/outpaint-{n}.png": PICTURE for n in (1, 2)},
    **{f"prompts/demo-{n}.png": THUMB for n in (1, 2, 3)},
    **{f"tools/{name}.png": THUMB for name in ("fill", "outpaint", "remix", "upscale")},
    **{f"whatsnew/{name}.png": THUMB for name in ("batch-upscale", "outpaint")},
    **{f"tutorials/{name}.png": THUMB for name in ("prompt", "styles", "remix", "fill")},
    **{f"communities/{name}.png": THUMB for name in ("forum", "gallery")},
}

ANIMATIONS = {
    **{f"tools/{name}.gif": THUMB for name in ("fill", "outpaint", "remix", "upscale")},
    # the moving card of the fill and outpaint homes
    **{f"samples/{name}-motion.gif": THUMB for name in ("fill-1", "fill-2", "fill-3", "outpaint-1", "outpaint-2")},
}

VIDEO = 192
VIDEO_FPS = 12
VIDEO_SECONDS = 3

VIDEOS = {
    **{f"whatsnew/{name}.mp4": VIDEO for name in ("batch-upscale", "outpaint")},
    **{f"tutorials/{name}.mp4": VIDEO for name in ("prompt", "styles", "remix", "fill")},
}


def palette(name):
    digest = hashlib.sha256(name.encode()).digest()

    def colour(i):
        return tuple(60 + digest[i + k] % 180 for k in range(3))

    return colour(0), colour(3), colour(6), colour(9), digest[12] / 255.0


def scene(name, size, phase=0.0):
    """Rows of (r, g, b) for a sky with a sun over two ranges of hills."""
    sky_top, sky_bottom, near, far, shift = palette(name)
    sun_x = size * (0.25 + 0.5 * shift)
    sun_y = size * (0.32 - 0.12 * math.sin(phase))
    sun_r = size * 0.11
    rows = []
    for y in range(size):
        t = y / (size - 1)
        sky = tuple(int(a + (b - a) * t) for a, b in zip(sky_top, sky_bottom))
        row = []
        for x in range(size):
            far_line = size * (0.62 + 0.06 * math.sin(x / size * 5 + shift * 6))
            near_line = size * (0.76 + 0.05 * math.sin(x / size * 9 + phase + shift * 3))
            if y > near_line:
                pixel = near
            elif y > far_line:
                pixel = far
            elif (x - sun_x) ** 2 + (y - sun_y) ** 2 < sun_r ** 2:
                pixel = (250, 236, 180)
            else:
                pixel = sky
            row.append(pixel)
        rows.append(row)
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def lzw_uncompressed(indices, min_code_size):
    """GIF image data without real compression: a clear code before the table would grow, so
    every code keeps min_code_size + 1 bits. Larger than LZW proper, and always valid."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    run = (1 << min_code_size) - 2
    codes = []
    for i, index in enumerate(indices):
        if i % run == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    blocks = bytearray()
    for start in range(0, len(data), 255):
        piece = data[start:start + 255]
        blocks += bytes([len(piece)]) + piece
    return bytes(blocks) + b"\x00"


def write_gif(path, frames):
    height, width = len(frames[0]), len(frames[0][0])
    colours = []
    lookup = {}
    indexed = []
    for rows in frames:
        frame = []
        for row in rows:
            for pixel in row:
                if pixel not in lookup:
                    lookup[pixel] = len(colours)
                    colours.append(pixel)
                frame.append(lookup[pixel])
        indexed.append(frame)
    if len(colours) > 64:
        raise ValueError(f"{path}: {len(colours)} colours, the writer keeps 64")
    colours += [(0, 0, 0)] * (64 - len(colours))
    with open(path, "wb") as out:
        out.write(b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF5, 0, 0))
        out.write(bytes(c for colour in colours for c in colour))
        out.write(b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00")  # loop for ever
        for frame in indexed:
            out.write(b"\x21\xF9\x04\x04" + struct.pack("<H", 25) + b"\x00\x00")  # 0.25 s a frame
            out.write(b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0))
            out.write(bytes([6]) + lzw_uncompressed(frame, 6))
        out.write(b"\x3B")


def flatten(rows, levels=4):
    """Fewer colours, so that a frame fits the GIF palette."""
    step = 256 // levels
    return [[tuple(min(255, (c // step) * step + step // 2) for c in pixel) for pixel in row] for row in rows]


def write_mp4(path, frames):
    size = len(frames[0])
    command = [
        "ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
        "-s", f"{size}x{size}", "-r", str(VIDEO_FPS), "-i", "-",
        "-c:v", "mpeg4", "-q:v", "5", "-pix_fmt", "yuv420p", "-an",
        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", path,
    ]
    raw = b"".join(bytes(c for row in rows for pixel in row for c in pixel) for rows in frames)
    subprocess.run(command, input=raw, check=True)


def scene_name(path):
    """A sample's thumbnail, picture and moving card show one scene, so the card a user taps
    opens the picture it shows."""
    name = path.rsplit(".", 1)[0]
    return re.sub(r"-(dotted|motion)$", "", name) if name.startswith("samples/") else name


def main():
    for path, size in PICTURES.items():
        target = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_png(target, scene(scene_name(path), size))
    for path, size in ANIMATIONS.items():
        target = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        name = scene_name(path)
        write_gif(target, [flatten(scene(name, size, phase=i * math.pi / 2)) for i in range(4)])
    if shutil.which("ffmpeg"):
        count = VIDEO_FPS * VIDEO_SECONDS
        for path, size in VIDEOS.items():
            target = os.path.join(ROOT, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            name = path.rsplit(".", 1)[0]
            write_mp4(target, [scene(name, size, phase=i * 2 * math.pi / count) for i in range(count)])
    else:
        print("ffmpeg not found: the videos were left as they are")
    print(f"{len(PICTURES) + len(ANIMATIONS)} pictures and {len(VIDEOS)} videos in {ROOT}")


if __name__ == "__main__":
    main()
