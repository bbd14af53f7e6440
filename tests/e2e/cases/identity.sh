# The identity page with the test support DLL, its answers scripted: the
# values the DLL loads are shown, those entered reach SaveIdentity (the DLL
# writes them to a file read back here), a refusal keeps the page and shows
# the DLL's corrections, Back and Install open it again with the buffers'
# values, and an access violation inside ValidIdentity is one message and
# the page stays, the keyboard back on the button it pressed.
require_runtime
build_package identity identity.toml
package=$(place_package identity)
title="Cobblestow Test Works E2E Identity 1.0 Setup"
app="$C/Program Files/E2E Identity"
heading="Please enter your user information."

# with_dll ROW BEHAVIOUR: the next drive runs with the DLL scripted so, its
# calls recorded in $C/dll-ROW.log and its saved values in $C/saved-ROW.txt.
with_dll() {
  export COBBLE_TEST_DLL=$2 COBBLE_TEST_DLL_LOG="C:\\dll-$1.log" COBBLE_TEST_DLL_SAVED="C:\\saved-$1.txt"
}
saved() { tr -d '\r' < "$C/saved-$1.txt" 2>/dev/null | tr '\n' '/'; }
called() { tr -d '\r' < "$C/dll-$1.log" | grep -qxF -- "$2"; }

# The page's rows: the edits at x = 170, 334 wide, one below the other.
open_page() {
  cat <<EOF3
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
click Install
wait-text @7,70 "$heading" 10000
expect-control "Name:" visible
expect-control "Serial number:" visible
expect-absent "Company:"
expect-rect @170,90 170 90 334 *
EOF3
}

with_dll accept "LoadIdentity=Ann Smith|unused|SN-1"
drive accept <<EOF2
$(open_page)
list
expect-text @170,90 "Ann Smith"
expect-control "< Back" visible
expect-control Abort visible
screenshot $(shot identity-page)
set-text @170,90 "Ann Smith-Jones"
set-text ~SN-1 "SN-2024-77"
click "Proceed >"
wait-control Done visible 30000
click Done
wait-gone 10000
EOF2
check "accept: SaveIdentity got the entered values and nil for the others" \
  test "$(saved accept)" = "Ann Smith-Jones/(nil)/SN-2024-77/(nil)/"
check "accept: the DLL got buffers for fields 1 and 3 only" called accept "LoadIdentity 1_3_"
check "accept: the installation ran" same "$app/core.txt" "$PAYLOAD/core.txt"
rm -rf "$app"

with_dll refuse "ValidIdentity=0;ValidIdentityFix=ANN SMITH|x|SN-0001"
drive refuse <<EOF2
$(open_page)
set-text @170,90 "ann smith"
click "Proceed >"
wait-text @170,90 "ANN SMITH"
expect-text ~SN- "SN-0001"
expect-no-box
expect-text @7,70 "$heading"
click "< Back"
wait-control Install visible
expect-absent "Name:"
click Install
wait-text @170,90 "ANN SMITH" 10000
click Abort
wait-gone 10000
EOF2
check "refuse: nothing was saved" absent "$C/saved-refuse.txt"
check "refuse: nothing was installed" absent "$app"

with_dll crash "ValidIdentity=crash"
drive crash <<EOF2
$(open_page)
set-text @170,90 "Ann"
click "Proceed >"
wait-box "ValidIdentity()" 10000
expect-box "~An error occurred while calling the routine ValidIdentity() in the support DLL: {CR}"
expect-box-title "Cobblestow Setup"
answer-box OK
expect-no-box
expect-control "Proceed >" visible
expect-text @170,90 "Ann"
expect-focus "Proceed >"
press alt+r
wait-gone 10000
EOF2
unset COBBLE_TEST_DLL COBBLE_TEST_DLL_LOG COBBLE_TEST_DLL_SAVED
check "crash: nothing was installed" absent "$app"
