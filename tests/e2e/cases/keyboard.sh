# The pages as a keyboard user drives them, with real keys typed and the
# focus read back: the accelerators of the folders and identity pages (Alt+A
# reaches the application folder, not Abort); the focus on entering each page
# and the folder dialog, at its first and second opening; Enter on each page;
# and the components pages after second visits, checked by the tree's nodes.
require_runtime
build_package keyboard keyboard.toml
package=$(place_package keyboard)
title="Cobblestow Test Works E2E Keyboard 1.0 Setup"
export COBBLE_TEST_DLL="LoadIdentity=Ann|Works|SN-1|K-1" COBBLE_TEST_DLL_LOG='C:\dll.log'
app_edit="@170,70"
common_edit="@170,98"
menu_edit="@170,126"
memo="#5"  # the license's text box, in tab order
tree="#6"  # the components tree, after it
app_folder='C:\Program Files\E2E Keyboard'

# The folders page by its accelerators, then Enter on it, on the full
# components page (Enter in the tree toggles the focused component and
# stays) and on the license page (no default button: nothing happens).
# Then the three second visits: Details after the license page and Back;
# the short form after the full one went on to the license page; the short
# form after the full one's Back.
drive pages <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
expect-focus Install
press alt+a
wait-control $app_edit visible
expect-focus $app_edit
expect-control "Proceed >" default
press alt+s
expect-focus $common_edit
press alt+m
expect-focus $menu_edit
press alt+a
expect-focus $app_edit
expect-control Abort visible
press tab
expect-focus @470,70
press shift+tab
expect-focus $app_edit
press enter
wait-control Details visible
expect-focus $tree
expect-tree-count $tree 4
expect-tree-state $tree 0 2
press enter
expect-tree-state $tree 0 1
press space
expect-tree-state $tree 0 2
expect-control Details visible
press alt+d
expect-control Details checked
expect-tree-children $tree 2 "$app_folder"
expect-tree-children $tree 2.0 Extras
press alt+p
wait-control "Yes, I accept" visible
expect-focus $memo
press enter
expect-control "Yes, I accept" visible
press alt+b
wait-control Install visible
press alt+a
wait-control $app_edit visible
press enter
wait-control Details visible
expect-tree-expanded $tree 2 no
press alt+d
expect-tree-children $tree 2 "$app_folder"
expect-tree-children $tree 2.0 Extras
press alt+p
wait-control "Yes, I accept" visible
press alt+b
wait-control Install visible
press alt+c
wait-control $tree visible
expect-focus $tree
expect-control Details hidden
expect-tree-count $tree 3
expect-tree-children $tree 0
expect-tree-children $tree 2
press alt+b
wait-control Install visible
press alt+a
wait-control $app_edit visible
press enter
wait-control Details visible
press alt+d
expect-tree-children $tree 2 "$app_folder"
press alt+b
wait-control $app_edit visible
expect-focus $app_edit
press alt+b
wait-control Install visible
press alt+c
wait-control $tree visible
expect-tree-count $tree 3
expect-tree-children $tree 0
expect-tree-children $tree 2
expect-control Details hidden
screenshot $(shot short-form-again)
press alt+r
wait-gone 10000
EOF2

# The folder dialog by the keyboard: "..." opens it with the focus in its
# edit, owned by the wizard (no task-bar button, above it); Esc; opened
# again, the focus is in the edit again, typing goes there and Enter is OK.
drive folder-dialog <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
press alt+a
wait-control $app_edit visible
press tab
expect-focus @470,70
press space
wait-window "Application folder:" 10000
expect-focus @7,7
expect-text @7,7 "$app_folder"
expect-window owned no-taskbar
expect-above "$title"
expect-rect @7,7 7 7 365 21
press escape
wait-window "$title" 10000
expect-text $app_edit "$app_folder"
press space
wait-window "Application folder:" 10000
expect-focus @7,7
press ctrl+a backspace
type-keys C:\\Keys
wait-text @7,7 "C:\\Keys"
press enter
wait-window "$title" 10000
wait-text $app_edit "C:\\Keys"
press alt+r
wait-gone 10000
EOF2

# Enter on the welcome page installs (the license page); accepted by its
# accelerator, the identity page opens with the focus in its first field
# and Proceed as the default; each field's accelerator; Back, and the page
# again from the license page; Enter proceeds to the installation.
drive identity <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
press enter
wait-control "Yes, I accept" visible
expect-focus $memo
press alt+y
wait-control Ann visible
expect-focus Ann
expect-control "Proceed >" default
expect-control "< Back" not-default
press alt+c
expect-focus Works
press alt+s
expect-focus SN-1
press alt+k
expect-focus K-1
press alt+n
expect-focus Ann
press alt+b
wait-control "Yes, I accept" visible
press alt+y
wait-control Ann visible
expect-focus Ann
expect-control "Proceed >" default
press enter
wait-gone 30000
expect-exit-code 0
EOF2
check "Enter on the identity page installed" test -f "$C/Program Files/E2E Keyboard/app.txt"
