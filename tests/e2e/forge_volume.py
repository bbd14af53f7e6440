#!/usr/bin/env python3
"""What a forger does to a split package whose first volume is signed:
replaces the data of one file in a later volume by other bytes of the same
size and CRC-32, in a zlib stream of the same length, so that every position
and every check the first volume holds still fits.

    vpack dump --json --no-verify PACKAGE | forge_volume.py PACKAGE NAME

rewrites the volume file that holds NAME's data block in place and prints the
forged content's volume number."""
import json
import random
import struct
import sys
import zlib

TABLE = []
for i in range(256):
    c = i
    for _ in range(8):
        c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
    TABLE.append(c)
INVERSE = {TABLE[i] >> 24: i for i in range(256)}


def with_crc(data, crc):
    """`data` with its last four bytes chosen so that its CRC-32 is `crc`."""
    register = zlib.crc32(data[:-4]) ^ 0xFFFFFFFF
    target = crc ^ 0xFFFFFFFF
    indexes = []
    for _ in range(4):
        index = INVERSE[target >> 24]
        indexes.append(index)
        target = ((target ^ TABLE[index]) << 8) & 0xFFFFFFFF
    tail = bytearray()
    for index in reversed(indexes):
        tail.append((register ^ index) & 0xFF)
        register = (register >> 8) ^ TABLE[index]
    return data[:-4] + bytes(tail)


def streams(data):
    for level in range(10):
        for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE, zlib.Z_FIXED):
            for syncs in range(4):
                c = zlib.compressobj(level, zlib.DEFLATED, 15, 9, strategy)
                out = c.compress(data)
                for _ in range(syncs):
                    out += c.flush(zlib.Z_SYNC_FLUSH)
                yield out + c.flush(zlib.Z_FINISH)


def main():
    package, name = sys.argv[1], sys.argv[2]
    dump = json.load(sys.stdin)
    names = dump["TempFileNames"] + dump["FileNames"]
    number = names.index(name)
    position, size, crc = dump["FileDataPos"][number], dump["FileSizes"][number], dump["FileCrcs"][number]
    volume_size = dump["VolumeSize"]
    volume, offset = position // volume_size + 1, position % volume_size
    path = package[: package.rfind(".")] + ".%03d" % volume
    data = bytearray(open(path, "rb").read())
    length = struct.unpack("<i", data[offset : offset + 4])[0]
    assert offset + 4 + length <= len(data), "the block crosses into the next volume"
    original = zlib.decompress(bytes(data[offset + 4 : offset + 4 + length]))
    rng = random.Random(1)
    for _ in range(20000):
        text = bytearray(b"FORGED " + bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz ") for _ in range(size)))[:size]
        forged = with_crc(bytes(text), crc)
        if forged == original:
            continue
        for stream in streams(forged):
            if len(stream) == length:
                data[offset + 4 : offset + 4 + length] = stream
                open(path, "wb").write(data)
                print(volume)
                return
    sys.exit("no stream of the same length found")


main()
