#!/usr/bin/env python3
"""What the X server shows, as a player sees it, against what the game drew.

  x_pictures.py SHOT picture          the box of the screenshot's non-black
                                      pixels: WxH+X+Y, or "black"
  x_pictures.py SHOT blocks N         "blocks" when that box is made of
                                      uniform NxN blocks from its corner, or
                                      the first pixel that breaks one
  x_pictures.py SHOT frame PPM N      "frame" when the box is the game's frame
                                      (PPM) with each pixel an NxN block, or
                                      the first that differs
  x_pictures.py SHOT whole PPM N      the three at one reading: the box,
                                      then "whole" when it is the frame in
                                      NxN blocks, or what differs
  x_pictures.py - icon PNG            "icon" when the _NET_WM_ICON read by
                                      `xprop -f _NET_WM_ICON 32c` on standard
                                      input is the PNG, or how it differs

SHOT is an xwd screenshot (24 or 32 bits a pixel). Colours may differ by the
rounding of widening 5 or 6 bits to 8.
"""
import re
import struct
import sys
import zlib

TOLERANCE = 8


def read_xwd(path):
    """The rows as bytes, 4 a pixel: blue, green, red, 0 (X's own order on
    a little-endian 32-bit screen, which is Xvfb's), for C-speed scans."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"x_pictures: {bits_per_pixel} bits a pixel not read")
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    rows = []
    for y in range(height):
        line = bytearray(data[start + y * bytes_per_line : start + y * bytes_per_line + width * step])
        if step == 4 and byte_order == 0:
            line[3::4] = bytes(width)
        else:
            order = "little" if byte_order == 0 else "big"
            pixels = [int.from_bytes(line[i : i + step], order) & 0xFFFFFF for i in range(0, len(line), step)]
            line = bytearray(b"".join(p.to_bytes(4, "little") for p in pixels))
        rows.append(bytes(line))
    return rows


def pixel(rows, x, y):
    return int.from_bytes(rows[y][4 * x : 4 * x + 4], "little")


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, w, h, top, pixels = re.match(rb"(P6)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", data, re.S).groups()
    w, h = int(w), int(h)
    return w, h, [[tuple(pixels[(y * w + x) * 3 : (y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def read_png_rgba(path):
    """8-bit RGBA or RGB, not interlaced: what the generator writes."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("x_pictures: only 8-bit RGB or RGBA PNG read")
    bpp = 4 if colour == 6 else 3
    raw, stride, prev, out = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out.append([tuple(line[x * bpp : x * bpp + bpp]) + ((255,) if bpp == 3 else ()) for x in range(w)])
        prev = line
    return w, h, out


def picture_box(rows):
    xs, ys = [], []
    for y, row in enumerate(rows):
        left = len(row) - len(row.lstrip(b"\0"))
        if left < len(row):
            xs += (left // 4, (len(row.rstrip(b"\0")) - 1) // 4)
            ys.append(y)
    if not ys:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def rgb(p):
    return (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF


def close(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def check_icon(png):
    w, h, pixels = read_png_rgba(png)
    numbers = [int(n) for n in re.findall(r"\d+", sys.stdin.read().split("=", 1)[-1])]
    if numbers[:2] != [w, h] or len(numbers) != 2 + w * h:
        return f"icon of {numbers[:2]} and {len(numbers) - 2} pixels, not {w}x{h}"
    for i, argb in enumerate(numbers[2:]):
        r, g, b, a = pixels[i // w][i % w]
        shown = ((argb >> 24) & 0xFF, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)
        if shown[0] != a or (a and shown[1:] != (r, g, b)):
            return f"icon pixel {i % w},{i // w} is {shown}, not {(a, r, g, b)}"
    return "icon"


def first_odd_pixel(rows, x0, y0, w, h, n):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            bx, by = x0 + (x - x0) // n * n, y0 + (y - y0) // n * n
            if pixel(rows, x, y) != pixel(rows, bx, by):
                return f"pixel {x},{y} differs from its block's corner {bx},{by}"
    return "blocks"


def blocks(rows, box, n):
    """Each row of a block is its top row; the top row is runs of n."""
    x0, y0, w, h = box
    for y in range(y0, y0 + h):
        top = y0 + (y - y0) // n * n
        if y != top:
            if rows[y][4 * x0 : 4 * (x0 + w)] != rows[top][4 * x0 : 4 * (x0 + w)]:
                return first_odd_pixel(rows, x0, y0, w, h, n)
            continue
        for bx in range(x0, x0 + w, n):
            width = min(n, x0 + w - bx)
            if rows[y][4 * bx : 4 * (bx + width)] != rows[y][4 * bx : 4 * bx + 4] * width:
                return first_odd_pixel(rows, x0, y0, w, h, n)
    return "blocks"


def matches_frame(rows, ppm, n):
    """Each block's corner against the frame's pixel, each block uniform."""
    fw, fh, frame = read_ppm(ppm)
    # Black at the frame's edges would shrink the box: place it by the
    # screen's centre instead.
    x0, y0 = (len(rows[0]) // 4 - fw * n) // 2, (len(rows) - fh * n) // 2
    for y in range(fh):
        for x in range(fw):
            shown = rgb(pixel(rows, x0 + x * n, y0 + y * n))
            if not close(shown, frame[y][x]):
                return f"screen {x0 + x * n},{y0 + y * n} is {shown}, the frame's {x},{y} {frame[y][x]}"
    said = blocks(rows, (x0, y0, fw * n, fh * n), n)
    return "frame" if said == "blocks" else said


def main():
    shot, question = sys.argv[1], sys.argv[2]
    if question == "icon":
        print(check_icon(sys.argv[3]))
        return
    rows = read_xwd(shot)
    box = picture_box(rows)
    if box is None:
        print("black")
        return
    x0, y0, w, h = box
    if question == "picture":
        print(f"{w}x{h}+{x0}+{y0}")
    elif question == "blocks":
        print(blocks(rows, box, int(sys.argv[3])))
    elif question == "frame":
        print(matches_frame(rows, sys.argv[3], int(sys.argv[4])))
    elif question == "whole":
        n = int(sys.argv[4])
        said = blocks(rows, box, n)
        if said == "blocks":
            said = matches_frame(rows, sys.argv[3], n)
        print(f"{w}x{h}+{x0}+{y0} " + ("whole" if said == "frame" else said))


main()
