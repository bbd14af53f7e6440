# The full components page, reached by the advanced route: every component
# listed, the detail view of folders, shortcuts and files below them, a
# component toggled there by its state image, Space on a detail node that
# changes nothing, Back to the folders page that restores the choice, and
# the installation that follows the choice made again.
require_runtime

title="Cobblestow Test Works E2E Full Components 1.0 Setup"
tree="#6"  # the tree view, in tab order after the read-me box
app_edit="@170,70"
new_app='C:\Apps\E2E Full'
app="$C/Apps/E2E Full"

build_package components_full components_full.toml
package=$(place_package components_full)

# The components' state images in order: Program, Core, Extras, Samples,
# Hidden data.
states() {
  local i=0 state
  for state in "$@"; do
    echo "expect-tree-state $tree $i $state"
    i=$((i + 1))
  done
}

drive components-full <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
wait-control $app_edit visible
type $app_edit "$new_app"
wait-text $app_edit "$new_app"
click "Proceed >"
wait-control Details visible
expect-control Details unchecked
expect-rect Details 161 273 120 17
expect-tree-count $tree 5
$(states 2 4 1 2 4)
expect-tree-children $tree 2
tree-click $tree 3 state
expect-tree-state $tree 3 1
click Details
expect-control Details checked
expect-tree-children $tree 0 "$new_app"
expect-tree-children $tree 0.0 app.txt
expect-tree-children $tree 2 "$new_app"
expect-tree-children $tree 2.0 Extras
expect-tree-children $tree 2.0.0 app.txt extra.txt
expect-tree-image $tree 2.0 1
expect-tree-image $tree 2.0.0 1
expect-tree-image $tree 2.0.0.0 4
expect-tree-image $tree 2.0.0.1 3
expect-tree-expanded $tree 2 yes
expect-tree-expanded $tree 2.0 yes
expect-tree-expanded $tree 2.0.0 yes
expect-tree-children $tree 4 "$new_app"
screenshot $(shot components-full-detail)
tree-click $tree 2 state
expect-tree-state $tree 2 2
tree-click $tree 2.0.0.0 label
wait-text @7,190 "Notes and extra files."
key $tree space
key $tree enter
sleep 300
$(states 2 4 2 1 4)
expect-control "Proceed >" visible
screenshot $(shot components-full-chosen)
click Details
expect-control Details unchecked
expect-tree-expanded $tree 2 no
expect-tree-expanded $tree 0 no
expect-tree-children $tree 2.0.0 app.txt extra.txt
click "< Back"
wait-control $app_edit visible
expect-text $app_edit "$new_app"
expect-control Details hidden
click "Proceed >"
wait-control Details visible
expect-control Details unchecked
$(states 2 4 1 2 4)
expect-tree-children $tree 2
tree-click $tree 2 state
tree-click $tree 3 state
$(states 2 4 2 1 4)
click Details
expect-tree-children $tree 2.0.0 app.txt extra.txt
click "Proceed >"
wait-gone 30000
expect-exit-code 0
EOF2

log="$app/Vantle.log"
check "Program is installed" same "$app/app.txt" "$PAYLOAD/app.txt"
check "Core, required, is installed" same "$app/core.txt" "$PAYLOAD/core.txt"
check "Extras chosen: its file" same "$app/Extras/extra.txt" "$PAYLOAD/extra.txt"
check "Extras chosen: its shortcut" test -s "$app/Extras/Program notes.lnk"
check "Samples unchosen is not installed" absent "$app/data.txt"
check "the hidden component is installed" same "$app/after.txt" "$PAYLOAD/after.txt"
check "log: Program chosen" test "$(log_choice "$log" Program)" = "S"
check "log: Core required" test "$(log_choice "$log" Core)" = "R"
check "log: Extras chosen" test "$(log_choice "$log" Extras)" = "S"
check "log: Samples unchosen" test "$(log_choice "$log" Samples)" = ""
check "log: hidden data chosen" test "$(log_choice "$log" 'Hidden data')" = "S"
