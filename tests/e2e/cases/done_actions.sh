# The Done action of the finish flags: bit 1 opens the Start-menu folder (a
# folder window of that name), bit 2 starts the program with its parameters,
# after Done or at once when bit 7 is clear; with no Start-menu folder
# nothing opens.
require_runtime
source "$E2E_DIR/finish_rows.sh"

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

# Flags 0x06: the page closes at once, and its Done action opens the
# Start-menu folder and starts the program.
package=$(flags_package 06 6 's/^\[finish\]/[finish]\nuninstall_shortcut = true/')
drive flags-06 <<EOF2
$(install_steps "$package" 06)
wait-gone 30000
any-process
wait-window "=E2E Flags 06" 10000
EOF2
check "06: the program ran" ran
rm -f "$C/ran.txt"

# Flags 0x86: Done opens the Start-menu folder, starts the program, closes.
package=$(flags_package 86 134 's/^\[finish\]/[finish]\nuninstall_shortcut = true/')
drive flags-86 <<EOF2
$(install_steps "$package" 86)
wait-control Done visible 30000
click Done
wait-gone 10000
any-process
wait-window "=E2E Flags 86" 10000
EOF2
check "86: the program ran with its parameters" ran
check "86: the program's parameters" holds "$C/ran.txt" "started by the done page"
rm -f "$C/ran.txt"
