# The restart page: bit 0 of the finish flags, or a file in use that is
# replaced at the restart, shows the restart notice with Restart now and
# Restart later; Restart later runs none of the finishing actions, Restart
# now restarts (under Wine: ends the session and runs what was scheduled for
# the restart).
require_runtime
source "$E2E_DIR/finish_rows.sh"

# Flags 0x87: the restart notice and its two buttons; Restart later runs none
# of the finishing actions.
package=$(flags_package 87 135)
drive flags-87 <<EOF2
$(install_steps "$package" 87)
wait-control "Restart now" visible 30000
expect-text @7,112 "$(done_text 87)"
expect-text @7,147 "Windows must be restarted to complete the installation."
expect-rect "Restart now" 129 175 120 29
expect-control "Restart now" default
expect-rect "Restart later" 262 175 120 29
expect-control "Restart later" visible not-default
expect-control @196,140 hidden
screenshot $(shot restart-page)
click "Restart later"
wait-gone 10000
EOF2
check "87: Restart later did not run the program" not_ran

# A file in use, with flags 0x80: it is replaced at the restart, so the
# restart page shows although the package did not ask for it, with the focus
# on Restart now; Escape is Restart later.
app="$C/Program Files/E2E Flags in use"
mkdir -p "$app"
echo "the old app.txt, in use" > "$app/app.txt"
touch -d 2001-01-01 "$app/app.txt"  # older than the package's: to be replaced
package=$(flags_package "in use" 128 '/^run/d')
drive flags-in-use <<EOF2
hold-file "C:\\Program Files\\E2E Flags in use\\app.txt"
$(install_steps "$package" "in use")
wait-control "Restart now" visible 30000
expect-text @7,147 "Windows must be restarted to complete the installation."
expect-control @196,140 hidden
expect-focus "Restart now"
press escape
wait-gone 10000
EOF2
pending() { reg_value 'HKLM\System\CurrentControlSet\Control\Session Manager' PendingFileRenameOperations; }
check "in use: the old file stays until the restart" holds "$app/app.txt" "the old app.txt, in use"
# The rename of the new data (a vnt*.tmp beside it) onto app.txt, in the
# short form of the path.
check "in use: the replacement waits for the restart" grep -qE 'vnt[0-9A-Fa-f]+\.tmp\\0!\\\?\?\\[^!]*\\app\.txt\\0' <(pending)

# Flags 0x01, Restart now: the program ends and Wine's restart runs what was
# scheduled for it, among which the deletion of the runtime's own file.
package=$(flags_package 01 1 '/^run/d')
drive flags-01 <<EOF2
$(install_steps "$package" 01)
wait-control "Restart now" visible 30000
click "Restart now"
wait-gone 10000
EOF2
check "01: the restart deleted the runtime's own file" eventually absent "$C/setup/setup.exe"
check "01: the restart replaced the file that was in use" eventually same "$app/app.txt" "$PAYLOAD/app.txt"
