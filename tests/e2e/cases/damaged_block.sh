# A damaged data block: the per-file prompt names the file and the publisher.
# No skips the rest of the file stage (the following file, the shortcut and
# the internet shortcut) while the registry stage still runs; Yes goes on with
# the next file. Either way the done page reports completion with errors
# (item 69).
require_runtime

# damaged_row ANSWER PRODUCT: the package of damaged.toml under the product
# name PRODUCT, long.txt damaged, the prompt answered with ANSWER.
damaged_row() {
  local answer=$1 product=$2
  build_package "$answer" damaged.toml "s/E2E Damaged/$product/g"
  damage_block "$WORK/$answer/product.exe" long.txt
  local package title prompt
  package=$(place_package "$answer")
  title="Cobblestow Test Works $product 3.0 Setup"
  prompt="An error occurred while installing Cobblestow Test Works $product 3.0.{CR}{CR}\
The file long.txt cannot be read from the setup package, which may be damaged. \
Please ask Cobblestow Test Works (https://works.example/) for a new copy.{CR}{CR}\
Check the disk and your access rights, then try again.{CR}{CR}\
Do you want to continue the installation?"
  drive "answer-$answer" <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-box "long.txt"
expect-box "$prompt"
expect-box-title "$title"
expect-box-buttons Yes No
expect-box-icon icon
answer-box $answer
wait-control @7,112 visible 30000
expect-text @7,112 "$product 3.0 has been installed, but some errors were ignored."
expect-control Done visible default
expect-focus Done
expect-control @7,147 hidden
screenshot $(shot "done-with-errors-$answer")
click Done
wait-gone 10000
EOF2
  app="$C/Program Files/$product"
  key="HKCU\\Software\\Cobblestow\\$product"
  check "$answer: the file before the damaged one is installed" same "$app/app.txt" "$PAYLOAD/app.txt"
  check "$answer: no part of the damaged file is left" absent "$app/long.txt"
  check "$answer: the registry stage ran (a string)" reg_holds "$key" Folder "C:\\Program Files\\$product"
  check "$answer: the registry stage ran (a number)" reg_holds "$key" Runs 0x7
  check "$answer: the install log is written" test -s "$app/Vantle.log"
}

damaged_row No "E2E Damaged"
app="$C/Program Files/E2E Damaged"
check "No: the file after the damaged one is skipped" absent "$app/after.txt"
check "No: the shortcuts are skipped" test -z "$(find "$C" -name After.lnk -o -name 'E2E Damaged on the web.url')"

damaged_row Yes "E2E Damaged Again"
app="$C/Program Files/E2E Damaged Again"
check "Yes: the file after the damaged one is installed" same "$app/after.txt" "$PAYLOAD/after.txt"
check "Yes: the shortcut is made" test -n "$(find "$C" -path '*E2E Damaged Again/After.lnk')"
check "Yes: the internet shortcut is made" test -n "$(find "$C" -name 'E2E Damaged Again on the web.url')"
