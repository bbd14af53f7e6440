# The program entry's two fixed messages, in a box with no owner window,
# before any window of the setup: no argument; an argument that is not an
# existing file (further arguments ignored), a folder counting as none. A
# package whose header cannot be read: its error, naming the file, and the
# setup ends without offering to install anything.
require_runtime
build_package welcome welcome.toml
place_package welcome >/dev/null
head -c 400 "$C/dist/welcome/product.exe" > "$C/dist/short.exe"

# entry_row NAME BOX-TITLE BOX-TEXT [ARGUMENT...]
entry_row() {
  local name=$1 title=$2 text=$3; shift 3
  drive "$name" <<EOF2
start $SETUP $*
wait-box ""
expect-box "$text"
expect-box-title "$title"
expect-box-icon icon
expect-box-buttons OK
expect-no-window CobblestowForm
answer-box OK
wait-gone 10000
EOF2
}

entry_row no-argument "Halcyra Cobblestow" "This executable is part of an installation program and serves no \
purpose on its own.{CR}It will be automatically deleted the next time you start your computer."
entry_row missing-file "Halcyra Cobblestow" 'Unable to open file C:\dist\none.exe' 'C:\dist\none.exe' 'C:\dist\welcome\product.exe'
entry_row folder "Halcyra Cobblestow" 'Unable to open file C:\dist' 'C:\dist'
entry_row short-package "Cobblestow Setup" '~C:\dist\short.exe' 'C:\dist\short.exe'
check "nothing was installed" absent "$C/Program Files/E2E Welcome"
