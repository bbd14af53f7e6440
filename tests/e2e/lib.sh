# Shared by the end-to-end cases (sourced by run_case.sh): a Wine prefix,
# X display and Wine server of the case's own, packages built with vpack,
# the driver, and checks of what landed in the prefix.
#
# Set by run_case.sh: E2E_CASE, E2E_WIN32 (the win32 build), E2E_VPACK,
# E2E_OUT (where the case's logs and screenshots stay).
# Set here for the cases: WORK (scratch folder), C (the prefix's drive C:),
# SETUP (the runtime's Windows path, after require_runtime), PAYLOAD
# (tests/e2e/manifests/files).

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PAYLOAD=$E2E_DIR/manifests/files
E2E_FAILURES=0

# --- the case's own world ---------------------------------------------------

e2e_begin() {
  E2E_DRIVER=$E2E_WIN32/tests/driver/cobble_driver.exe
  for program in "$E2E_DRIVER" "$E2E_VPACK"; do
    [ -f "$program" ] || { echo "missing $program: build the native and win32 presets first"; exit 1; }
  done
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  WORK=$(mktemp -d "/tmp/cobble-e2e-$E2E_CASE-XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  local template
  template=$("$E2E_DIR/prepare_prefix.sh")
  export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  copy_prefix "$template" "$WINEPREFIX"
  C=$WINEPREFIX/drive_c
  e2e_start_display
  # The server first: two programs starting at once in a cold prefix can hang.
  wineserver -p
  E2E_SERVER=$(server_of "$WINEPREFIX")
  # Then the helper processes Wine starts with the first program, which keep
  # the descriptors they inherit until the server ends: none of a pipe that
  # a check reads to its end ($(wine reg ...)).
  wine "$E2E_DRIVER" echo ready </dev/null >/dev/null 2>&1
}

# The runtime, copied into the prefix: it schedules its own file for deletion
# at the next restart, which must never be the build's copy. Sets SETUP.
require_runtime() {
  local runtime=$E2E_WIN32/apps/setup/setup.exe
  [ -f "$runtime" ] || { echo "missing $runtime: build the win32 preset first"; exit 1; }
  mkdir -p "$C/setup"
  cp "$runtime" "$C/setup/setup.exe"
  # shellcheck disable=SC2034  # read by the cases that source this file
  SETUP='C:\setup\setup.exe'
}

# The case's prefix: a copy of the template, except for the 570 MB of Wine's
# own programs and libraries in system32 and winsxs, which are hard links.
# Wine never writes those files in place (only an update of the prefix to a
# new Wine would, and prepare_prefix.sh brings the template up to date
# first); the setup writes new files under temporary names and renames them.
copy_prefix() {
  local template=$1 prefix=$2 linked=(drive_c/windows/system32 drive_c/windows/winsxs) folder
  mkdir -p "$prefix"
  tar -C "$template" --exclude="./${linked[0]}" --exclude="./${linked[1]}" -cf - . | tar -C "$prefix" -xf -
  for folder in "${linked[@]}"; do cp -al "$template/$folder" "$prefix/$folder"; done
}

# An X display of the case's own: the mouse pointer is the display's, and
# cases that run in parallel must not move each other's.
e2e_start_display() {
  local fd display
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  E2E_XVFB=$!
  read -r -t 20 -u "$fd" display || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")"; exit 1; }
  exec {fd}>&-
  export DISPLAY=:$display
}

# new_dpi DPI: the display setting (LogPixels) at DPI from now on. A new dpi
# takes a new session, as signing in again does on Windows: Wine's desktop
# keeps the dpi it started with. The new session is a restart too, which
# deletes the runtime the last run scheduled for deletion: it is put in
# place again. Sets dpi, which `at` reads.
new_dpi() {
  dpi=$1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
  E2E_SERVER=$(server_of "$WINEPREFIX")
  wine "$E2E_DRIVER" echo ready </dev/null >/dev/null 2>&1
  require_runtime
}

# at X Y: a place of the 96-dpi design at the session's dpi, to the nearest
# pixel, as a selector's @X,Y.
at() { local d=${dpi:-96}; echo "@$(( ($1 * d + 48) / 96 )),$(( ($2 * d + 48) / 96 ))"; }

# The process id of the Wine server of PREFIX (it carries the variable).
server_of() {
  local process name
  for process in /proc/[0-9]*; do
    read -r name < "$process/comm" 2>/dev/null || continue
    [[ $name == wineserver* ]] || continue
    tr '\0' '\n' < "$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$1" && { echo "${process#/proc/}"; return; }
  done
}

e2e_cleanup() {
  set +e
  wineserver -k 2>/dev/null   # this prefix's server only
  # Should the prefix be gone, the server cannot be found through it.
  [ -n "${E2E_SERVER:-}" ] && kill "$E2E_SERVER" 2>/dev/null
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null
  if [ "$E2E_FAILURES" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then
    rm -rf "$WORK"
  else
    echo "the case's prefix and files are kept in $WORK"
  fi
}

e2e_end() {
  local picture
  for picture in "$E2E_OUT"/*.bmp; do
    [ -f "$picture" ] && convert "$picture" "${picture%.bmp}.png" 2>/dev/null && rm -f "$picture"
  done
  if [ "$E2E_FAILURES" -ne 0 ]; then
    echo "$E2E_CASE: $E2E_FAILURES check(s) failed (logs and screenshots in $E2E_OUT)"
    exit 1
  fi
  echo "$E2E_CASE: all checks passed"
}

# --- packages -----------------------------------------------------------------

# Files too big to keep in the repository: noise.bin, 20,000 bytes that do
# not compress (their data run across small volumes), and long.txt, text
# whose compressed block is long enough to be damaged in its middle.
make_generated_files() {
  [ -f "$WORK/noise.bin" ] || head -c 20000 /dev/urandom > "$WORK/noise.bin"
  [ -f "$WORK/long.txt" ] || seq -f 'Line %g of a long text file of the E2E products.' 4000 > "$WORK/long.txt"
}

# build_package NAME MANIFEST [EDIT...] [-- VPACK_OPTIONS...]
# Builds $WORK/NAME/product.exe from tests/e2e/manifests/MANIFEST. Each EDIT
# is a sed expression applied to the manifest first (table rows change a
# value or two). The manifest's folder holds files/ (the payload), support.dll
# (the scriptable test DLL) and driver.exe (the test driver, as a program the
# done page can start). Without --runtime among the options the package is
# built on the bare stub (--no-bootstrap): the cases start the runtime on it.
build_package() {
  local name=$1 manifest=$2; shift 2
  local src=$WORK/src-$name edits=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do edits+=(-e "$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  mkdir -p "$src" "$WORK/$name"
  ln -sfn "$PAYLOAD" "$src/files"
  ln -sf "$E2E_WIN32/tests/support_dll/test_support_dll.dll" "$src/support.dll"
  ln -sf "$E2E_DRIVER" "$src/driver.exe"
  make_generated_files
  ln -sf "$WORK/noise.bin" "$src/noise.bin"
  ln -sf "$WORK/long.txt" "$src/long.txt"
  if [ ${#edits[@]} -gt 0 ]; then
    sed "${edits[@]}" "$E2E_DIR/manifests/$manifest" > "$src/manifest.toml"
  else
    cp "$E2E_DIR/manifests/$manifest" "$src/manifest.toml"
  fi
  case " $* " in *" --runtime "*) ;; *) set -- "$@" --no-bootstrap ;; esac
  "$E2E_VPACK" build "$src/manifest.toml" -o "$WORK/$name/product.exe" "$@" >"$WORK/$name/vpack.log" 2>&1 ||
    { cat "$WORK/$name/vpack.log"; echo "vpack could not build $manifest"; exit 1; }
}

# Puts the built package (all its volumes) into C:\dist\NAME and prints the
# Windows path of its first file.
place_package() {
  local name=$1
  mkdir -p "$C/dist/$name"
  cp "$WORK/$name"/product.* "$C/dist/$name/"
  echo "C:\\dist\\$name\\product.exe"
}

# damage_block PACKAGE NAME: inverts 16 bytes in the middle of the compressed
# data block of the package's file NAME (found by its FileDataPos), so that
# inflating it fails.
damage_block() {
  "$E2E_VPACK" dump --json --no-verify "$1" | python3 -c '
import json, struct, sys
package, name = sys.argv[1], sys.argv[2]
dump = json.load(sys.stdin)
names = dump["TempFileNames"] + dump["FileNames"]
position = dump["FileDataPos"][names.index(name)]
with open(package, "r+b") as f:
    f.seek(position)
    length = struct.unpack("<i", f.read(4))[0]
    middle = position + 4 + length // 2
    f.seek(middle)
    data = f.read(16)
    f.seek(middle)
    f.write(bytes(b ^ 0xFF for b in data))' "$1" "$2"
}

# --- driving the program ------------------------------------------------------

# The driver on a script file, its output into LOG; prints its exit code.
run_driver() {
  local script=$1 log=$2 status=0
  wine "$E2E_DRIVER" -f "$(winpath "$script")" </dev/null >"$log" 2>&1 || status=$?
  sed -i 's/\r$//' "$log"
  echo "$status"
}

# drive NAME: runs the driver script read from standard input; its output
# goes to the console and to $E2E_OUT/NAME.log. A failing script counts as a
# failed check (the driver says what it expected and what it saw).
drive() {
  local name=$1 script=$WORK/$1.drv status=0
  cat > "$script"
  status=$(run_driver "$script" "$E2E_OUT/$name.log")
  cat "$E2E_OUT/$name.log"
  if [ "$status" -eq 0 ]; then
    echo "ok    driver script $name"
  else
    echo "FAIL  driver script $name (exit code $status)"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
  return 0
}

# drive_fails NAME CODE FRAGMENT: like drive, for a script that must fail:
# the driver must end with exit code CODE and say FRAGMENT.
drive_fails() {
  local name=$1 code=$2 fragment=$3 script=$WORK/$1.drv status=0
  cat > "$script"
  status=$(run_driver "$script" "$E2E_OUT/$name.log")
  if [ "$status" -eq "$code" ] && grep -qF -- "$fragment" "$E2E_OUT/$name.log"; then
    echo "ok    driver script $name fails as it should"
  else
    cat "$E2E_OUT/$name.log"
    echo "FAIL  driver script $name: expected exit code $code and \"$fragment\", seen exit code $status"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# The Windows path of a host path (Wine shows the host's root as Z:).
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# Where a screenshot of the case goes, as a Windows path for the driver.
shot() { winpath "$E2E_OUT/$1.bmp"; }

# --- checks -------------------------------------------------------------------

check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then
    echo "ok    $what"
  else
    echo "FAIL  $what"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# eventually COMMAND...: the command succeeds within thirty seconds (for what
# another process does after the program under test has ended; on a loaded
# machine Wine's restart alone has taken more than ten).
eventually() {
  local _
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Screenshots: `pixel FILE.bmp X Y` prints the colour as #RRGGBB,
# `pixel FILE.bmp count X Y W H #RRGGBB` how many pixels of the rectangle
# have it; `pixel make FILE.bmp W H #RRGGBB` writes a bitmap of one colour.
pixel() { "$E2E_DIR/pixels.py" "$@"; }

holds() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
same() { cmp -s "$1" "$2"; }
absent() { [ ! -e "$1" ]; }
contains() { grep -qF -- "$2" "$1" 2>/dev/null; }
# log_choice LOG COMPONENT: the line after the component's name in an install
# log's components section: S chosen, R required, empty when neither.
log_choice() { tr -d '\r' < "$1" | awk -v name="$2" 'found { print; exit } $0 == name { found = 1 }'; }

# The data of a registry value as `reg query` shows it ("0x2" for a DWORD);
# NAME "" is the key's default value.
reg_value() {
  local key=$1 name=$2 option=(/v "$2")
  [ -z "$name" ] && option=(/ve)
  wine reg query "$key" "${option[@]}" 2>/dev/null | tr -d '\r' | awk -F'    ' '
    $1 == "" && NF >= 4 { data = $4; for (i = 5; i <= NF; i++) data = data FS $i; print data; exit }'
}
reg_holds() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
reg_absent() { ! wine reg query "$1" >/dev/null 2>&1; }
