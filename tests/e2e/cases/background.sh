# The background window: a borderless window over the whole screen, below
# the wizard, with the record's gradient and its captions at their laid-out
# places (the image is 100 pixels wide: the top caption starts at 142, its
# shadow at 145, 24; the bottom caption ends 24 pixels above the screen's
# bottom); a click on it brings the wizard back to the front; an image that
# is not a picture, or is cut short, is reported and the setup goes on
# without captions; without the record there is no such window.
require_runtime
title="Cobblestow Test Works E2E Background 1.0 Setup"

# make_background NAME IMAGE-MAKER [EDIT...]: the package with the image
# the command writes into the given path.
make_background() {
  local name=$1 maker=$2; shift 2
  mkdir -p "$WORK/src-$name"
  $maker "$WORK/src-$name/backdrop.bmp"
  build_package "$name" background.toml "$@"
  place_package "$name"
}
orange_bitmap() { pixel make "$1" 100 40 '#FF8000'; }
not_a_picture() { echo "This is no picture." > "$1"; }
cut_short() { pixel make "$1" 100 40 '#FF8000'; truncate -s 60 "$1"; }

package=$(make_background background orange_bitmap)
screen=$(shot background-screen)
drive background <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
expect-window foreground
wait-window @2,2
expect-window borderless covers-screen no-taskbar
list
expect-rect #1 142 21 * *
expect-text #1 "E2E Background 1.0"
expect-rect #3 145 24 * *
expect-text #3 "E2E Background 1.0"
expect-rect #2 21 21 100 40
expect-text #0 "Cobblestow Test Works & Co"
screenshot $screen screen
wait-window "$title"
expect-above @2,2
click-at 900 700
wait-window "$title"
expect-window foreground
expect-above @2,2
click Install
wait-control Done visible 30000
expect-above @2,2
screenshot $(shot background-done) screen
click Done
wait-gone 10000
EOF2

# The places the driver listed: "#N Static "TEXT" at X,Y WxH".
place_of() { grep -E "^  #$1 Static " "$E2E_OUT/background.log" | head -1 | sed -E 's/.* at ([0-9]+),([0-9]+) ([0-9]+)x([0-9]+).*/\1 \2 \3 \4/'; }
read -r bx by bw bh <<<"$(place_of 0)"
read -r sx sy _ _ <<<"$(place_of 4)"
read -r tx ty tw th <<<"$(place_of 1)"
bmp=$E2E_OUT/background-screen.bmp
check "the bottom caption is centred" test "$bx" -eq $(((1024 - bw) / 2))
check "the bottom caption ends 24 pixels above the screen's bottom" test $((by + bh)) -eq $((768 - 24))
check "the bottom caption's shadow lies 3 pixels right and below" test "$sx,$sy" = "$((bx + 3)),$((by + 3))"
check "the top row has the top colour" test "$(pixel "$bmp" 1000 0)" = "#0000C0"
check "the bottom row has the last band's colour" test "$(pixel "$bmp" 1000 767)" = "#000040"
check "the image stands in the top left corner" test "$(pixel "$bmp" count 21 21 100 40 '#FF8000')" -eq 4000
check "the top caption is drawn in its font's colour" test "$(pixel "$bmp" count "$tx" "$ty" "$tw" "$th" '#FFFF00')" -gt 200
check "its shadow shows beside it" test "$(pixel "$bmp" count "$tx" "$ty" $((tw + 3)) $((th + 3)) '#000000')" -gt 100
check "nothing yellow left of the top caption" test "$(pixel "$bmp" count 0 0 "$tx" 100 '#FFFF00')" -eq 0
check "the bottom caption is drawn in white" test "$(pixel "$bmp" count "$bx" "$by" "$bw" "$bh" '#FFFFFF')" -gt 100

# A picture that is not one, or is cut short: the standard error report,
# then the gradient without captions, and the setup goes on.
for row in not_a_picture:"neither an icon nor a bitmap" cut_short:"Cannot load the bitmap backdrop.bmp"; do
  maker=${row%%:*} message=${row#*:}
  package=$(make_background "$maker" "$maker")
  drive "$maker" <<EOF2
start $SETUP $package
wait-box "backdrop.bmp" 20000
expect-box "~$message"
expect-box-title "$title"
expect-box-icon icon
answer-box OK
wait-window "$title" 20000
wait-control Install enabled 20000
wait-window @2,2
expect-window covers-screen
expect-text #1 ""
expect-text #0 ""
# The window paints when its queue falls idle: on a busy machine that is
# later than its creation.
sleep 1500
screenshot $(shot "$maker") screen
wait-window "$title"
click Exit
wait-gone 10000
EOF2
  check "$maker: the gradient still covers the screen" test "$(pixel "$E2E_OUT/$maker.bmp" 1000 0)" = "#0000C0"
done

# Without the record: no window besides the wizard.
package=$(make_background plain orange_bitmap '/^\[background\]/,/^bottom_font/d')
drive plain <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
windows
expect-no-window @2,2
click Exit
wait-gone 10000
EOF2
