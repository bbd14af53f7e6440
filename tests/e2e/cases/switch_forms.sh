# The switches as deployment tools write them, through the bootstrap, each
# started with its command line exactly as the tool builds it: .NET's
# ArgumentList, Python's subprocess and PowerShell 7 quote an argument with a
# blank whole ("/D=C:\Apps\Q D"), Windows PowerShell's Start-Process joins
# the words as written (/D=C:\Apps\Q D), an administrator quotes the value
# (/LOG="C:\my logs\x.log"). Exit codes are read whole (the driver's
# GetExitCodeProcess), as cmd's ERRORLEVEL reads them.
require_runtime
runtime=$E2E_WIN32/runtime
source "$E2E_DIR/../../scripts/prefix-snapshot"

# form_package NAME [EDIT...]: damaged.toml as product "E2E NAME" on the
# bootstrap, in C:\dist\NAME\setup.exe.
form_package() {
  local name=$1; shift
  build_package "$name" damaged.toml "s/E2E Damaged/E2E $name/g" "$@" -- --runtime "$runtime"
  mkdir -p "$C/dist/$name"
  cp "$WORK/$name/product.exe" "$C/dist/$name/setup.exe"
}

# form NAME CODE LINE: the setup of NAME started with the switches of LINE
# after its quoted path (LINE as a driver argument: \" for a quote); no
# window may appear.
form() {
  local name=$1 code=$2 line=$3
  drive "$name" <<EOF2
start-line "\"C:\\dist\\$name\\setup.exe\" $line"
any-process
expect-no-window "E2E $name"
wait-gone 60000
expect-exit-code $code
EOF2
}
installed() { same "$1/long.txt" "$WORK/long.txt"; }

form_package Whole
form Whole 0 '\"/D=C:\Apps\Q D\" /S'
check "a switch quoted whole is taken" installed "$C/Apps/Q D"
check "nothing in the package's folder" absent "$C/Program Files/E2E Whole"

form_package Joined
form Joined 0 '/VERYSILENT /SUPPRESSMSGBOXES /NORESTART /DIR=C:\Apps\Joined Two  Blanks'
check "the words as written, two blanks kept" installed "$C/Apps/Joined Two  Blanks"

form_package FolderFirst
form FolderFirst 0 '/D=C:\Target /S'
check "/D= before /S ends at the switch" installed "$C/Target"

form_package Logs
form Logs 0 '/S /LOG=\"C:\my logs\quoted.log\"'
form_package LogsWhole
form LogsWhole 0 '\"/LOG=C:\my logs\whole.log\" /S'
form_package LogsPlain
form LogsPlain 0 '/LOG=C:\my logs\deeper\plain.log /S'
for log in quoted whole deeper/plain; do
  check "the diagnostic log $log.log is written in a folder made for it" \
    grep -q 'exit code 0' "$C/my logs/$log.log"
done
check "no file named by half of a log's path" absent "$C/my"

form_package Picked
form Picked 1639 '/S /COMPONENTS=Nothing'
check "an unknown component installs nothing" absent "$C/Program Files/E2E Picked"
form Picked 0 '/S /COMPONENTS=program'
check "the component named is installed" installed "$C/Program Files/E2E Picked"

form_package Newer 's/release_date = 2024-05-01/release_date = 2024-08-01/'
form Newer 0 '/S'
form_package Older 's/E2E Older/E2E Newer/g'
mkdir -p "$C/dist/Newer2" && cp "$C/dist/Older/setup.exe" "$C/dist/Newer2/setup.exe"
cp "$C/Program Files/E2E Newer/Vantle.log" "$WORK/newer.log"
form Newer2 1638 '/S'
check "a silent downgrade leaves the later release" same "$C/Program Files/E2E Newer/Vantle.log" "$WORK/newer.log"
form Newer2 0 '/S /ALLOWDOWNGRADE'

form_package Usage
drive usage <<'EOF2'
start-line "\"C:\dist\Usage\setup.exe\" /?"
any-process
wait-box "/VERYSILENT"
expect-box-buttons OK
answer-box OK
wait-gone 20000
expect-exit-code 0
EOF2
form Usage 0 '/? /S'
form Usage 1639 '/S /LOG=\"C:\unclosed'
check "the usage installs nothing" absent "$C/Program Files/E2E Usage"

# Refused application folders: nothing is written, not even a folder.
wine reg add 'HKLM\Software\Halcyra\Quorvex' /v Setup /d none /f >/dev/null 2>&1
prefix_snapshot "$WORK/before-refused"
form_package Root
form Root 1603 '/D=C:\ /S'
form Root 1603 '/S /D=C:\windows'
long=$(printf 'C:\\Deep'; for i in $(seq 30); do printf '\\Folder%02d' "$i"; done)
form Root 1603 "/S /D=$long"
prefix_snapshot "$WORK/after-refused"
check "a refused or too long folder leaves the prefix as it was" \
  sh -c "diff '$WORK/before-refused.files' '$WORK/after-refused.files' && diff '$WORK/before-refused.registry' '$WORK/after-refused.registry'"

# /D= without /S is the wizard's folder.
form_package Wizard
drive wizard <<'EOF2'
start-line "\"C:\dist\Wizard\setup.exe\" \"/D=C:\Apps\Wizard Place\""
any-process
wait-window "E2E Wizard 3.0 Setup" 30000
click Install
wait-control Done visible 60000
click Done
wait-gone 20000
expect-exit-code 0
EOF2
check "the wizard installed into the folder of /D=" installed "$C/Apps/Wizard Place"
