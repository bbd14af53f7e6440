# The done page for each case of the finish flags without a restart: bit 1
# opens the Start-menu folder, bit 2 runs the program, bit 7 waits on the
# done page; without bit 7 the page closes at once.
require_runtime
source "$E2E_DIR/finish_rows.sh"

# Flags 0: the done page closes at once, without any action.
package=$(flags_package 00 0 '/^run/d')
drive flags-00 <<EOF2
$(install_steps "$package" 00)
wait-gone 30000
expect-exit-code 0
EOF2
check "00: installed" installed 00

# Flags 0x80: the done page waits for Done, which only closes the setup.
package=$(flags_package 80 128 '/^run/d')
drive flags-80 <<EOF2
$(install_steps "$package" 80)
wait-control Done visible 30000
expect-text @7,112 "$(done_text 80)"
expect-rect Done 196 140 120 29
expect-control Done default
expect-control @7,147 hidden
expect-control @129,175 hidden
expect-control @262,175 hidden
screenshot $(shot done-page)
click Done
wait-gone 10000
EOF2
check "80: installed" installed 80

# A product without a version: the done text's argument ends with a blank.
package=$(flags_package nv 128 '/^run/d' '/^version = /d')
drive no-version <<EOF2
start $SETUP $package
wait-window "Cobblestow Test Works E2E Flags nv Setup" 20000
click Install
wait-control Done visible 30000
expect-text @7,112 "E2E Flags nv  has been installed successfully."
click Done
wait-gone 10000
EOF2

# Flags 0x02 with no %APPMENU% folder: the page closes at once, nothing opens.
package=$(flags_package 02 2 '/^run/d' '/^app_menu/d')
drive flags-02 <<EOF2
$(install_steps "$package" 02)
wait-gone 30000
any-process
sleep 2000
expect-no-window ExplorerWClass
EOF2
check "02: installed" installed 02

# Flags 0x86: Done opens the Start-menu folder, starts the program, closes.
package=$(flags_package 86 134 's/^\[finish\]/[finish]\nuninstall_shortcut = true/')
drive flags-86 <<EOF2
$(install_steps "$package" 86)
wait-control Done visible 30000
click Done
wait-gone 10000
any-process
wait-window ExplorerWClass 10000
expect-title "E2E Flags 86"
windows
EOF2
check "86: the program ran with its parameters" ran
check "86: the program's parameters" holds "$C/ran.txt" "started by the done page"
rm -f "$C/ran.txt"
