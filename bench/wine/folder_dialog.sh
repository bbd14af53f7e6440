# Benchmark (figures, never pass or fail) of the folder dialog under Wine:
# its first showing (the tree filled, "C:\Program Files" selected); the
# expansion of a folder that holds 10,000 sub-folders, as a user does it
# with the keyboard (the folder's node selected, opened with the right arrow
# key, and the key pressed again, which selects its first child); and reaching a child of another such folder by
# typing its path into the edit (the folder is listed when the typed text
# names it, and opened when the text names its child). Run it as an
# end-to-end case, which gives it a prefix, display and Wine server of its
# own:
#
#   xvfb-run -a tests/e2e/run_case.sh bench/wine/folder_dialog.sh build/win32 \
#       build/native/tools/vpack/vpack /tmp/folder-bench
#
# BENCH_FOLDERS sets the number of sub-folders (10000). The driver prints
# "lap NAME MS" lines; the figures are the differences.
require_runtime
build_package bench advanced.toml
package=$(place_package bench)

count=${BENCH_FOLDERS:-10000}
# Both under C:\, so that their nodes are on screen next to the drive's.
opened="$C/Big"
typed="$C/Typed"
mkdir -p "$opened" "$typed"
(cd "$opened" && seq -w 1 "$count" | sed "s/^/d/" | xargs mkdir)
(cd "$typed" && seq -w 1 "$count" | sed "s/^/t/" | xargs mkdir)
first=$(seq -w 1 "$count" | sed -n 1p)
first_opened=d$first
first_typed=t$first

drive folder-bench <<EOF2
poll-interval 2
settle-bound 900000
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
key #1 home
key #1 right
expect-tree-selected #1 Big
lap big-selected
key #1 right
key #1 right
expect-tree-selected #1 $first_opened
lap big-expanded
type @7,7 "C:\\Typed\\$first_typed"
expect-tree-selected #1 $first_typed
lap typed-reached
key @7,7 escape
wait-window "E2E Advanced 1.0 Setup" 10000
click Abort
wait-gone 10000
EOF2
laps=$(tr -d '\r' < "$E2E_OUT/folder-bench.log" | awk '$1 == "lap" { print $2, $3 }')
echo "$laps" | awk -v n="$count" '
  { t[$1] = $2 }
  END {
    printf "first showing of the dialog (tree filled, Program Files selected): %.0f ms\n", t["dialog-shown"] - t["dialog-asked"]
    printf "expanding a folder of %d sub-folders (right arrow twice, to its first child selected): %.0f ms\n", n, t["big-expanded"] - t["big-selected"]
    printf "typing the path of a child of another such folder, to the child selected: %.0f ms\n", t["typed-reached"] - t["big-expanded"]
  }'
