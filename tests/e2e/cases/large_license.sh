# Rich-text licenses of 1 and 10 MiB: the window answering while it loads
# them, the text box focused, the 1 MiB one shown whole (its last paragraph
# is there: the driver reads no more than that in time; #5 is the text box
# in tab order), then accepted with
# the keyboard. The laps say how long each took to show; vpack warns of both.
require_runtime
title="Cobblestow Test Works E2E License 1.0 Setup"

for size in 1 10; do
  python3 "$E2E_DIR/large_rtf.py" $((size << 20)) "$WORK/license-$size.rtf"
  build_package "license-$size" license.toml "s|^license = .*|license = \"$WORK/license-$size.rtf\"|"
  check "vpack warns of the $size MiB license" grep -q "license-$size.rtf holds .* bytes (more than 1 MiB)" \
    "$WORK/license-$size/vpack.log"
  package=$(place_package "license-$size")
  drive "license-$size" <<EOF2
start $SETUP $package
wait-window "$title" 20000
wait-control Install enabled 20000
lap start
click Install
wait-answering "Yes, I accept" 1000 2 120000
lap shown
$([ $size = 1 ] && echo 'expect-text "#5" "~End of the license."')
expect-focus "#5"
press alt+y
wait-gone 60000
EOF2
done
