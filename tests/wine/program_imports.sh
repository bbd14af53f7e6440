#!/usr/bin/env bash
# Every Windows program we build imports at load time only libraries that
# Windows always takes from its own folder, never from the program's: a DLL
# of such a name planted beside the setup (in a download folder) is then
# never loaded. Any other library is loaded at run time from the system
# folder. The programs are every .exe under apps/ and tools/ of the win32
# build; setup.exe and pkginstall.exe must be among them. And the sources
# call LoadLibrary only in platform/win32/system_library.cpp, which loads by
# full path or from the system folder alone.
#
#   program_imports.sh WIN32_BUILD
set -euo pipefail
build=$1
objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)

# The KnownDLLs of Windows 7 and later (HKLM\System\CurrentControlSet\
# Control\Session Manager\KnownDLLs, the same on 7, 8, 10 and 11 for these):
# the loader maps them from the system folder whatever the search order.
# ntdll.dll is mapped into every process before the program's imports.
known="advapi32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 rpcrt4 shell32 shlwapi user32 ws2_32 ntdll"
# comctl32.dll is not a known DLL, but a program whose manifest names the
# Common Controls 6 assembly gets it through that side-by-side binding from
# the system's WinSxS folder, which the loader consults before the
# program's folder. Without that manifest it would be searched for.
side_by_side="comctl32"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mapfile -t programs < <(find "$build/apps" "$build/tools" -name '*.exe' -type f 2>/dev/null | sort)
for required in apps/setup/setup.exe tools/pkginstall/pkginstall.exe; do
  [ -f "$build/$required" ] || fail "$build/$required is missing: build the win32 preset first"
done

for program in "${programs[@]}"; do
  name=${program#"$build"/}
  mapfile -t imports < <("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
  # A program that imports nothing at all would mean the listing was not read.
  printf '%s\n' "${imports[@]}" | grep -qx kernel32.dll || fail "$name: no import of kernel32.dll found in: ${imports[*]:-nothing}"
  for dll in "${imports[@]}"; do
    base=${dll%.dll}
    if [[ " $known " == *" $base "* ]]; then continue; fi
    if [[ " $side_by_side " == *" $base "* ]]; then
      grep -qa 'name="Microsoft.Windows.Common-Controls"' "$program" ||
        fail "$name imports $dll without a manifest that binds it to Common Controls 6"
      continue
    fi
    fail "$name imports $dll, which Windows may load from the program's folder"
  done
  echo "$name: ${imports[*]}"
done

top=$(cd "$(dirname "$0")/../.." && pwd)
while IFS= read -r call; do
  fail "a library loaded outside the system-folder load: $call"
done < <(cd "$top" && grep -rnE '\bLoadLibrary(Ex)?[AW]?[[:space:]]*\(' --include='*.cpp' --include='*.c' --include='*.h' \
           apps base engine folders package platform startup supportdll tools ui wizard |
         grep -v '^platform/win32/system_library\.cpp:' || true)

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "every program imports only libraries of the system's own folder (${#programs[@]} programs)"
