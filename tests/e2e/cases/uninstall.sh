# The uninstaller's round trip through the real programs: setup.exe installs
# a product (files, a shared file, shortcuts, registry values and a whole
# key, a file type that existed before and one that did not); UnVantle.exe,
# started as the list of installed programs starts it, asks its question,
# runs the publisher's uninstall command first, and removes everything; the
# prefix's drive C: and registry are then as they were before the
# installation, except for what is listed as intended below.
require_runtime
build_package removal uninstall.toml
package=$(place_package removal)
title="Cobblestow Test Works E2E Removal 1.0 Setup"
app="$C/Program Files/E2E Removal"
log='C:\Program Files\E2E Removal\Vantle.log'

# The file type .cbu exists before the first installation.
wine reg add 'HKCR\.cbu' /ve /d Cobble.Note /f >/dev/null 2>&1
wine reg add 'HKCR\Cobble.Note' /ve /d "Old note" /f >/dev/null 2>&1
wine reg add 'HKCR\Cobble.Note\DefaultIcon' /ve /d 'C:\old\old.dll,0' /f >/dev/null 2>&1
wine reg add 'HKCR\Cobble.Note\shell\open\command' /ve /d 'notepad.exe "%1"' /f >/dev/null 2>&1

# The value the setup writes when it starts, made before the first snapshot.
wine reg add 'HKLM\Software\Halcyra\Quorvex' /v Setup /d none /f >/dev/null 2>&1

# The prefix without the changes that are intended (scripts/prefix-snapshot).
source "$E2E_DIR/../../scripts/prefix-snapshot"
prefix_snapshot "$WORK/before"

drive install <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-gone 30000
expect-exit-code 0
EOF2
check "installed" holds "$app/app.txt" "$(cat "$PAYLOAD/app.txt")"
check "the uninstall entry runs UnVantle.exe" \
  reg_holds 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\E2E Removal' UninstallString \
  "C:\\windows\\UnVantle.exe \"$log\""
check "the quiet uninstall string" \
  reg_holds 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\E2E Removal' QuietUninstallString \
  "C:\\windows\\UnVantle.exe \"$log\" /S"
check "the version is listed" \
  reg_holds 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\E2E Removal' DisplayVersion 1.0
check "the type that existed is taken over" reg_holds 'HKCR\Cobble.Note' "" "E2E Removal note"

# No changes nothing.
drive declined <<EOF2
start C:\\windows\\UnVantle.exe "$log"
wait-box "Do you want to remove" 20000
expect-box-title Uninstall
expect-box-buttons Yes No
answer-box No
wait-gone 10000
expect-exit-code 1602
EOF2
check "No leaves the product" holds "$app/app.txt" "$(cat "$PAYLOAD/app.txt")"
check "No runs no uninstall command" absent "$C/marker.txt"

drive uninstall <<EOF2
start C:\\windows\\UnVantle.exe "$log"
wait-box "Do you want to remove" 20000
screenshot $(shot question) screen
answer-box Yes
wait-box "has been removed" 30000
window-of-box
expect-control @16,80 visible progress-bar
expect-box-title Uninstall
screenshot $(shot end) screen
answer-box OK
wait-gone 10000
expect-exit-code 0
EOF2
check "the publisher's uninstall command ran" holds "$C/marker.txt" "the uninstall command ran"
rm -f "$C/marker.txt"
check "the uninstaller's deletion waits for the restart" \
  eventually contains <(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null) UnVantle.exe
rm -f "$C/windows/UnVantle.exe"
check "the type that existed is restored" reg_holds 'HKCR\Cobble.Note' "" "Old note"
check "its command too" reg_holds 'HKCR\Cobble.Note\shell\open\command' "" 'notepad.exe "%1"'
prefix_snapshot "$WORK/after"
check "drive C: is as before" diff "$WORK/before.files" "$WORK/after.files"
check "the registry is as before" diff "$WORK/before.registry" "$WORK/after.registry"
e2e_end
