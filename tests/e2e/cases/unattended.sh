# Unattended installations and exit codes, through the bootstrap a customer
# gets: /S installs without any window into the package's folder or the one
# of /D= (blanks included), each end gives its exit code (0, 3010 for a file
# in use, 1603 for a damaged block, the run put back whole, 1602 for Exit,
# 1639 for an unknown switch, 1603 for a package whose appended data are
# cut), and /LOG= writes what was
# decided for each file. The private temp folder is gone every time.
require_runtime
runtime=$E2E_WIN32/runtime

# unattended_package NAME [EDIT...]: damaged.toml as product "E2E NAME",
# built on the bootstrap, in C:\dist\NAME\setup.exe.
unattended_package() {
  local name=$1; shift
  build_package "$name" damaged.toml "s/E2E Damaged/E2E $name/g" "$@" -- --runtime "$runtime"
  mkdir -p "$C/dist/$name"
  cp "$WORK/$name/product.exe" "$C/dist/$name/setup.exe"
}

# silent_row NAME EXIT-CODE [SWITCH...]: the setup of NAME run with /S and
# the switches; no window of the setup may appear.
silent_row() {
  local name=$1 code=$2; shift 2
  drive "$name" <<EOF2
start "C:\\dist\\$name\\setup.exe" /S $*
any-process
expect-no-window "E2E $name"
wait-gone 60000
expect-no-window "E2E $name"
expect-exit-code $code
EOF2
  check "$name: no private folder is left in the temp folder" \
    test -z "$(find "$C/users" -maxdepth 6 -type d -name 'cbs*' 2>/dev/null)"
}

unattended_package Silent
silent_row Silent 0 '/LOG=C:\dist\Silent\setup.log'
app="$C/Program Files/E2E Silent"
check "Silent: the files are installed" same "$app/long.txt" "$WORK/long.txt"
check "Silent: the install log is written" test -f "$app/Vantle.log"
check "Silent: the log names each file written" \
  grep -q "file written: C:\\\\Program Files\\\\E2E Silent\\\\long.txt" "$C/dist/Silent/setup.log"
check "Silent: the log ends with the exit code" sh -c "tail -n1 '$C/dist/Silent/setup.log' | grep -q 'exit code 0'"

unattended_package Folder
silent_row Folder 0 '/D=C:\Other Place\E2E Folder'
check "Folder: installed into the folder of /D=" same "$C/Other Place/E2E Folder/long.txt" "$WORK/long.txt"
check "Folder: nothing in the package's folder" test ! -e "$C/Program Files/E2E Folder"

unattended_package InUse
app="$C/Program Files/E2E InUse"
mkdir -p "$app"
echo "the old app.txt, in use" > "$app/app.txt"
touch -d 2001-01-01 "$app/app.txt"
drive InUse <<EOF2
hold-file "C:\\Program Files\\E2E InUse\\app.txt"
start "C:\\dist\\InUse\\setup.exe" /S /LOG=C:\\dist\\InUse\\setup.log
any-process
wait-gone 60000
expect-exit-code 3010
EOF2
check "InUse: the log says the file waits for the restart" \
  grep -q "file in use, replaced at the next restart: C:\\\\Program Files\\\\E2E InUse\\\\app.txt" \
  "$C/dist/InUse/setup.log"

unattended_package Damaged
damage_block "$C/dist/Damaged/setup.exe" long.txt
silent_row Damaged 1603 '/LOG=C:\dist\Damaged\setup.log'
check "Damaged: the log names the damaged file and the answer" \
  sh -c "grep -q 'file failed: C:.*long.txt: The file long.txt cannot be read from the setup package' \
         '$C/dist/Damaged/setup.log' && grep -q 'answer: No' '$C/dist/Damaged/setup.log'"
check "Damaged: the file written before it is taken back with the rest" absent "$C/Program Files/E2E Damaged"
check "Damaged: the log tells what was put back" \
  grep -q 'rolled back: file removed: C:\\Program Files\\E2E Damaged\\app.txt' "$C/dist/Damaged/setup.log"

unattended_package Exit
drive Exit <<EOF2
start "C:\\dist\\Exit\\setup.exe"
any-process
wait-window "E2E Exit 3.0 Setup" 30000
click Exit
wait-gone 20000
expect-exit-code 1602
EOF2

drive Usage <<EOF2
start "C:\\dist\\Exit\\setup.exe" /Quiet
any-process
wait-box "Unknown switch"
expect-box "~Unknown switch /Quiet."
answer-box OK
wait-gone 20000
expect-exit-code 1639
EOF2

# Cut within the sections behind the bootstrap: the runtime cannot load it.
unattended_package Cut
truncate -s $(($(stat -c %s "$runtime/bootstrap.exe") + 100)) "$C/dist/Cut/setup.exe"
drive Cut <<EOF2
start "C:\\dist\\Cut\\setup.exe"
any-process
wait-box ""
expect-box "~C:\\dist\\Cut\\setup.exe"
answer-box OK
wait-gone 20000
expect-exit-code 1603
EOF2
check "Cut: nothing was installed" test ! -e "$C/Program Files/E2E Cut"
