# Benchmark (figures, never pass or fail) of the folder dialog under Wine:
# its first showing (the tree filled, "C:\Program Files" selected) and the
# expansion of a folder that holds 10,000 sub-folders (typing a path into it
# lists the folder and probes each sub-folder, as expanding it does). Run it as an
# end-to-end case, which gives it a prefix, display and Wine server of its
# own:
#
#   xvfb-run -a tests/e2e/run_case.sh bench/wine/folder_dialog.sh build/win32 \
#       build/native/tools/vpack/vpack /tmp/folder-bench
#
# The driver prints "lap NAME MS" lines; the figures are the differences.
require_runtime
build_package bench advanced.toml
package=$(place_package bench)

big="$C/Program Files/Big"
mkdir -p "$big"
(cd "$big" && seq -w 1 10000 | sed "s/^/d/" | xargs mkdir)

drive folder-bench <<EOF2
poll-interval 2
start $SETUP $package
wait-window "E2E Advanced 1.0 Setup" 20000
click Advanced
wait-control @170,70 visible
lap dialog-asked
click @470,70
wait-window "Application folder:" 30000
wait-control OK visible
expect-tree-selected #1 "Program Files"
lap dialog-shown
type @7,7 "C:\Program Files\Big\d00001"
expect-tree-selected #1 d00001
lap big-expanded
key @7,7 escape
wait-window "E2E Advanced 1.0 Setup" 10000
click Abort
wait-gone 10000
EOF2
laps=$(tr -d '\r' < "$E2E_OUT/folder-bench.log" | awk '$1 == "lap" { print $2, $3 }')
echo "$laps" | awk '
  { t[$1] = $2 }
  END {
    printf "first showing of the dialog (tree filled, Program Files selected): %.0f ms\n", t["dialog-shown"] - t["dialog-asked"]
    printf "expanding a folder of 10,000 sub-folders (typed, to its first child selected): %.0f ms\n", t["big-expanded"] - t["dialog-shown"]
  }'
