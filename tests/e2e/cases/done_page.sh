# The done page for the finish flags without a restart: bit 7 waits on the
# done page, whose Done button alone closes the setup; without it the page
# closes at once. The done text of a product without a version.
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
