#!/usr/bin/env python3
"""Includes between folders only along the arrows docs/architecture.md allows.

The table "Layers" of docs/architecture.md names every folder of the code base
and the folders it stands on. A folder may include what it stands on, and what
those stand on in turn; "*" stands for every folder of the product, outside
the programs that never ship (tests/ and fuzz/, the tests, and bench/). The
check fails on
  - a source file in a folder the table does not name,
  - an include along an arrow the table does not allow,
  - a cycle between folders, in the table or in the includes,
  - product code (every folder but tests/, fuzz/ and bench/) that includes a
    file under tests/, or a CMakeLists.txt of such a folder that builds one.

Usage: folder_arrows.py SOURCE_ROOT   (exit 1 and a list when something strays)
"""
import os
import re
import sys
import tempfile

import run_check

# Folders that are not sources of this code base.
NOT_SOURCES = (".git", "build", "demo-out", "node_modules")
EXTENSIONS = (".c", ".cc", ".cpp", ".h", ".hpp")
# The folders of programs that never ship: the tests (tests/, and fuzz/,
# whose targets are the tests' robustness tier) and the benchmarks.
# Everything else is product code.
TEST_PROGRAMS = ("tests", "fuzz", "bench")
EVERY_PRODUCT_FOLDER = "*"
DOC = "docs/architecture.md"

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s*"([^"]+)"', re.MULTILINE)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
TABLE_HEAD = re.compile(r"^\|\s*folder\s*\|.*\|\s*stands on\s*\|\s*$", re.IGNORECASE)
CMAKE_TESTS_PATH = re.compile(r"\$\{CMAKE_SOURCE_DIR\}/tests/")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


def table_of(doc_text):
    """{folder: [folders it stands on]} from the first table headed folder ... stands on."""
    table, inside = {}, False
    for line in doc_text.splitlines():
        if not inside:
            inside = bool(TABLE_HEAD.match(line.strip()))
            continue
        line = line.strip()
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        if set(cells[0]) <= set("-: "):
            continue
        folder = cells[0].strip("`/ ")
        stands_on = [name.strip("`/ ") for name in re.split(r"[,\s]+", cells[-1]) if name.strip("`/ -—")]
        table[folder] = stands_on
    return table


def is_test_program(folder):
    return any(folder == top or folder.startswith(top + "/") for top in TEST_PROGRAMS)


def unit_of(relative, folders):
    """The longest folder of the table that holds the file, or None."""
    best = None
    for folder in folders:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def reachable(table):
    """{folder: every folder it may include}, through the arrows of the table."""
    product = [folder for folder in table if not is_test_program(folder)]

    def direct(folder):
        for name in table.get(folder, []):
            if name == EVERY_PRODUCT_FOLDER:
                yield from product
            else:
                yield name

    closure = {}
    for start in table:
        seen, stack = set(), list(direct(start))
        while stack:
            folder = stack.pop()
            if folder in seen:
                continue
            seen.add(folder)
            stack.extend(direct(folder))
        closure[start] = seen
    return closure


def cycles_in(arrows):
    """Each group of folders that reach one another (Tarjan), as sorted lists."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(arrows.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1 or node in arrows.get(node, ()):
                groups.append(sorted(group))

    for node in sorted(arrows):
        if node not in index:
            visit(node)
    return sorted(groups)


def walk(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if not name.startswith(NOT_SOURCES))
        for name in sorted(files):
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


def problems_under(root):
    doc = os.path.join(root, DOC)
    if not os.path.exists(doc):
        return ["%s is missing" % DOC]
    table = table_of(read(doc))
    if not table:
        return ["%s has no table headed | folder | ... | stands on |" % DOC]
    found = []
    for folder, names in sorted(table.items()):
        for name in names:
            if name != EVERY_PRODUCT_FOLDER and name not in table:
                found.append("%s: %s stands on %s, which the table does not name" % (DOC, folder, name))
    table_arrows = {folder: {name for name in names if name in table} for folder, names in table.items()}
    for group in cycles_in(table_arrows):
        found.append("%s: the table's folders %s stand on one another" % (DOC, ", ".join(group)))
    allowed = reachable(table)

    arrows = {}
    for relative, path in walk(root):
        if os.path.basename(relative) == "CMakeLists.txt":
            folder = os.path.dirname(relative)
            if folder and not is_test_program(folder):
                text = COMMENT.sub("", read(path))
                for number, line in enumerate(text.splitlines(), 1):
                    if not line.lstrip().startswith("#") and CMAKE_TESTS_PATH.search(line):
                        found.append("%s:%d: product code builds a file of tests/" % (relative, number))
            continue
        if not relative.endswith(EXTENSIONS):
            continue
        unit = unit_of(relative, table)
        if unit is None:
            found.append("%s: its folder is not in the table of %s" % (relative, DOC))
            continue
        text = COMMENT.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), read(path))
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            if not os.path.isfile(os.path.join(root, included)):
                continue  # a system header or one beside the file
            line = text.count("\n", 0, match.start()) + 1
            if included.startswith("tests/") and not is_test_program(unit):
                found.append("%s:%d: product code includes %s" % (relative, line, included))
                continue
            target = unit_of(included, table)
            if target is None or target == unit:
                continue
            arrows.setdefault(unit, set()).add(target)
            if target not in allowed.get(unit, set()):
                found.append("%s:%d: %s -> %s is not an arrow of %s (%s)" % (relative, line, unit, target, DOC,
                                                                             included))
    for group in cycles_in(arrows):
        found.append("the folders %s include one another" % ", ".join(group))
    return found


def check_the_checker():
    """The check must see each kind of stray in a small tree, and nothing in a clean one."""
    doc = ("# Layers\n\n| folder | what it holds | stands on |\n|---|---|---|\n"
           "| `base/` | helpers | — |\n| `low/` | the bottom | `base` |\n| `high/` | the top | `low/` |\n"
           "| `tests/` | tests | `*`, `tests/support` |\n| `tests/support/` | fixtures | `*` |\n\nAfter.\n")
    clean = {
        DOC: doc,
        "base/b.h": "",
        "low/l.h": '#include "base/b.h"\n',
        "high/h.cpp": '#include "high/h.h"\n#include "low/l.h"\n#include "base/b.h"\n#include <string>\n',
        "high/h.h": "// #include \"tests/support/f.h\" in a comment\n",
        "tests/support/f.h": '#include "high/h.h"\n',
        "tests/t.cpp": '#include "tests/support/f.h"\n#include "base/b.h"\n',
        "high/CMakeLists.txt": "add_library(high h.cpp)\n# not ${CMAKE_SOURCE_DIR}/tests/support/f.cpp\n",
    }
    strays = dict(clean)
    strays.update({
        "base/up.h": '#include "low/l.h"\n',
        "low/l.h": '#include "base/b.h"\n#include "tests/support/f.h"\n',
        "other/o.cpp": "",
        "high/CMakeLists.txt": "add_library(high h.cpp ${CMAKE_SOURCE_DIR}/tests/support/f.cpp)\n",
    })
    expected = [
        "base/up.h:1: base -> low is not an arrow of docs/architecture.md (low/l.h)",
        "high/CMakeLists.txt:1: product code builds a file of tests/",
        "low/l.h:2: product code includes tests/support/f.h",
        "other/o.cpp: its folder is not in the table of docs/architecture.md",
        "the folders base, low include one another",
    ]
    wrong = []
    for files, want in ((clean, []), (strays, expected)):
        with tempfile.TemporaryDirectory() as root:
            for relative, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
                with open(os.path.join(root, relative), "w") as source:
                    source.write(text)
            seen = sorted(problems_under(root))
            if seen != sorted(want):
                wrong.append("saw %s, expected %s" % (seen, want))
    table = table_of("| folder | x | stands on |\n|---|---|---|\n| `a/` | | `b` |\n| `b/` | | `a` |\n")
    if cycles_in({k: set(v) for k, v in table.items()}) != [["a", "b"]]:
        wrong.append("a table whose folders stand on one another was not seen as a cycle")
    return wrong


def main():
    return run_check.run(__doc__.strip().splitlines()[-1], check_the_checker, "folder", problems_under,
                         "Includes between folders that %s does not allow:" % DOC,
                         "Include only what the folder stands on, or change the table (and the layering) on purpose.")


if __name__ == "__main__":
    sys.exit(main())
