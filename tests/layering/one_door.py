#!/usr/bin/env python3
"""Windows headers and Windows types only behind the doors that may hold them.

The Win32 halves of platform/ and ui/, the Windows programs under apps/ and the
Windows test programs reach the Windows API; everything else builds and runs
natively and so never names it. Comments and string literals may talk about
the API: only code counts.

WIN32_LEAN_AND_MEAN and NOMINMAX are compile definitions of the Windows
build; no file defines them again.

Usage: one_door.py SOURCE_ROOT   (exit 1 and a list when something strays)
"""
import os
import re
import sys
import tempfile

import run_check

# Folders (relative to the source root, with '/') whose files may use the API.
DOORS = (
    "platform/win32",
    "ui/win32",
    "apps",
    "tests/driver",
    "tests/wine",
    "tests/support/win32",
    "tests/support_com",
    "tests/support_dll",
    "bench/bare_inflater.cpp",  # the Windows program the installation benchmark measures against
)
# Folders that are not sources of this code base.
NOT_SOURCES = (".git", "build", "demo-out", "node_modules")
EXTENSIONS = (".c", ".cc", ".cpp", ".h", ".hpp")

HEADERS = {
    "windows.h", "windef.h", "winbase.h", "winuser.h", "wingdi.h", "winreg.h", "winnt.h",
    "winerror.h", "winnls.h", "winver.h", "winspool.h", "winsock.h", "winsock2.h", "wincrypt.h",
    "shlobj.h", "shellapi.h", "shlwapi.h", "shobjidl.h", "objbase.h", "objidl.h", "oleauto.h",
    "ole2.h", "unknwn.h", "oaidl.h", "ocidl.h", "commctrl.h", "commdlg.h", "richedit.h",
    "tlhelp32.h", "psapi.h", "imagehlp.h", "dbghelp.h", "mmsystem.h", "process.h", "io.h",
    "direct.h",
}
TYPES = (
    "HANDLE HKEY HWND HMODULE HINSTANCE HDC HBITMAP HFONT HBRUSH HPEN HICON HMENU HGLOBAL HRGN "
    "HRESULT DWORD WORD BOOL UINT LONG ULONG BYTE LPSTR LPCSTR LPWSTR LPCWSTR LPVOID LPARAM WPARAM "
    "LRESULT WINAPI CALLBACK APIENTRY FILETIME SYSTEMTIME LARGE_INTEGER COLORREF MAX_PATH "
    "INVALID_HANDLE_VALUE TCHAR WCHAR"
).split()

BUILD_DEFINITION = re.compile(r"^[ \t]*#[ \t]*define\s+(WIN32_LEAN_AND_MEAN|NOMINMAX)\b", re.MULTILINE)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
TYPE = re.compile(r"\b(" + "|".join(TYPES) + r")\b")
# Comments, string literals (raw ones too) and character literals, in one pass
# so that a quote inside a comment or a comment marker inside a string is read
# the way the compiler reads it.
NOT_CODE = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.DOTALL)


def blank(match):
    """The match as blanks, keeping its line ends so that line numbers stay."""
    return re.sub(r"[^\n]", " ", match.group(0))


def strays_in(text):
    """(line, what) for each Windows header or type the code of `text` names."""
    found = []
    for match in INCLUDE.finditer(text):
        name = match.group(1).lower().replace("\\", "/").split("/")[-1]
        if name in HEADERS:
            found.append((text.count("\n", 0, match.start()) + 1, "header <%s>" % match.group(1)))
    code = NOT_CODE.sub(blank, INCLUDE.sub(blank, text))
    for match in TYPE.finditer(code):
        found.append((code.count("\n", 0, match.start()) + 1, "type %s" % match.group(1)))
    return sorted(found)


def definitions_in(text):
    """(line, what) for each definition the build makes for every Windows target."""
    return [(text.count("\n", 0, match.start()) + 1, "#define %s (the build defines it)" % match.group(1))
            for match in BUILD_DEFINITION.finditer(NOT_CODE.sub(blank, text))]


def behind_a_door(relative):
    return any(relative == door or relative.startswith(door + "/") for door in DOORS)


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        subfolders[:] = sorted(name for name in subfolders if not name.startswith(NOT_SOURCES))
        for name in sorted(files):
            if name.endswith(EXTENSIONS):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def strays_under(root):
    found = []
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        seen = definitions_in(text) + ([] if behind_a_door(relative) else strays_in(text))
        found.extend("%s:%d: %s" % (relative, line, what) for line, what in sorted(seen))
    return found


def check_the_checker():
    """The check itself must see a stray in code and must not see one elsewhere."""
    cases = (
        ("#include <windows.h>\n", ["header <windows.h>"]),
        ('#  include "ShlObj.h"\n', ["header <ShlObj.h>"]),
        ("DWORD size = 0;\n", ["type DWORD"]),
        ("void f(HWND window);\n", ["type HWND"]),
        ("// the HRESULT of the call\n", []),
        ("/* a DWORD\n   and a HANDLE */ int x;\n", []),
        ('const char* text = "REG_DWORD or DWORD";\n', []),
        ('auto raw = R"(a "HANDLE" )";\n', []),
        ("constexpr int RegDword = 4; int DWORDS = 0;\n", []),
        ("#include <string>\n", []),
    )
    wrong = []
    for text, expected in cases:
        seen = [what for _, what in strays_in(text)]
        if seen != expected:
            wrong.append("%r: saw %s, expected %s" % (text, seen, expected))
    with tempfile.TemporaryDirectory() as root:
        files = {
            "engine/stray.cpp": "#include <windows.h>\n",
            "platform/win32/door.cpp": "#include <windows.h>\n",
            "build/native/generated.h": "#include <windows.h>\n",
            "apps/setup/lean.h": "// #define NOMINMAX\n#define WIN32_LEAN_AND_MEAN\n#include <windows.h>\n",
        }
        for relative, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), "w") as source:
                source.write(text)
        seen = strays_under(root)
        if seen != ["apps/setup/lean.h:2: #define WIN32_LEAN_AND_MEAN (the build defines it)",
                    "engine/stray.cpp:1: header <windows.h>"]:
            wrong.append("tree walk: saw %s" % seen)
    return wrong


def main():
    return run_check.run(__doc__.strip().splitlines()[-1], check_the_checker, "layering", strays_under,
                         "Windows headers and types outside %s, or definitions the build makes:" % ", ".join(DOORS),
                         "Reach the API through platform:: or ui::, or move the file behind one of those folders;\n"
                         "WIN32_LEAN_AND_MEAN and NOMINMAX come from the build.")


if __name__ == "__main__":
    sys.exit(main())
