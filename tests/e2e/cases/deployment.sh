# Unattended runs as a deployment tool sees them, through the bootstrap a
# customer gets, each compared with the prefix's files and registry before
# (scripts/prefix-snapshot): a missing volume under /S exits 1603 and leaves
# the prefix as it was; a clean run leaves no restart-time operation at all;
# a damaged block under /S over an installed release exits 1603 and leaves
# that release whole (files, registry values, install log, uninstall entry);
# a second setup while one installs exits 1618 and installs nothing.
require_runtime
runtime=$E2E_WIN32/runtime
source "$E2E_DIR/../../scripts/prefix-snapshot"

# deployment_package NAME PRODUCT [EDIT...] [-- VPACK_OPTIONS]: damaged.toml as
# product "E2E NAME" on the bootstrap, in C:\dist\NAME\setup.exe (and its
# volumes, setup.002 ...).
deployment_package() {
  local name=$1 product=$2 edits=(); shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do edits+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  build_package "$name" damaged.toml "s/E2E Damaged/E2E $product/g" "${edits[@]}" -- --runtime "$runtime" "$@"
  mkdir -p "$C/dist/$name"
  cp "$WORK/$name/product.exe" "$C/dist/$name/setup.exe"
  local volume
  for volume in "$WORK/$name"/product.[0-9][0-9][0-9]; do
    [ -f "$volume" ] && cp "$volume" "$C/dist/$name/setup.${volume##*.}"
  done
  return 0
}

# silent_run NAME CODE: C:\dist\NAME\setup.exe /S with a diagnostic log
# beside it; no window may appear, the exit code must be CODE.
silent_run() {
  local name=$1 code=$2
  drive "$name" <<EOF2
start "C:\\dist\\$name\\setup.exe" /S /LOG=C:\\dist\\$name\\setup.log
any-process
wait-gone 60000
expect-exit-code $code
EOF2
}

# split_in_long_text PRODUCT: a volume size that ends the first volume in
# the middle of long.txt's data (the bootstrap and the sections must lie in
# the first volume): the uninstaller and app.txt are written before the
# second volume is needed.
split_in_long_text() {
  deployment_package "split-$1" "$1" >/dev/null
  "$E2E_VPACK" dump --json --no-verify "$WORK/split-$1/product.exe" | python3 -c '
import json, sys
dump = json.load(sys.stdin)
names = dump["TempFileNames"] + dump["FileNames"]
print(dump["FileDataPos"][names.index("long.txt")] + 200)'
}

same_prefix() {  # same_prefix BEFORE AFTER
  diff "$WORK/$1.files" "$WORK/$2.files" && diff "$WORK/$1.registry" "$WORK/$2.registry"
}
session='HKLM\System\CurrentControlSet\Control\Session Manager'

# The value every start of the setup writes, made before the first snapshot.
wine reg add 'HKLM\Software\Halcyra\Quorvex' /v Setup /d none /f >/dev/null 2>&1
prefix_snapshot "$WORK/before"

deployment_package Volume Volume -- --volume-size "$(split_in_long_text Volume)"
check "Volume: the package has a second volume" test -f "$C/dist/Volume/setup.002"
rm "$C/dist/Volume/setup.002"
silent_run Volume 1603
prefix_snapshot "$WORK/after-volume"
check "Volume: the prefix is as it was before" same_prefix before after-volume
check "Volume: the diagnostic log lists what was put back" \
  grep -q 'rolled back: registry value removed: HKEY_LOCAL_MACHINE.*Uninstall\\E2E Volume' "$C/dist/Volume/setup.log"

deployment_package Release1 Release
silent_run Release1 0
check "Release 1: installed" same "$C/Program Files/E2E Release/long.txt" "$WORK/long.txt"
check "Release 1: no restart-time operation is left" \
  test -z "$(reg_value "$session" PendingFileRenameOperations)"
prefix_snapshot "$WORK/release1"

# Release 2 replaces long.txt by noise.bin, whose block is damaged: the run
# fails on it, and would remove long.txt as a left-over.
deployment_package Release2 Release 's/version = "3.0"/version = "3.1"/' 's/release_date = 2024-05-01/release_date = 2024-06-01/' \
  's/data = 7 }/data = 8 }/' 's/{ file = "long.txt" }/{ file = "noise.bin" }/'
damage_block "$C/dist/Release2/setup.exe" noise.bin
silent_run Release2 1603
prefix_snapshot "$WORK/release2"
check "Release 2: release 1 is whole, its registry and uninstall entry included" same_prefix release1 release2
check "Release 2: the log tells the install log was put back" \
  grep -q 'rolled back: file put back: C:\\Program Files\\E2E Release\\Vantle.log' "$C/dist/Release2/setup.log"

# One setup waits at its volume prompt in the middle of its installation; a
# second one started meanwhile ends at once with 1618 and installs nothing.
deployment_package Busy Busy -- --volume-size "$(split_in_long_text Busy)"
mv "$C/dist/Busy/setup.002" "$WORK/busy.002"
deployment_package Other Other
drive busy <<EOF2
start C:\\dist\\Busy\\setup.exe
any-process
wait-window "E2E Busy 3.0 Setup" 30000
click Install
wait-box "disk 2" 30000
run-line 1618 "\"C:\\dist\\Other\\setup.exe\" /S" 60000
move-file $(winpath "$WORK/busy.002") C:\\dist\\Busy\\setup.002
answer-box OK
wait-control Done visible 60000
click Done
wait-gone 20000
expect-exit-code 0
EOF2
check "Busy: the second setup installed nothing" absent "$C/Program Files/E2E Other"
check "Busy: the first one installed" same "$C/Program Files/E2E Busy/long.txt" "$WORK/long.txt"
