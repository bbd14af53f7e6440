# The short components page in the real window: its controls at their
# places, the tree's state images, toggling by a click on the state image
# and by Space, a required component that cannot be toggled, Enter that
# never reaches Proceed, Back that restores the choice; then the installed
# files and the install log's components section follow the choice.
require_runtime

title="Cobblestow Test Works E2E Components 1.0 Setup"
tree="#6"  # the tree view, in tab order after the read-me box
app="$C/Program Files/E2E Components"

build_package components components.toml
package=$(place_package components)

drive components <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Components
wait-control $tree visible
expect-rect $tree 7 7 498 182
expect-rect @7,190 7 190 498 56
expect-control "< Back" visible
expect-rect "< Back" 49 266 106 29
expect-rect "Proceed >" 287 266 106 29
expect-control "Proceed >" default
expect-rect Abort 399 266 106 29
expect-control Details hidden
expect-control Install hidden
expect-text @7,247 "~Space required: "
expect-tree-count $tree 3
expect-tree-state $tree 0 2
expect-tree-state $tree 1 4
expect-tree-state $tree 2 1
screenshot $(shot components-short)
tree-click $tree 1 state
sleep 300
expect-tree-state $tree 1 4
tree-click $tree 2 state
expect-tree-state $tree 2 2
tree-click $tree 0 label
wait-text @7,190 "The program."
key $tree space
expect-tree-state $tree 0 1
expect-tree-state $tree 1 1
key $tree enter
expect-tree-state $tree 0 2
expect-tree-state $tree 1 4
expect-control "Proceed >" visible
screenshot $(shot components-chosen)
click "< Back"
wait-control Install visible
expect-control $tree hidden
click Components
wait-control $tree visible
expect-tree-state $tree 2 1
tree-click $tree 2 state
expect-tree-state $tree 2 2
tree-click $tree 0 state
expect-tree-state $tree 0 1
expect-tree-state $tree 1 1
click "Proceed >"
wait-gone 30000
expect-exit-code 0
EOF2

log="$app/Vantle.log"
check "Program unchosen is not installed" absent "$app/app.txt"
check "Core, no longer needed, is not installed" absent "$app/core.txt"
check "Extras chosen is installed" same "$app/Extras/extra.txt" "$PAYLOAD/extra.txt"
check "the hidden component is installed" same "$app/data.txt" "$PAYLOAD/data.txt"
check "log: Program unchosen" test "$(log_choice "$log" Program)" = ""
check "log: Core not required" test "$(log_choice "$log" Core)" = ""
check "log: Extras chosen" test "$(log_choice "$log" Extras)" = "S"
check "log: hidden data chosen" test "$(log_choice "$log" 'Hidden data')" = "S"
