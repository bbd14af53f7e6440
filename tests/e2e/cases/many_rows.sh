# More rows than fit above Back, Proceed and Abort, at 144 dpi, driven with
# real keys and the real mouse wheel: the support DLL adds 27 install folders
# to the package's three, and nine file types follow. Seven rows show at
# their designed places with a scroll bar beside them, nothing covers the
# three buttons and nothing leaves the window; Tab into the row below the
# last one shown, a row's accelerator, the wheel and the scroll bar's arrow
# bring rows into view with the focus on what is shown; a path typed in a
# row far down is kept when the user comes back. Screenshots at 144 dpi.
require_runtime
build_package many_rows many_rows.toml
package=$(place_package many_rows)
title="Cobblestow Test Works E2E Many Rows 1.0 Setup"

# 144 dpi takes a new session, as signing in again does on Windows.
dpi=144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
wineserver -k
wineserver -w
wineserver -p
# shellcheck disable=SC2034  # the server lib.sh ends when the case is over
E2E_SERVER=$(server_of "$WINEPREFIX")
wine "$E2E_DRIVER" echo ready </dev/null >/dev/null 2>&1
require_runtime

# A place of the design at the dpi, to the nearest pixel: a selector's @X,Y.
at() { echo "@$(( ($1 * dpi + 48) / 96 )),$(( ($2 * dpi + 48) / 96 ))"; }

# Folder N of the DLL's (row N + 3) is "Extra &L:" at C:\Extra\N, L the
# N-th of the letters no fixed control of the page marks.
letters=CDEFGHIJKLNOQTUVWXYZ0123456
folders=
for n in $(seq 0 26); do
  folders="$folders%EXTRA$n%|Extra &${letters:$n:1}:|C:\\Extra\\$n|"
done
export COBBLE_TEST_DLL="GetInstallFolders=$folders"

top=$(at 170 70)      # the edit of the first row shown
bottom=$(at 170 238)  # the edit of the seventh
bar=$(at 488 70)
buttons='"< Back" "Proceed >" Abort'
drive rows <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
press alt+a
wait-control $top visible
expect-focus $top
expect-text $top "C:\\Program Files\\E2E Many Rows"
expect-text $bottom "C:\\Extra\\3"
expect-control "C:\\Extra\\4" hidden
expect-place $top 170 70 281 21
expect-place $(at 452 70) 452 70 35 21
expect-place $bar 488 70 17 189
expect-inside
expect-uncovered $buttons
screenshot $(shot folders-top)
press tab tab tab tab tab tab tab tab tab tab tab tab tab
expect-focus $(at 452 238)
press tab
expect-focus $bottom
expect-text $bottom "C:\\Extra\\4"
expect-control "C:\\Program Files\\E2E Many Rows" hidden
expect-uncovered $buttons
press alt+z
expect-focus $bottom
expect-text $bottom "C:\\Extra\\19"
expect-inside
expect-uncovered $buttons
screenshot $(shot folders-scrolled)
type-keys C:\\Far
press alt+a
expect-focus $top
expect-text $top "C:\\Program Files\\E2E Many Rows"
wheel $top -3
expect-text $top "C:\\Extra\\0"
expect-focus $top
click-in $bar 12 278
expect-text $top "C:\\Extra\\1"
expect-focus $top
expect-uncovered $buttons
press enter
wait-control "~.mr1 -> " visible
expect-focus "~.mr1 -> "
expect-control "~.mr9 -> " hidden
expect-inside
expect-uncovered $buttons
press tab tab tab tab tab tab tab tab
expect-focus "~.mr9 -> "
expect-control "~.mr9 -> " visible checked
expect-control "~.mr1 -> " hidden
press space
expect-control "~.mr9 -> " unchecked
expect-inside
expect-uncovered $buttons
screenshot $(shot file-types-scrolled)
press alt+b
wait-control $top visible
press alt+z
expect-focus $bottom
expect-text $bottom "C:\\Far"
press alt+r
wait-gone 10000
EOF2
