#!/usr/bin/env python3
# large_rtf.py BYTES FILE: a rich-text license of about BYTES bytes: fonts,
# colours, bold numbers, one paragraph after the other, the last one
# "End of the license.".
import random
import sys

target, path = int(sys.argv[1]), sys.argv[2]
random.seed(1)
words = "license terms agreement software party product warranty liability shall hereby grant copy use".split()
parts = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red200\\green0\\blue0;}\n"]
size, number = len(parts[0]), 0
while size < target:
    number += 1
    text = " ".join(random.choice(words) for _ in range(60))
    paragraph = "\\pard\\f%d\\fs20 {\\b %d.} %s {\\cf1 note}\\par\n" % (number % 2, number, text)
    parts.append(paragraph)
    size += len(paragraph)
parts.append("\\pard\\b End of the license.\\par}")
with open(path, "w") as out:
    out.write("".join(parts))
