#!/usr/bin/env python3
"""Checks a printed PDF against the text that was printed, by the geometry
pdftotext reads back: every word in order, no line past the right margin
unless it is one word, no line that could have taken the next word of its
text line, and every page but the last filled with as many lines as fit
between the margins at the line height seen. The text has no empty lines.

check_printout.py PDF TEXT PAGE_WIDTH_PX PAGE_HEIGHT_PX DPI"""
import re
import subprocess
import sys

pdf, text_path = sys.argv[1], sys.argv[2]
width_px, height_px, dpi = (int(v) for v in sys.argv[3:6])
pt = 72.0 / dpi
margin = 1.0 * dpi  # one inch on every side
right = (width_px - margin) * pt
failures = []


def fail(message):
    failures.append(message)


source_words = []  # (word, text line number)
for number, line in enumerate(open(text_path, encoding="latin-1").read().splitlines()):
    for word in line.expandtabs(8).split():
        source_words.append((word, number))

html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
pages = []
for page in re.findall(r"<page.*?</page>", html, re.S):
    words = [(float(a), float(b), float(c), w) for a, b, c, w in
             re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>', page)]
    lines = {}
    for x0, y0, x1, w in words:
        w = w.replace("\xad", "-")  # pdftotext reads a line-end hyphen as a soft one
        lines.setdefault(round(y0, 1), []).append((x0, x1, w))
    pages.append([(y, sorted(lines[y])) for y in sorted(lines)])

printed = [w for page in pages for _, line in page for _, _, w in line]
expected = [w for w, _ in source_words]
if printed != expected:
    first = next((i for i, (a, b) in enumerate(zip(printed, expected)) if a != b), min(len(printed), len(expected)))
    fail(f"words differ from word {first}: printed {printed[first:first + 5]}, text {expected[first:first + 5]}")

# Which text line each printed line's words come from.
index = 0
line_of = []
for page in pages:
    for _, line in page:
        line_of.append([source_words[min(index + k, len(source_words) - 1)][1] for k in range(len(line))])
        index += len(line)

flat = [line for page in pages for _, line in page]
gaps = sorted(b[0] - a[1] for line in flat for a, b in zip(line, line[1:]))
space = gaps[len(gaps) // 2] if gaps else 0
for i, line in enumerate(flat):
    if len(line) > 1 and line[-1][1] > right + 0.5:
        fail(f"line {i} runs past the right margin ({line[-1][1]:.1f} > {right:.1f}): {' '.join(w for *_, w in line)}")
    if i + 1 < len(flat) and line_of[i + 1][0] == line_of[i][-1]:
        nxt = flat[i + 1][0]
        if line[-1][1] + space + (nxt[1] - nxt[0]) <= right - 0.5:
            fail(f"line {i} could have taken the next word {nxt[2]!r}")

steps = sorted(b[0] - a[0] for page in pages for a, b in zip(page, page[1:]))
height_pt = steps[len(steps) // 2]
height = round(height_pt / pt)
per_page = int((height_px - 2 * margin) // height)
for p, page in enumerate(pages):
    if abs(page[0][0] - margin * pt) > 3:
        fail(f"page {p + 1} begins at {page[0][0]:.1f} pt, not at the top margin")
    if p + 1 < len(pages) and len(page) != per_page:
        fail(f"page {p + 1} holds {len(page)} lines, {per_page} fit at {height} pixels a line")
expected_pages = -(-len(flat) // per_page)
if len(pages) != expected_pages:
    fail(f"{len(pages)} pages for {len(flat)} lines of {per_page} a page")

print(f"{len(pages)} pages, {len(flat)} lines, {per_page} lines a page of {height} pixels, {len(printed)} words")
for message in failures:
    print("FAIL", message)
sys.exit(1 if failures else 0)
