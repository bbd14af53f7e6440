# The welcome screen's header: its three lines, the publisher's and the
# product's names as links whose hints show the name and the address on two
# lines; a label without a hint empties the hint line. Exit installs nothing,
# and the test of the right to install left its registry value.
require_runtime
build_package readme welcome.toml
title="Cobblestow Test Works E2E Welcome 2.5 Setup"
hint=@259,126
install_hint="Install Cobblestow Test Works E2E Welcome 2.5 on this computer now."

drive header <<EOF2
start $SETUP $(place_package readme)
wait-window "$title" 20000
expect-rect "This program installs " 7 7 * 13
expect-rect "Cobblestow Test Works" * 7 * 13
expect-rect "E2E Welcome 2.5" * 7 * 13
expect-rect " on your computer." * 7 * 13
expect-rect "~Released on " 7 20 * 13
expect-rect "A package made for the end-to-end tests." 7 33 * 13
expect-control "A package made for the end-to-end tests." visible
hover "Cobblestow Test Works"
expect-text $hint "Cobblestow Test Works{CR}https://works.example/"
screenshot $(shot publisher-link-hint)
hover "E2E Welcome 2.5"
expect-text $hint "E2E Welcome 2.5{CR}https://works.example/welcome/"
hover Install
expect-text $hint "$install_hint"
hover "A package made for the end-to-end tests."
expect-text $hint ""
click Exit
wait-gone 10000
EOF2
check "the registry test left the program's path" reg_holds 'HKLM\Software\Halcyra\Quorvex' Setup "$SETUP"
check "Exit installed nothing" absent "$C/Program Files/E2E Welcome"
