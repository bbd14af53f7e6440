#!/usr/bin/env python3
"""Packs the runtime for the bootstrap's resource: its length as four
little-endian bytes, then the file deflated as one zlib stream, with the
targets of its relative calls and jumps written as positions in the file
(base/branch_targets.h says how and why; the bootstrap turns them back).

    pack_runtime.py RUNTIME TARGET [STRIP]

With STRIP (the toolchain's strip program) the runtime is packed without its
symbols and debugging sections. The stream is made by zopfli when it is
installed, which deflates some per cent smaller than zlib's level 9 in
exchange for time at build time, and by zlib otherwise; both write the plain
zlib format the bootstrap inflates."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def stripped(source, strip):
    if not strip:
        with open(source, "rb") as f:
            return f.read()
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "runtime.exe")
        subprocess.run([strip, "-o", copy, source], check=True)
        with open(copy, "rb") as f:
            return f.read()


def absolute_branch_targets(data):
    """Each E8 or E9 with four bytes after it: those bytes, a displacement
    from the end of the five, become the position they point to, modulo
    2^32; the walk goes on behind them."""
    image = bytearray(data)
    at = 0
    while at + 5 <= len(image):
        if image[at] in (0xE8, 0xE9):
            displacement = int.from_bytes(image[at + 1:at + 5], "little")
            image[at + 1:at + 5] = ((displacement + at + 5) & 0xFFFFFFFF).to_bytes(4, "little")
            at += 5
        else:
            at += 1
    return bytes(image)


def relative_branch_targets(data):
    """The inverse, as the bootstrap does it."""
    image = bytearray(data)
    at = 0
    while at + 5 <= len(image):
        if image[at] in (0xE8, 0xE9):
            target = int.from_bytes(image[at + 1:at + 5], "little")
            image[at + 1:at + 5] = ((target - at - 5) & 0xFFFFFFFF).to_bytes(4, "little")
            at += 5
        else:
            at += 1
    return bytes(image)


def deflated(data):
    zopfli = shutil.which("zopfli")
    if not zopfli:
        return zlib.compress(data, 9)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "runtime.exe")
        with open(path, "wb") as f:
            f.write(data)
        packed = subprocess.run([zopfli, "--zlib", "-c", path], check=True, stdout=subprocess.PIPE).stdout
    if zlib.decompress(packed) != data:
        sys.exit("pack_runtime.py: zopfli's stream does not inflate to the runtime")
    return packed


source, target = sys.argv[1], sys.argv[2]
strip = sys.argv[3] if len(sys.argv) > 3 else None
data = stripped(source, strip)
packed = deflated(absolute_branch_targets(data))
if relative_branch_targets(zlib.decompress(packed)) != data:
    sys.exit("pack_runtime.py: the packed runtime does not unpack to the runtime")
with open(target, "wb") as f:
    f.write(struct.pack("<I", len(data)))
    f.write(packed)
