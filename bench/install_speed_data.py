#!/usr/bin/env python3
"""The data sets of the installation benchmark, the same on every run.

    install_speed_data.py DIR [SET...]

writes, for each set (many: 5,000 files of 1 to 64 KiB in folders of 100;
big: 4 files of 64 MiB; and for the peak memory mid: 4 files of 16 MiB, and
those named: tiny, one file of 4 KiB; huge, one file of 1 GiB), DIR/SET/src/ (the files; 74 MiB and 256 MiB), DIR/SET/manifest.toml
(a package of them for vpack, one component, every file its own zlib
stream), DIR/SET/files.tsv (each file's name in the package and its path
below the install folder) and DIR/SET/nsis.nsi (the same files as an NSIS
silent installer, zlib per file). The contents are text-like and deflate
about 3:1. Sets already written are kept.
"""
import os
import random
import sys

SEED = 20241221
KIB = 1024
MIB = 1024 * KIB
WORDS = (b"setup package volume stream inflate folder shortcut registry component "
         b"install extract header table version publisher window gauge caption").split()


def pool(rng, size):
    """Text of words with stretches of noise, `size` bytes."""
    parts, length = [], 0
    while length < size:
        text = b" ".join(rng.choices(WORDS, k=rng.randint(8, 40))) + b"\n"
        noise = rng.randbytes(rng.randint(4, 24))
        parts += [text, noise]
        length += len(text) + len(noise)
    return b"".join(parts)[:size]


def write_file(path, rng, data, size):
    with open(path, "wb") as out:
        left = size
        while left:
            take = min(left, 4 * MIB)
            start = rng.randrange(0, len(data) - take + 1)
            out.write(data[start:start + take])
            left -= take


def toml_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_set(root, name, files, uninstaller):
    """files: (folder, file name, size) in install order."""
    top = os.path.join(root, name)
    if os.path.exists(os.path.join(top, "done")):
        return
    src = os.path.join(top, "src")
    rng = random.Random(f"{SEED}-{name}")
    data = pool(rng, 16 * MIB)
    folders = {}
    for folder, file_name, size in files:
        os.makedirs(os.path.join(src, folder), exist_ok=True)
        write_file(os.path.join(src, folder, file_name), rng, data, size)
        folders.setdefault(folder, []).append(file_name)
    with open(os.path.join(top, "files.tsv"), "w") as listing:
        for folder, file_name, _ in files:
            listing.write(f"{file_name}\t{folder}\\{file_name}\n")

    title = f"Bench {name.capitalize()}"
    lines = [
        "[package]",
        f"uninstaller = {toml_string(uninstaller)}",
        "",
        "[product]",
        'publisher = "Cobblestow Bench"',
        f"name = {toml_string(title)}",
        'version = "1.0"',
        "release_date = 2024-05-01",
        "",
        "[folders]",
        f"app = {toml_string('%PROGRAMFILES%' + chr(92) + title)}",
        "",
        "[finish]",
        'flags = ["keep-done-page"]',
        "",
        "[[components]]",
        'name = "Everything"',
        "",
        "  [[components.folders]]",
        '  name = "%APPFOLDER%"',
    ]
    for folder, names in folders.items():
        lines += ["", "    [[components.folders.folders]]", f"    name = {toml_string(folder)}", "    entries = ["]
        lines += [f"      {{ file = {toml_string('src/' + folder + '/' + n)} }}," for n in names]
        lines += ["    ]"]
    with open(os.path.join(top, "manifest.toml"), "w") as manifest:
        manifest.write("\n".join(lines) + "\n")

    nsis = [
        f'Name "{title}"',
        f'OutFile "{os.path.join(top, "nsis-setup.exe")}"',
        f'InstallDir "$PROGRAMFILES\\NSIS {title}"',
        "SetCompressor zlib",
        "RequestExecutionLevel admin",
        "Section",
    ]
    for folder, names in folders.items():
        nsis.append(f'  SetOutPath "$INSTDIR\\{folder}"')
        nsis += [f'  File "{os.path.join(src, folder, n)}"' for n in names]
    nsis.append("SectionEnd")
    with open(os.path.join(top, "nsis.nsi"), "w") as script:
        script.write("\n".join(nsis) + "\n")
    open(os.path.join(top, "done"), "w").close()


def main():
    root = sys.argv[1]
    os.makedirs(root, exist_ok=True)
    uninstaller = os.path.join(root, "uninstall.exe")
    if not os.path.exists(uninstaller):
        with open(uninstaller, "wb") as out:
            out.write(b"MZ" + bytes(1022))
    rng = random.Random(SEED)
    # Sizes spread evenly on a log scale, as real products' files are: 74 MiB.
    many = [(f"d{i // 100:02d}", f"m{i:04d}.dat", int(KIB * 64 ** rng.random())) for i in range(5000)]
    write_set(root, "many", many, uninstaller)
    big = [("data", f"b{i}.dat", 64 * MIB) for i in range(4)]
    write_set(root, "big", big, uninstaller)
    # For the peak memory only: the same with files a quarter the size, and
    # when asked for, what Wine alone takes and one file of 1 GiB.
    mid = [("data", f"q{i}.dat", 16 * MIB) for i in range(4)]
    write_set(root, "mid", mid, uninstaller)
    extra = {"tiny": [("data", "t.dat", 4 * KIB)], "huge": [("data", "h.dat", 1024 * MIB)]}
    for name in sys.argv[2:]:
        if name in extra:
            write_set(root, name, extra[name], uninstaller)


if __name__ == "__main__":
    main()
