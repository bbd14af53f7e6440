#!/usr/bin/env python3
"""Pixels of a screenshot the driver saved (a 24-bit bottom-up BMP).

  pixels.py FILE.bmp X Y                   prints the pixel's colour as #RRGGBB
  pixels.py FILE.bmp count X Y W H #RRGGBB prints how many pixels of the
                                           rectangle have that colour
  pixels.py make FILE.bmp W H #RRGGBB      writes a bitmap of one colour
"""
import struct
import sys


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        sys.exit(f"{path}: {bits} bits per pixel, expected 24")
    stride = (width * 3 + 3) // 4 * 4

    def pixel(x, y):
        if not (0 <= x < abs(width) and 0 <= y < abs(height)):
            sys.exit(f"{path}: {x},{y} lies outside the {width}x{abs(height)} picture")
        row = height - 1 - y if height > 0 else y
        at = offset + row * stride + x * 3
        b, g, r = data[at], data[at + 1], data[at + 2]
        return f"#{r:02X}{g:02X}{b:02X}"

    return pixel


def make(path, width, height, colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    stride = (width * 3 + 3) // 4 * 4
    row = bytes([b, g, r]) * width + bytes(stride - width * 3)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main(argv):
    if len(argv) == 6 and argv[1] == "make":
        make(argv[2], int(argv[3]), int(argv[4]), argv[5])
    elif len(argv) == 4:
        print(load(argv[1])(int(argv[2]), int(argv[3])))
    elif len(argv) == 8 and argv[2] == "count":
        pixel = load(argv[1])
        x, y, w, h = (int(v) for v in argv[3:7])
        colour = argv[7].upper()
        print(sum(pixel(i, j) == colour for j in range(y, y + h) for i in range(x, x + w)))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
