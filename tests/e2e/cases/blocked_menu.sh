# A failure that escapes the file stage: the Start-menu folder cannot be
# created because a file stands where it would go. The stage's prompt
# (item 74 naming the folder, items 70, 66 and 67) answered No aborts the
# installation: the aborted page shows item 68 and its one button, item 35,
# which has the focus and only closes the setup (Enter presses it); the
# support DLL is not told the installation finished.
require_runtime
build_package blocked blocked_menu.toml
package=$(place_package blocked)
app="$C/Program Files/E2E Blocked"
mkdir -p "$app"
echo "a file, not a folder" > "$app/Menu"
title="Cobblestow Test Works E2E Blocked 1.0 Setup"
# The folder as the link's folder part, with its backslash; a folder that
# simply cannot be made is told without the system's text.
prompt="An error occurred while installing Cobblestow Test Works E2E Blocked 1.0.{CR}{CR}\
The folder C:\Program Files\E2E Blocked\Menu\ cannot be created.{CR}{CR}\
Check the disk and your access rights, then try again.{CR}{CR}\
Do you want to continue the installation?"

export COBBLE_TEST_DLL_LOG='C:\dll.log'
drive install <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-box "cannot be created"
box-text
expect-box "$prompt"
expect-box-title "$title"
expect-box-buttons Yes No
expect-box-icon icon
answer-box No
wait-control @7,112 visible 30000
expect-text @7,112 "The installation was aborted before it was complete."
expect-control OK visible
expect-rect OK 196 140 120 29
expect-absent Done
expect-control @7,147 hidden
screenshot $(shot aborted)
expect-focus OK
press enter
wait-gone 10000
EOF2
unset COBBLE_TEST_DLL_LOG
check "the files came before the failure" same "$app/app.txt" "$PAYLOAD/app.txt"
check "the file in the way is untouched" holds "$app/Menu" "a file, not a folder"
check "the registry stage did not run" reg_absent 'HKCU\Software\Cobblestow E2E\Blocked'
check "the support DLL was loaded" contains "$C/dll.log" AllowInstallation
check "FinishDeployment was not called" bash -c "! grep -q FinishDeployment '$C/dll.log'"
