# The wizard at 120, 144 and 192 dpi, as Windows' display setting gives them
# (LogPixels, set before the setup starts), in one prefix: the client area,
# the welcome page's buttons, the background window's picture and captions,
# the components page (its check boxes answer clicks on their scaled
# images), the read-me, the folders page's rows, the folder
# dialog, the file types page, the full components page, the license page
# and the done page, and the uninstaller's window that removes the product
# again, stand at their designed places scaled to the dpi
# (within 2 pixels); on each no control lies outside the window, and no
# text is wider than its control, measured in the setup with the control's
# own font. Screenshots at 144 dpi.
require_runtime

title="Cobblestow Test Works E2E High Dpi 1.0 Setup"
mkdir -p "$WORK/src-high_dpi"
pixel make "$WORK/src-high_dpi/backdrop.bmp" 100 40 '#FF8000'
build_package high_dpi high_dpi.toml
package=$(place_package high_dpi)

# The layout checks of a page, and its screenshot at 144 dpi.
laid_out() {
  echo "expect-inside"
  echo "expect-text-fits"
  [ "$dpi" -ne 144 ] || echo "screenshot $(shot "$1-$dpi")"
}

for dpi in 120 144 192; do
  new_dpi "$dpi"
  drive "dpi-$dpi" <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install visible enabled 20000
expect-dpi $dpi
expect-scaled-client-size 511 302
expect-place Install 49 126 200 29
expect-place "Read me" 49 161 200 29
expect-place Components 49 196 200 29
expect-place Advanced 49 231 200 29
expect-place Exit 49 266 200 29
expect-place $(at 259 126) 259 126 246 134
expect-place $(at 473 7) 473 7 32 32
$(laid_out welcome)
wait-window @2,2
expect-window borderless covers-screen
expect-place #2 21 21 100 40
expect-place #1 142 21 * *
expect-text #1 "E2E High Dpi 1.0"
expect-place #3 145 24 * *
expect-text-fits
$([ "$dpi" -ne 144 ] || echo "screenshot $(shot "background-$dpi") screen")
wait-window "$title"
click Components
wait-control "Proceed >" visible enabled
expect-place #6 7 7 498 182
expect-place #7 7 190 498 56
expect-place "< Back" 49 266 106 29
expect-place "Proceed >" 287 266 106 29
expect-place $(at 399 266) 399 266 106 29
expect-tree-state #6 1 2
tree-click #6 1 state
expect-tree-state #6 1 1
tree-click #6 1 state
expect-tree-state #6 1 2
$(laid_out components)
click "< Back"
wait-control Install visible enabled
click "Read me"
wait-control "< Back" visible enabled
expect-place #5 7 7 498 238
$(laid_out readme)
click "< Back"
wait-control Install visible enabled
click Advanced
wait-control "Proceed >" visible
expect-place $(at 170 70) 170 70 299 21
expect-place $(at 470 70) 470 70 35 21
expect-place $(at 170 98) 170 98 299 21
expect-place $(at 470 98) 470 98 35 21
expect-place $(at 170 126) 170 126 299 21
expect-place $(at 470 126) 470 126 35 21
$(laid_out folders)
click $(at 470 70)
wait-window "Application folder:" 10000
expect-dpi $dpi
expect-scaled-client-size 378 268
expect-place $(at 7 7) 7 7 365 21
expect-place #1 7 35 365 197
expect-place OK 168 238 99 25
expect-place Cancel 273 238 99 25
$(laid_out folder-dialog)
key $(at 7 7) escape
wait-window "$title" 10000
click "Proceed >"
wait-control "~.e2h -> " visible
expect-place ".e2h -> E2E High Dpi document (open)" 28 * 334 17
$(laid_out file-types)
click "Proceed >"
wait-control Details visible
expect-place Details 161 273 120 17
click Details
expect-control Details checked
$(laid_out components-full)
click "< Back"
wait-control "~.e2h -> " visible
click "< Back"
wait-control $(at 170 70) visible
click "< Back"
wait-control Install visible enabled
click Install
wait-control "~I accept" visible enabled
expect-place "~I accept" 252 266 120 29
expect-place "&No" 385 266 120 29
expect-place $(at 182 266) 182 266 43 29
expect-place $(at 7 247) 7 247 * *
$(laid_out license)
click "~I accept"
wait-control Done visible 30000
expect-place Done 196 140 120 29
expect-place $(at 7 112) 7 112 498 15
$(laid_out "done")
click Done
wait-gone 10000
expect-exit-code 0
EOF2
  check "the product is installed at $dpi dpi" same "$C/Program Files/E2E High Dpi/app.txt" "$PAYLOAD/app.txt"
  # The uninstaller's window, behind its last message box.
  uninstall=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\E2E High Dpi' UninstallString)
  drive "uninstall-$dpi" <<EOF2
start $uninstall
wait-box "Do you want to remove" 20000
answer-box Yes
wait-box "has been removed" 30000
window-of-box
expect-dpi $dpi
expect-scaled-client-size 420 132
expect-place $(at 16 16) 16 16 388 32
expect-place $(at 16 56) 16 56 388 16
expect-place $(at 16 80) 16 80 388 20
$(laid_out uninstaller)
answer-box OK
wait-gone 30000
expect-exit-code 0
EOF2
  check "the product is removed at $dpi dpi" absent "$C/Program Files/E2E High Dpi/app.txt"
done
