# A rich-text license of 1 MiB (and of each size in E2E_LICENSE_MIB, e.g.
# "1 10" to time a 10 MiB one too): the window answering while it loads it,
# the text box focused (#5 in tab order), the 1 MiB one shown whole (its last
# paragraph is there: the driver reads no more than that in time), then
# accepted with the keyboard. The laps say how long each took to show;
# vpack warns of each.
require_runtime
title="Cobblestow Test Works E2E License 1.0 Setup"

for size in ${E2E_LICENSE_MIB:-1}; do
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
