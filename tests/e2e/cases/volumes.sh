# A package in six volumes of 4 KiB with volume 2 missing: the prompt shows
# item 50 with the volume's number (no icon, only OK) while the progress row
# of the file being read stands below the header, asks again while the file
# is still missing, and once the file is put in place OK continues the
# installation where it stopped; every file arrives whole, and the done page
# shows no progress row.
require_runtime
build_package volumes volumes.toml -- --volume-size 4096
package=$(place_package volumes)
dist=$(winpath "$WORK")  # where the missing volume waits
mv "$C/dist/volumes/product.002" "$WORK/product.002"
title="Cobblestow Test Works E2E Volumes 1.0 Setup"
prompt="Please insert volume 2 of the E2E Volumes setup, then press OK."

drive install <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-box "insert volume 2"
expect-box "$prompt"
expect-box-title "$title"
expect-box-buttons OK
expect-box-icon no-icon
expect-text ~Installing "Installing C:\Program Files\E2E Volumes\noise.bin"
expect-rect ~Installing 7 70 * 13
expect-rect @7,83 7 83 497 20
answer-box OK
wait-box "insert volume 2"
expect-box "$prompt"
move-file $dist\\product.002 C:\\dist\\volumes\\product.002
screenshot $(shot volume-prompt) screen
answer-box OK
wait-control @7,112 visible 30000
expect-text @7,112 "E2E Volumes 1.0 has been installed successfully."
expect-control Done visible default
expect-absent @7,83
click Done
wait-gone 10000
EOF2
app="$C/Program Files/E2E Volumes"
check "the file across the volumes arrived whole" same "$app/noise.bin" "$WORK/noise.bin"
check "the file in the last volume arrived" same "$app/after.txt" "$PAYLOAD/after.txt"
check "the first file arrived" same "$app/app.txt" "$PAYLOAD/app.txt"

# Four volumes, all but the first missing: each is asked for once, in order
# (2, 3, 4), and put in place at its prompt; the installation then ends.
build_package four volumes.toml 's/E2E Volumes/E2E Four/g' -- --volume-size 6000
four=$(place_package four)
check "the package has four volumes" sh -c "test -f '$C/dist/four/product.004' && test ! -e '$C/dist/four/product.005'"
for n in 2 3 4; do mv "$C/dist/four/product.00$n" "$WORK/four.00$n"; done
{
  echo "start $SETUP $four"
  echo "wait-window \"E2E Four 1.0 Setup\" 20000"
  echo "click Install"
  for n in 2 3 4; do
    echo "wait-box \"insert volume\" 30000"
    echo "expect-box \"Please insert volume $n of the E2E Four setup, then press OK.\""
    echo "move-file $(winpath "$WORK/four.00$n") C:\\dist\\four\\product.00$n"
    echo "answer-box OK"
  done
  echo "wait-control @7,112 visible 30000"
  echo "expect-no-box"
  echo "click Done"
  echo "wait-gone 10000"
} | drive four
check "the four volumes' file arrived whole" same "$C/Program Files/E2E Four/noise.bin" "$WORK/noise.bin"
