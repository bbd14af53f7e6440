#!/usr/bin/env python3
"""Packs the runtime for the bootstrap's resource: its length as four
little-endian bytes, then the file deflated as one zlib stream."""
import struct
import sys
import zlib

source, target = sys.argv[1], sys.argv[2]
with open(source, "rb") as f:
    data = f.read()
with open(target, "wb") as f:
    f.write(struct.pack("<I", len(data)))
    f.write(zlib.compress(data, 9))
