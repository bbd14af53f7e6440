#!/usr/bin/env python3
"""Packs the runtime for the bootstrap's resource: its length as four
little-endian bytes, then the file deflated as one zlib stream.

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
with open(target, "wb") as f:
    f.write(struct.pack("<I", len(data)))
    f.write(deflated(data))
