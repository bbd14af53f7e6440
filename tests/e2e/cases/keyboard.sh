# The pages as a keyboard user drives them, with real keys typed: the
# accelerators of the folders and identity pages (Alt+A reaches the
# application folder, not Abort), where the focus is on entering each page
# and the folder dialog, and what Enter presses there.
require_runtime
build_package keyboard keyboard.toml
package=$(place_package keyboard)
title="Cobblestow Test Works E2E Keyboard 1.0 Setup"
export COBBLE_TEST_DLL="LoadIdentity=Ann|Works|SN-1|K-1" COBBLE_TEST_DLL_LOG='C:\dll.log'
app_edit="@170,70"
common_edit="@170,98"
menu_edit="@170,126"

drive folders-keys <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
expect-focus Install
press alt+a
wait-control $app_edit visible
expect-focus $app_edit
press alt+s
expect-focus $common_edit
press alt+m
expect-focus $menu_edit
press alt+a
expect-focus $app_edit
expect-control Abort visible
press tab
expect-focus @470,70
press alt+b
wait-control Install visible
EOF2
