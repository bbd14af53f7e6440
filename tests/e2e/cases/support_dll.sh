# The support DLL (tests/support_dll, its behaviour set through
# COBBLE_TEST_DLL, its calls recorded in COBBLE_TEST_DLL_LOG): a DLL that
# refuses the installation ends the setup quietly; one that hides a component
# takes it off the welcome page and out of the installation; one that adds an
# install folder gets a file into it; an access violation inside a routine is
# one message naming the routine, and the run goes on.
require_runtime
build_package support support.toml
build_package folders support_folders.toml
support=$(place_package support)
folders=$(place_package folders)
title="Cobblestow Test Works E2E Support 1.0 Setup"
app="$C/Program Files/E2E Support"

# with_dll ROW BEHAVIOUR: the next drive runs with the DLL scripted so and
# its calls recorded in $C/dll-ROW.log.
with_dll() {
  export COBBLE_TEST_DLL=$2 COBBLE_TEST_DLL_LOG="C:\\dll-$1.log"
}
calls() { tr -d '\r' < "$C/dll-$1.log" | cut -d' ' -f1 | tr '\n' ' '; }
called() { tr -d '\r' < "$C/dll-$1.log" | grep -qxF -- "$2"; }
routine_error() {
  echo "~An error occurred while calling the routine $1() in the support DLL: {CR}"
}

# AllowInstallation returns false: the window goes away without a word,
# before any other routine is called; nothing was installed (exit code 1603).
with_dll refuse "AllowInstallation=0"
drive refuse <<EOF2
start $SETUP $support
wait-gone 20000
expect-exit-code 1603
EOF2
check "refuse: only AllowInstallation was called" test "$(calls refuse)" = "AllowInstallation "
check "refuse: nothing was installed" absent "$app"

# An access violation in AllowInstallation: one message, then the setup goes
# on as if it had returned true. Extras is offered: the Components button.
with_dll crash-allow "AllowInstallation=crash"
drive crash-allow <<EOF2
start $SETUP $support
wait-box "AllowInstallation()"
expect-box "$(routine_error AllowInstallation)"
expect-box-title "Cobblestow Setup"
expect-box-buttons OK
expect-box-icon icon
screenshot $(shot routine-error) screen
answer-box OK
wait-window "$title" 20000
wait-control Install enabled 20000
expect-rect Components 49 161 200 29
expect-control Components visible
click Install
wait-control Done visible 30000
click Done
wait-gone 10000
EOF2
check "crash-allow: the installation ran" same "$app/extra.txt" "$PAYLOAD/extra.txt"
check "crash-allow: the later routines were called" test "$(calls crash-allow)" = \
  "AllowInstallation GetSystemFolders GetInstallFolders GetComponentSelection GetComponentSelection FinishDeployment "
rm -rf "$app"

# GetComponentSelection hides Extras and clears its selection: no visible
# component is left, so the Components button goes and Advanced and Exit
# move up; Extras is not installed, the hidden Core is.
with_dll hide "GetComponentSelection=Extras:0,0"
drive hide <<EOF2
start $SETUP $support
wait-window "$title" 20000
wait-control Install enabled 20000
expect-control Components hidden
expect-rect Advanced 49 161 200 29
expect-rect Exit 49 196 200 29
click Install
wait-control Done visible 30000
click Done
wait-gone 10000
EOF2
check "hide: the core component is installed" same "$app/core.txt" "$PAYLOAD/core.txt"
check "hide: the hidden component is not" absent "$app/extra.txt"
check "hide: asked about the hidden component" called hide "GetComponentSelection Extras"
check "hide: told where the install log is" called hide 'FinishDeployment C:\Program Files\E2E Support\Vantle.log'
rm -rf "$app"

# An access violation in FinishDeployment: one message, then the done page.
with_dll crash-finish "FinishDeployment=crash"
drive crash-finish <<EOF2
start $SETUP $support
wait-window "$title" 20000
wait-control Install enabled 20000
click Install
wait-box "FinishDeployment()" 30000
expect-box "$(routine_error FinishDeployment)"
answer-box OK
wait-control Done visible 10000
expect-text @7,112 "E2E Support 1.0 has been installed successfully."
click Done
wait-gone 10000
EOF2

# GetInstallFolders adds %DATA%, shared, below the application folder: its
# file lands there and, being in a shared folder, gets a shared-DLL counter.
reg_add_shared_dlls() { wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' /f >/dev/null 2>&1; }
reg_add_shared_dlls
with_dll folders 'GetInstallFolders=%DATA%|Data folder:|*%APPFOLDER%\Data|'
drive folders <<EOF2
start $SETUP $folders
wait-window "E2E Folders 1.0 Setup" 20000
wait-control Install enabled 20000
click Install
wait-control Done visible 30000
click Done
wait-gone 10000
EOF2
unset COBBLE_TEST_DLL COBBLE_TEST_DLL_LOG
data='C:\Program Files\E2E Folders\Data\data.txt'
check "folders: the file is in the added folder" same "$C/Program Files/E2E Folders/Data/data.txt" "$PAYLOAD/data.txt"
check "folders: the shared folder's file is counted once" reg_holds 'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' "$data" 0x1
check "folders: a file outside it is not" test -z "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' 'C:\Program Files\E2E Folders\app.txt')"
