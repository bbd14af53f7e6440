# The pages as a keyboard user drives them, with real keys typed and the
# focus read back: the accelerators of the folders and identity pages (Alt+A
# reaches the application folder, not Abort); the focus on entering each page
# and the folder dialog, at its first and second opening; Enter on each page,
# the done page's included; and the components pages after second visits,
# checked by the tree's nodes. Then, at 144 dpi, on the product installed:
# the same release and an update, the welcome page's focus as it opens and
# after each way back to it, and the pages, the folder dialog and the done
# page by the keyboard once more.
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
expect-tree-root-lines $tree yes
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
expect-tree-root-lines $tree no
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
# again from the license page; Enter proceeds to the installation. The done
# page waits with the focus on Done, and Enter there runs what the package
# asks for when done (the driver, which writes C:\ran.txt).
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
wait-control Done visible 30000
expect-focus Done
expect-control Done default
press escape
expect-control Done visible
press enter
wait-gone 10000
expect-exit-code 0
EOF2
check "Enter on the identity page installed" test -f "$C/Program Files/E2E Keyboard/app.txt"
check "Enter on the done page ran the program" eventually test -f "$C/ran.txt"
rm -f "$C/ran.txt"

# At 144 dpi (150 %, the laptops' usual setting), with the product installed.
new_dpi 144
app_edit=$(at 170 70)
browse=$(at 470 70)
dialog_edit=$(at 7 7)

# The same release again: Components is the default button and has the
# focus, Enter opens the short form, and its Back gives the focus back to
# Components.
drive same-release-144 <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Components visible
expect-focus Components
expect-control Components default
expect-control Install not-default
press enter
wait-control $tree visible
expect-focus $tree
press alt+b
wait-control Components visible
expect-focus Components
press alt+x
wait-gone 10000
EOF2

# An update (a later release): Install has the focus as the page opens and
# again after the Back of every page (the read-me, the short components, the
# folders, the license), whatever had the focus there; the folder dialog's
# tab order; Print with no printer, whose message gives the keyboard back to
# Print; then the update by the keyboard, up to Enter on the done page.
# (CUPS_SERVER names a socket no server listens on: no printer at all.)
export CUPS_SERVER=$WORK/no-printer.sock
build_package update keyboard.toml 's/^release_date = 2024-05-01/release_date = 2024-09-01/'
update=$(place_package update)
drive update-144 <<EOF2
start $SETUP $update
wait-window "$title" 20000
wait-control Install visible
expect-focus Install
expect-control Install default
press alt+r
wait-control "< Back" visible
expect-focus $memo
press alt+b
wait-control Install visible
expect-focus Install
press alt+c
wait-control $tree visible
expect-focus $tree
press alt+b
wait-control Install visible
expect-focus Install
press alt+a
wait-control $app_edit visible
expect-focus $app_edit
press tab
expect-focus $browse
press space
wait-window "Application folder:" 10000
expect-focus $dialog_edit
press tab
expect-focus #1
press tab
expect-focus OK
press tab
expect-focus Cancel
press tab
expect-focus $dialog_edit
press escape
wait-window "$title" 10000
expect-focus $browse
press alt+b
wait-control Install visible
expect-focus Install
press enter
wait-control "Yes, I accept" visible
expect-focus $memo
press tab tab
expect-focus Print
press space
wait-box "No printer found"
press enter
expect-focus Print
press alt+b
wait-control Install visible
expect-focus Install
press enter
wait-control "Yes, I accept" visible
press alt+y
wait-control Ann visible
expect-focus Ann
press enter
wait-control Done visible 30000
expect-focus Done
screenshot $(shot done-144)
press enter
wait-gone 10000
expect-exit-code 0
EOF2
check "Enter on the done page ran the program after the update" eventually test -f "$C/ran.txt"
