#!/usr/bin/env bash
# The Wine tier's installation test: packages installed through the real
# Win32 layer into the C: drive of a Wine prefix of its own, then the files,
# their DOS dates and the registry inspected from outside.
#
#   install_into_prefix.sh MAKE_PACKAGES PKGINSTALL.EXE HOLD_OPEN.EXE VERSIONED_OLD.EXE VERSIONED_NEW.EXE
#
# 1. main: a read-me (a start-up file, installed by copying it from the temp
#    folder), the version rule against programs with real VERSIONINFO
#    resources (an older version with a newer date is replaced, a newer
#    version with an older date stays), a file's DOS date, and a destination
#    another process holds open without sharing: its data go to a vnt*.tmp
#    file beside it whose rename, with the replace flag, Wine records in
#    PendingFileRenameOperations.
# 2. locked: a destination folder that cannot be written (a read-only bind
#    mount; chmod when not root): the user is told, the old file stays.
# 3. full: the application folder on a 1 MiB tmpfs mapped as drive E:; a
#    2 MiB file does not fit: the user is told, the old file stays.
set -euo pipefail

make_packages=$1 pkginstall=$2 hold=$3 versioned_old=$4 versioned_new=$5
for program in "$pkginstall" "$hold" "$versioned_old" "$versioned_new"; do
  [ -f "$program" ] || { echo "missing $program: build the win32 preset first"; exit 1; }
done
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/cobble-wine-install-XXXXXX)
mounts=()
failures=0

cleanup() {
  set +e
  touch "$work/prefix/drive_c/hold-release" 2>/dev/null
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null
  for m in "${mounts[@]}"; do umount "$m"; done
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
same() { cmp -s "$1" "$2"; }
holds() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
contains() { grep -qF -- "$2" <<< "$1"; }
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# A prefix of its own: a copy of the end-to-end cases' template, or a new
# one. Not a copy of the cached prefix itself: other Wine tests run in it at
# the same time, and a registry file Wine writes and renames meanwhile makes
# the copy fail.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$work/prefix
if template=$("$top/tests/e2e/prepare_prefix.sh"); then
  cp -a "$template" "$WINEPREFIX"
else
  wineboot -i >/dev/null 2>&1
fi
wineserver -p
c=$WINEPREFIX/drive_c
"$make_packages" "$work/packages"

echo "== 1. files, dates, the version rule and a file held open"
app="$c/Program Files/Tallyman"
expected=$work/packages/main/files
mkdir -p "$app"
cp "$versioned_old" "$app/tally.exe"                 # 1.5.0.0, dated now
cp "$versioned_new" "$app/tools.exe"                 # 2.0.0.5, dated 1990
touch -d '1990-01-01 00:00:00' "$app/tools.exe"
printf 'data of release 1' > "$app/data.bin"
timeout 120 wine "$hold" 'C:\Program Files\Tallyman\data.bin' 'C:\hold-ready' 'C:\hold-release' &
holder=$!
for _ in $(seq 300); do [ -f "$c/hold-ready" ] && break; sleep 0.1; done
check "another process holds data.bin" test -f "$c/hold-ready"
status=0
out=$(timeout 300 wine "$pkginstall" "$(winpath "$work/packages/main/setup.exe")") || status=$?
touch "$c/hold-release"
wait "$holder" || true
echo "$out"
check "the installation ends without errors" test "$status" = 0
check "the read-me is copied from the temp folder" same "$app/readme.txt" "$expected/readme.txt"
check "tally.exe 1.5.0.0 (newer date) is replaced by version 2.0.0.3" same "$app/tally.exe" "$expected/tally.exe"
check "tools.exe 2.0.0.5 (older date) stays" same "$app/tools.exe" "$versioned_new"
check "notes.txt is written" same "$app/notes.txt" "$expected/notes.txt"
check "notes.txt carries the package's DOS date" \
  test "$(date -r "$app/notes.txt" '+%Y-%m-%d %H:%M:%S')" = "2003-03-05 09:17:02"
check "the held data.bin keeps its old data" holds "$app/data.bin" "data of release 1"
temporary=$(find "$app" -maxdepth 1 -iname 'vnt*.tmp' -printf '%f\n')
check "one vnt*.tmp file waits beside it" test "$(wc -w <<< "$temporary")" = 1
check "the vnt*.tmp file holds the new data" same "$app/$temporary" "$expected/data.bin"
check "the report names the scheduled file" contains "$out" "scheduled  C:\\Program Files\\Tallyman\\data.bin"
check "the report asks for a restart" contains "$out" "Windows must be restarted"
pending=$(timeout 60 wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
  /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' || true)
echo "$pending"
# The pair: "\??\" + the temporary file, then "!\??\" + data.bin (short paths).
check "Wine records the rename of the vnt*.tmp file onto data.bin, with the replace flag (!)" \
  grep -qiE "\\\\${temporary//./\\.}\\\\0!\\\\\\?\\?\\\\C:.*\\\\Tallyman\\\\data\\.bin" <<< "$pending"
log="$app/Vantle.log"
check "the install log is written" test -f "$log"
check "the install log ends its last section" test "$(tail -n 1 "$log" | tr -d '\r')" = "%%%"
check "the install log lists data.bin" grep -qF 'C:\Program Files\Tallyman\data.bin' "$log"

echo "== 2. a destination folder that cannot be written"
locked="$c/Program Files/Locked Tally/Locked"
mkdir -p "$locked"
printf 'locked release 1' > "$locked/locked.dll"
if mount --bind "$locked" "$locked" 2>/dev/null && mount -o remount,ro,bind "$locked" 2>/dev/null; then
  mounts+=("$locked")
  echo "(a read-only bind mount)"
else
  chmod a-w "$locked"
  echo "(chmod a-w: no bind mount here)"
fi
status=0
out=$(timeout 300 wine "$pkginstall" "$(winpath "$work/packages/locked/setup.exe")" --yes) || status=$?
echo "$out"
check "the installation ends with errors" test "$status" = 1
check "the user is asked about locked.dll" contains "$out" 'C:\Program Files\Locked Tally\Locked\locked.dll cannot be written.'
check "the report shows it failed" contains "$out" 'failed     C:\Program Files\Locked Tally\Locked\locked.dll'
check "locked.dll keeps its old data" holds "$locked/locked.dll" "locked release 1"
check "the rest is installed" same "$c/Program Files/Locked Tally/app.txt" "$work/packages/locked/files/app.txt"
check "and logged" test -f "$c/Program Files/Locked Tally/Vantle.log"

echo "== 3. a disk that fills up"
small=$work/small
mkdir -p "$small"
if mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
  mounts+=("$small")
  ln -s "$small" "$WINEPREFIX/dosdevices/e:"
  mkdir -p "$small/Tally"
  printf 'big file of release 1' > "$small/Tally/big.bin"
  status=0
  out=$(timeout 300 wine "$pkginstall" "$(winpath "$work/packages/full/setup.exe")" --yes) || status=$?
  echo "$out"
  check "the installation ends with errors" test "$status" = 1
  check "the user is told big.bin cannot be written" contains "$out" 'The file E:\Tally\big.bin cannot be written.'
  check "big.bin keeps its old data" holds "$small/Tally/big.bin" "big file of release 1"
  check "no temporary file is left on the full disk" test -z "$(find "$small/Tally" -maxdepth 1 -iname 'vnt*' -print -quit)"
  check "the small file is installed" same "$small/Tally/small.txt" "$work/packages/full/files/small.txt"
else
  echo "SKIP  a tmpfs cannot be mounted here: the full disk is covered by the sandbox's tests"
  echo "      (Extraction.AFullDiskKeepsTheOldFileAndNamesTheFile and the engine's fault loop)"
fi

if [ "$failures" -gt 0 ]; then echo "$failures checks failed"; exit 1; fi
echo "all checks passed"
