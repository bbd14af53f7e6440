#!/usr/bin/env python3
"""The README's table "Layout" names the tree's folders as they are.

The first cell of each row names one or more folders (`engine/`, or
`printing/`, `dirtree/`). The check fails on
  - a folder the table names that the tree does not have,
  - a top-level folder of the tree that the table names neither itself nor
    through a subfolder,
  - a subfolder the table leaves out of a top-level folder that it names
    only through subfolders (every program under apps/ and tools/ has a row).

Usage: readme_layout.py SOURCE_ROOT   (exit 1 and a list when they differ)
"""
import os
import re
import sys
import tempfile

import run_check

README = "README.md"
# Top-level entries that are not the code base's folders.
NOT_SOURCES = (".git", "build", "demo-out", "node_modules")
LAYOUT_HEAD = re.compile(r"^##\s+Layout\s*$")
FOLDER = re.compile(r"`([^`]+)/`")


def layout_folders(readme_text):
    """The folders the first cells of the table under "## Layout" name."""
    folders, in_section, in_table = [], False, False
    for line in readme_text.splitlines():
        if LAYOUT_HEAD.match(line.strip()):
            in_section = True
            continue
        if not in_section:
            continue
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        folders.extend(FOLDER.findall(cells[0]))
    return folders


def subfolders(path):
    return sorted(name for name in os.listdir(path)
                  if os.path.isdir(os.path.join(path, name)) and name not in NOT_SOURCES)


def problems_under(root):
    readme = os.path.join(root, README)
    if not os.path.exists(readme):
        return ["%s is missing" % README]
    with open(readme, encoding="utf-8") as text:
        named = layout_folders(text.read())
    if not named:
        return ["%s has no table under ## Layout" % README]
    found = []
    for folder in named:
        if not os.path.isdir(os.path.join(root, folder)):
            found.append("%s names %s/, which the tree does not have" % (README, folder))
    for top in subfolders(root):
        if top in named:
            continue
        below = [folder for folder in named if folder.startswith(top + "/")]
        if not below:
            found.append("%s/ is not in the layout table of %s" % (top, README))
            continue
        for sub in subfolders(os.path.join(root, top)):
            if not any(folder == top + "/" + sub or folder.startswith(top + "/" + sub + "/") for folder in below):
                found.append("%s/%s/ is not in the layout table of %s" % (top, sub, README))
    return found


def check_the_checker():
    """The check must see each kind of difference in a small tree, and none in a matching one."""
    readme = ("# X\n\n## Layout\n\n| folder | what |\n|---|---|\n| `base/` | b |\n"
              "| `apps/one/`, `apps/two/` | programs |\n| `.ci/` | ci |\n\nAfter.\n\n## Next\n| `gone/` | |\n")
    folders = ["base", "apps/one", "apps/two", ".ci", "build"]
    wrong = []
    for extra, want in (([], []),
                        (["new"], ["new/ is not in the layout table of README.md"]),
                        (["apps/three"], ["apps/three/ is not in the layout table of README.md"])):
        with tempfile.TemporaryDirectory() as root:
            for folder in folders + extra:
                os.makedirs(os.path.join(root, folder))
            with open(os.path.join(root, README), "w") as text:
                text.write(readme)
            seen = sorted(problems_under(root))
            if seen != sorted(want):
                wrong.append("saw %s, expected %s" % (seen, want))
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "base"))
        with open(os.path.join(root, README), "w") as text:
            text.write("## Layout\n\n| folder | what |\n|---|---|\n| `base/` | b |\n| `lost/` | l |\n")
        if problems_under(root) != ["README.md names lost/, which the tree does not have"]:
            wrong.append("a folder the tree does not have was not seen: %s" % problems_under(root))
    return wrong


def main():
    return run_check.run(__doc__.strip().splitlines()[-1], check_the_checker, "layout", problems_under,
                         "The README's layout table and the tree differ:",
                         "Give the folder a row (or a place in one) in the table under ## Layout, or remove the stale row.")


if __name__ == "__main__":
    sys.exit(main())
