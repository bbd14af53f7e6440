# While the setup writes one file of 600 MB, its window keeps answering: a
# message sent to it every 50 ms is answered within one second (Windows
# calls a window hung after five), several times before the done page
# appears; the progress row shows the file meanwhile, and the file arrives
# whole. A window that took no messages during the file would answer once,
# when the file is done.
require_runtime
truncate -s 600M "$WORK/big.bin"
build_package responsive responsive.toml
package=$(place_package responsive)
title="Cobblestow Test Works E2E Responsive 1.0 Setup"

drive install <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-text ~Installing "Installing C:\Program Files\E2E Responsive\big.bin" 20000
screenshot $(shot installing)
wait-answering @7,112 1000 3 120000
expect-text @7,112 "E2E Responsive 1.0 has been installed successfully."
click Done
wait-gone 10000
EOF2
app="$C/Program Files/E2E Responsive"
check "the large file arrived whole" same "$app/big.bin" "$WORK/big.bin"
check "the small file arrived" same "$app/app.txt" "$PAYLOAD/app.txt"
