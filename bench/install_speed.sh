#!/usr/bin/env bash
# How fast the real programs install under Wine, side by side in one run:
# the data sets of install_speed_data.py (many: 5,000 files of 1 to 64 KiB;
# big: 4 files of 64 MiB), each packed by vpack, installed
#   - by bare_inflater.exe, the limit: open, inflate, write, close (plain),
#     with the date set through the handle (date), or by reopening (reopen);
#   - by pkginstall.exe, the engine without a window;
#   - by setup.exe, driven through its window by cobble_driver: its stage is
#     the time from the Install click to the done page, its whole run from
#     start to end (window, start-up and clicks included);
#   - by an NSIS silent installer of the same files (makensis, zlib per
#     file, run with /S), when makensis is installed;
#   - with COBBLE_BEFORE, also by the setup.exe and pkginstall.exe of that
#     other win32 build (rows ending in "-before"), in the same rounds.
# It also times the building of each set's package by vpack and by makensis
# (and by COBBLE_BEFORE's vpack, tools/vpack/vpack there or COBBLE_BEFORE_VPACK,
# when there is one),
# and gives the packages' sizes and the peak memory of pkginstall.exe,
# installing files of 16 MiB, 64 MiB and (with MEMORY_GIB=1) one of 1 GiB,
# beside that of a package of one small file: what Wine itself takes.
# ROUNDS rounds, the programs interleaved (each round in another order);
# every installed file is compared with its source after each run. Prints
# each run, then the medians and the ratios. Figures only: nothing here
# passes or fails, except a wrong or missing installed file.
#
#   bench/install_speed.sh [ROUNDS [WORK_DIR]]
#
# Needs the native and win32 builds (build/native, build/win32; override
# with COBBLE_NATIVE and COBBLE_WIN32); COBBLE_MEASURED names another win32
# build whose setup.exe and pkginstall.exe to measure instead, and
# COBBLE_BEFORE one to measure beside them (an older one, for a
# before-and-after table in one run). Keeps the data sets and packages in
# WORK_DIR (default /tmp/cobble-install-speed) for the next run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
work=${2:-/tmp/cobble-install-speed}
native=${COBBLE_NATIVE:-$top/build/native}
win32=${COBBLE_WIN32:-$top/build/win32}
vpack=$native/tools/vpack/vpack
measured=${COBBLE_MEASURED:-$win32}
programs=("$measured/apps/setup/setup.exe" "$measured/tools/pkginstall/pkginstall.exe"
          "$win32/bench/bare_inflater.exe" "$win32/tests/driver/cobble_driver.exe" "$vpack")
for program in "${programs[@]}"; do
  [ -f "$program" ] || { echo "missing $program: build the native and win32 presets first" >&2; exit 1; }
done
before=${COBBLE_BEFORE:-}
before_vpack=${COBBLE_BEFORE_VPACK:-${before:+$before/tools/vpack/vpack}}
if [ -n "$before" ]; then
  for program in "$before/apps/setup/setup.exe" "$before/tools/pkginstall/pkginstall.exe"; do
    [ -f "$program" ] || { echo "missing $program in COBBLE_BEFORE" >&2; exit 1; }
  done
fi
sets=(many big)
# Peak memory of pkginstall.exe: one small file (Wine's own share), files
# of 16 and 64 MiB, and one of 1 GiB when asked for.
memory_sets=(tiny mid big)
[ "${MEMORY_GIB:-0}" = 1 ] && memory_sets+=(huge)
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "$(nproc) processors, load average $(load) at the start"
have_nsis=; command -v makensis >/dev/null && have_nsis=1

# --- data sets and packages -----------------------------------------------------

mkdir -p "$work"
python3 "$top/bench/install_speed_data.py" "$work/data" "${memory_sets[@]}"
for set in "${sets[@]}" "${memory_sets[@]}"; do
  d=$work/data/$set
  if [ ! -f "$d/setup.exe" ] || [ "$vpack" -nt "$d/setup.exe" ]; then
    "$vpack" build "$d/manifest.toml" -o "$d/setup.exe" --no-bootstrap >/dev/null
  fi
  # The limit's listing: each file's block position and date from the
  # package, and its destination.
  "$vpack" dump --json --no-verify "$d/setup.exe" | python3 -c '
import json, sys
dump = json.load(sys.stdin)
where = dict(line.rstrip("\n").split("\t") for line in open(sys.argv[1]))
names = dump["TempFileNames"] + dump["FileNames"]
print(sys.argv[2] + "\\setup.exe")
positions, dates = dump["FileDataPos"], dump["FileDates"]
for i, name in enumerate(names):
    if name in where:
        print("%d\t%d\t%s\\%s" % (positions[i], dates[i] & 0xFFFFFFFF, sys.argv[3], where[name]))
' "$d/files.tsv" "Z:${d//\//\\}" "C:\\bench-limit\\$set" > "$d/listing.txt"
  if [ -n "$have_nsis" ] && [[ " ${sets[*]} " == *" $set "* ]] && [ ! -f "$d/nsis-setup.exe" ]; then
    makensis -V1 "$d/nsis.nsi" >/dev/null
  fi
done

# --- a Wine prefix, display and server of the benchmark's own -------------------

source "$top/tests/e2e/lib.sh"   # copy_prefix, e2e_start_display, server_of
scratch=$(mktemp -d /tmp/cobble-install-speed-run-XXXXXX)
WORK=$scratch
cleanup() {
  set +e
  wineserver -k 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
copy_prefix "$("$top/tests/e2e/prepare_prefix.sh")" "$WINEPREFIX"
C=$WINEPREFIX/drive_c
e2e_start_display
wineserver -p
server=$(server_of "$WINEPREFIX")
mkdir -p "$C/bench"
for program in "${programs[@]:0:4}"; do cp "$program" "$C/bench/"; done
if [ -n "$before" ]; then
  mkdir -p "$C/bench/before"
  cp "$before/apps/setup/setup.exe" "$before/tools/pkginstall/pkginstall.exe" "$C/bench/before/"
fi
wine 'C:\bench\cobble_driver.exe' echo ready </dev/null >/dev/null 2>&1
# Wine's desktop process ends a few seconds after the last program with a
# window and is started again by the next one, which costs that program about
# 0.1 s: which run paid it then depended on what ran before it. On Windows
# the desktop is always there, so a driver that waits for a window that never
# comes keeps it for the whole benchmark.
printf 'poll-interval 1000\nwait-bound 86400000\nwait-window "no such window" 86400000\n' > "$scratch/desktop.drv"
wine 'C:\bench\cobble_driver.exe' -f "$(winpath "$scratch/desktop.drv")" </dev/null >/dev/null 2>&1 &

now() { date +%s.%N; }
seconds() { python3 -c "print(f'{$2 - $1:.3f}')"; }

# check SET FOLDER [dated]: every file of the set arrived in FOLDER, whole;
# with "dated" also with the package's date.
check_installed() {
  python3 - "$work/data/$1" "$2" "${3:-}" <<'PY'
import filecmp, os, sys
data, folder, dated = sys.argv[1:]
bad = []
for line in open(os.path.join(data, "files.tsv")):
    name, relative = line.rstrip("\n").split("\t")
    source = os.path.join(data, "src", relative.replace("\\", "/"))
    target = os.path.join(folder, relative.replace("\\", "/"))
    if not os.path.isfile(target) or not filecmp.cmp(source, target, shallow=False):
        bad.append(relative)
    elif dated and abs(os.path.getmtime(source) - os.path.getmtime(target)) > 2:
        bad.append(relative + " (date)")
if bad:
    sys.exit(f"{len(bad)} files wrong in {folder}, first {bad[0]}")
PY
}

results=$scratch/results.tsv
: > "$results"
record() {  # WHAT SET VALUE [UNIT]
  echo -e "$1\t$2\t$3" >> "$results"
  printf '  %-22s %-5s %8.3f %s\n' "$1" "$2" "$3" "${4:-s}"
}

app_folder() { echo "$C/Program Files/Bench ${1^}"; }

run_limit() {  # SET MODE
  local set=$1 mode=$2 start end
  rm -rf "$C/bench-limit"
  start=$(now)
  wine 'C:\bench\bare_inflater.exe' "$(winpath "$work/data/$set/listing.txt")" "$mode" >/dev/null
  end=$(now)
  local dated=dated
  [ "$mode" = plain ] && dated=
  check_installed "$set" "$C/bench-limit/$set" "$dated"
  record "limit-$mode" "$set" "$(seconds "$start" "$end")"
}

run_pkginstall() {  # SET [memory] [FOLDER: before]
  local set=$1 start end folder=${3:-} suffix=${3:+-$3}
  rm -rf "$(app_folder "$set")"
  start=$(now)
  /usr/bin/time -f %M -o "$scratch/peak" wine "C:\\bench\\${folder:+$folder\\}pkginstall.exe" \
    "$(winpath "$work/data/$set/setup.exe")" --yes >"$scratch/pkginstall.log" 2>&1 ||
    { cat "$scratch/pkginstall.log"; exit 1; }
  end=$(now)
  check_installed "$set" "$(app_folder "$set")" dated
  if [ "${2:-}" = memory ]; then
    record "pkginstall-peak$suffix" "$set" "$(python3 -c "print($(tail -1 "$scratch/peak") / 1024)")" MiB
  else
    record "pkginstall$suffix" "$set" "$(seconds "$start" "$end")"
  fi
}

run_setup() {  # SET [FOLDER: before]
  local set=$1 log=$scratch/driver.log status=0 folder=${2:-} suffix=${2:+-$2}
  rm -rf "$(app_folder "$set")"
  cat > "$scratch/setup.drv" <<DRV
poll-interval 10
wait-bound 600000
lap start
start C:\\bench\\${folder:+$folder\\}setup.exe $(winpath "$work/data/$set/setup.exe")
wait-window "Bench ${set^} 1.0 Setup" 60000
lap welcome
poll-interval 2
click Install
lap click
wait-shown @7,112 600000
lap done
click Done
wait-gone 60000
lap end
DRV
  wine 'C:\bench\cobble_driver.exe' -f "$(winpath "$scratch/setup.drv")" </dev/null >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$log"; exit 1; }
  check_installed "$set" "$(app_folder "$set")" dated
  lap() { tr -d '\r' < "$log" | awk -v n="$1" '$1 == "lap" && $2 == n { print $3 / 1000 }'; }
  record "setup-stage$suffix" "$set" "$(seconds "$(lap click)" "$(lap 'done')")"
  record "setup-whole$suffix" "$set" "$(seconds "$(lap start)" "$(lap end)")"
  record "setup-welcome$suffix" "$set" "$(seconds "$(lap start)" "$(lap welcome)")"
}

# build SET WHAT COMMAND...: the time a package of SET takes to build.
run_build() {
  local set=$1 what=$2 start end
  shift 2
  start=$(now)
  "$@" >/dev/null 2>&1 || { echo "$what failed on $set: $*" >&2; exit 1; }
  end=$(now)
  record "$what" "$set" "$(seconds "$start" "$end")"
}
build_packages() {  # SET
  local d=$work/data/$1 out=$scratch/built
  mkdir -p "$out"
  run_build "$1" vpack-build "$vpack" build "$d/manifest.toml" -o "$out/vpack.exe" --no-bootstrap
  record vpack-size "$1" "$(python3 -c "print($(stat -c %s "$out/vpack.exe") / 1048576)")" MiB
  if [ -n "$before_vpack" ] && [ -x "$before_vpack" ]; then
    run_build "$1" vpack-build-before "$before_vpack" build "$d/manifest.toml" -o "$out/before.exe" --no-bootstrap
    record vpack-size-before "$1" "$(python3 -c "print($(stat -c %s "$out/before.exe") / 1048576)")" MiB
  fi
  if [ -n "$have_nsis" ]; then
    sed "s|^OutFile .*|OutFile \"$out/nsis.exe\"|" "$d/nsis.nsi" > "$out/nsis.nsi"
    run_build "$1" nsis-build makensis -V1 "$out/nsis.nsi"
    record nsis-size "$1" "$(python3 -c "print($(stat -c %s "$out/nsis.exe") / 1048576)")" MiB
  fi
  rm -rf "$out"
}

run_nsis() {  # SET
  local set=$1 start end folder
  folder="$C/Program Files/NSIS Bench ${set^}"
  rm -rf "$folder"
  start=$(now)
  wine "$(winpath "$work/data/$set/nsis-setup.exe")" /S >/dev/null 2>&1
  end=$(now)
  check_installed "$set" "$folder" dated
  record nsis-silent "$set" "$(seconds "$start" "$end")"
}

runs=(limit-plain limit-date limit-reopen pkginstall setup)
[ -n "$have_nsis" ] && runs+=(nsis)
[ -n "$before" ] && runs+=(pkginstall-before setup-before)
for round in $(seq "$rounds"); do
  echo "round $round (load average $(load))"
  for set in "${sets[@]}"; do
    # Each round starts with another program, so that none always runs first.
    for i in "${!runs[@]}"; do
      run=${runs[$(((i + round - 1) % ${#runs[@]}))]}
      case $run in
        limit-*) run_limit "$set" "${run#limit-}" ;;
        pkginstall) run_pkginstall "$set" ;;
        setup) run_setup "$set" ;;
        pkginstall-before) run_pkginstall "$set" "" before ;;
        setup-before) run_setup "$set" before ;;
        nsis) run_nsis "$set" ;;
      esac
    done
  done
  for set in "${sets[@]}"; do build_packages "$set"; done
done
for set in "${memory_sets[@]}"; do
  run_pkginstall "$set" memory
  [ -n "$before" ] && run_pkginstall "$set" memory before
done
[ -n "$have_nsis" ] || echo "makensis is not installed: no NSIS comparison"
echo "$(nproc) processors, load average $(load) at the end"

python3 - "$results" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    what, set_, seconds = line.split("\t")
    times.setdefault((what, set_), []).append(float(seconds))
sets = ["big", "many"]
rows = ["limit-plain", "limit-date", "limit-reopen", "pkginstall", "pkginstall-before", "setup-stage",
        "setup-stage-before", "setup-whole", "setup-whole-before", "setup-welcome", "setup-welcome-before",
        "nsis-silent", "vpack-build", "vpack-build-before", "nsis-build"]
sizes = ["vpack-size", "vpack-size-before", "nsis-size"]
for what, set_ in sorted(times):
    if what.startswith("pkginstall-peak"):
        print(f"peak memory of {what[len('pkginstall-peak-'):] or 'this'} pkginstall.exe, {set_}: "
              f"{max(times[(what, set_)]):.1f} MiB")
median = {k: statistics.median(v) for k, v in times.items()}
print("\nmedians, s            " + "".join(f"{s:>10}" for s in sets))
for row in rows:
    if any((row, s) in median for s in sets):
        print(f"  {row:<20}" + "".join(f"{median.get((row, s), float('nan')):>10.3f}" for s in sets))
print("package sizes, MiB")
for row in sizes:
    if any((row, s) in median for s in sets):
        print(f"  {row:<20}" + "".join(f"{median.get((row, s), float('nan')):>10.3f}" for s in sets))
def ratio(a, b, s):
    return median[(a, s)] / median[(b, s)] if (a, s) in median and (b, s) in median else float("nan")
print("\nratios" + " " * 30 + "".join(f"{s:>8}" for s in sets))
for a, b, goal in [("setup-stage", "limit-plain", "<= 0.6 big, 0.9 many"),
                   ("setup-whole", "nsis-silent", "<= 0.6 big, 0.9 many"),
                   ("setup-stage", "pkginstall", "<= 1.05"),
                   ("pkginstall", "limit-plain", ""), ("pkginstall", "limit-date", ""),
                   ("setup-stage", "setup-stage-before", ""), ("pkginstall", "pkginstall-before", ""),
                   ("setup-whole", "setup-whole-before", ""),
                   ("setup-stage-before", "limit-plain", ""), ("setup-whole-before", "nsis-silent", ""),
                   ("nsis-build", "vpack-build", ">= 4"), ("nsis-build", "vpack-build-before", ""),
                   ("vpack-size", "vpack-size-before", "<= 1")]:
    if any((a, s) in median and (b, s) in median for s in sets):
        print(f"  {a + ' / ' + b:<34}" + "".join(f"{ratio(a, b, s):>8.2f}" for s in sets) + f"   {goal}")
PY
