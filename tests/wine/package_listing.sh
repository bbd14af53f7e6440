#!/usr/bin/env bash
# The real Win32 file layer reads packages exactly like the sandbox: the
# sample package with an extra 20 KB file, built as one file and as six
# volumes (so file data cross volume boundaries), is listed (every section,
# every file's data checked) by pkginfo natively and by pkginfo.exe under
# Wine, and the two listings must be identical.
#
#   package_listing.sh VPACK PKGINFO PKGINFO_EXE MANIFEST
set -euo pipefail
vpack=$1 pkginfo=$2 pkginfo_exe=$3 manifest=$4
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$(dirname "$manifest")" "$work/sample"
manifest=$work/sample/$(basename "$manifest")
head -c 20000 /dev/urandom > "$work/sample/files/noise.bin"
cat >> "$manifest" <<'TOML'

[[components]]
name = "Data"
description = "Incompressible data that run across volumes."

  [[components.folders]]
  name = "%APPFOLDER%\\Data"
  entries = [{ file = "files/noise.bin" }]
TOML

for volume_size in 0 4096; do
  dir=$work/v$volume_size
  mkdir -p "$dir"
  if [ "$volume_size" -eq 0 ]; then
    "$vpack" build "$manifest" -o "$dir/setup.exe" --no-bootstrap >/dev/null
  else
    "$vpack" build "$manifest" -o "$dir/setup.exe" --volume-size "$volume_size" --no-bootstrap >/dev/null
  fi
  volumes=$(ls "$dir" | wc -l)
  "$pkginfo" "$dir/setup.exe" > "$work/native.txt"
  "$top/scripts/wine-run" "$pkginfo_exe" "Z:${dir//\//\\}\\setup.exe" | tr -d '\r' > "$work/wine.txt"
  if ! diff -u "$work/native.txt" "$work/wine.txt"; then
    echo "FAIL: the listings of the $volumes-volume package differ"
    exit 1
  fi
  echo "ok: $volumes volume file(s), $(wc -l < "$work/native.txt") identical lines"
done
