# Names outside the code page (the prefix's is 1252), as a user whose
# download folder, temp folder and shell folders are named in Polish and
# Japanese has them: the demo package's setup.exe and its second volume in
# "C:\dist\Łódź 東京", TEMP and TMP in "C:\users\Public\Żółć", the desktop
# and programs folders in such folders too. The wizard installs from there
# and /S installs into a folder of /D= below it; the shortcuts land in the
# shell folders and name the installed files; nothing stays in the temp
# folder; the uninstaller, started from the UninstallString and with the
# log's long name, removes the product. A new folder named outside the code
# page is refused before anything is installed: with /D= by a message and
# exit code 1639 (wrong usage), in the folder dialog by a message while the dialog stays.
# Wine passes such names on only under a UTF-8 locale.
export LANG=C.UTF-8
runtime=$E2E_WIN32/runtime
demo=$E2E_DIR/../../samples/demo/manifest.toml
title="Cobblestow Software Cobblestow Demo 1.0 Setup"

# The demo split as `make demo` splits it: inside the uninstaller's data,
# which come first, so that the rest lies in the second volume.
mkdir -p "$WORK/demo"
"$E2E_VPACK" build "$demo" -o "$WORK/demo/single.exe" --runtime "$runtime" >/dev/null
split_at=$("$E2E_VPACK" dump --json --no-verify "$WORK/demo/single.exe" |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["FileDataPos"][-1] + 4096)')
"$E2E_VPACK" build "$demo" -o "$WORK/demo/setup.exe" --volume-size "$split_at" --runtime "$runtime" >/dev/null
dist_win='C:\dist\Łódź 東京'
dist="$C/dist/Łódź 東京"
mkdir -p "$dist"
cp "$WORK/demo/setup.exe" "$WORK/demo/setup.002" "$dist/"

temp_win='C:\users\Public\Żółć'
desktop_win='C:\users\Public\Pulpit Żółć'
programs_win='C:\users\Public\Menu Żółć\Programy'
mkdir -p "$C/users/Public/Żółć" "$C/users/Public/Pulpit Żółć" "$C/users/Public/Menu Żółć/Programy"
for variable in TEMP TMP; do
  wine reg add 'HKCU\Environment' /v "$variable" /d "$temp_win" /f >/dev/null 2>&1
done
for key in 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
           'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'; do
  wine reg add "$key" /v Desktop /d "$desktop_win" /f >/dev/null 2>&1
  wine reg add "$key" /v Programs /d "$programs_win" /f >/dev/null 2>&1
done
# On the NT family the machine's folders win where they are defined.
for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
           'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'; do
  wine reg add "$key" /v 'Common Desktop' /d "$desktop_win" /f >/dev/null 2>&1
  wine reg add "$key" /v 'Common Programs' /d "$programs_win" /f >/dev/null 2>&1
done

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cobblestow Demo'
nothing_in_temp() { test -z "$(ls -A "$C/users/Public/Żółć")"; }
# installed_at DESCRIPTION HOST-FOLDER: the product's files and its two
# shortcuts, the desktop's naming the installed program.
installed_at() {
  local what=$1 app=$2
  check "$what: the program is installed" same "$app/demo.cmd" "$E2E_DIR/../../samples/demo/files/demo.cmd"
  check "$what: the uninstaller, in the second volume, arrived" test -s "$C/windows/UnVantle.exe"
  check "$what: the desktop shortcut is in the desktop folder" \
    test -f "$C/users/Public/Pulpit Żółć/Cobblestow Demo.lnk"
  check "$what: the programs shortcut is in the programs folder" \
    test -f "$C/users/Public/Menu Żółć/Programy/Cobblestow Demo/Cobblestow Demo.lnk"
  check "$what: the desktop shortcut names the installed program" \
    grep -qaF "$(basename "$app")\demo.cmd" "$C/users/Public/Pulpit Żółć/Cobblestow Demo.lnk"
  check "$what: nothing is left in the temp folder" nothing_in_temp
}

# A new folder outside the code page: refused before anything is made.
drive refused-silent <<EOF
start "$dist_win\\setup.exe" /S /D=$dist_win\\Zażółć
any-process
expect-no-window "$title"
wait-gone 30000
expect-exit-code 1639
EOF
drive refused <<EOF
start "$dist_win\\setup.exe" /D=$dist_win\\Zażółć
any-process
wait-box "cannot install into the folder" 30000
screenshot $(shot refused) screen
expect-box-title "Halcyra Cobblestow"
answer-box OK
wait-gone 20000
expect-exit-code 1639
EOF
check "refused: no folder was made" test ! -e "$dist/Zażółć"
check "refused: nothing was installed" reg_absent "$uninstall_key"
check "refused: nothing is left in the temp folder" nothing_in_temp

# The wizard, from the download folder, into the package's folder; on the
# way the folder dialog refuses a new folder named outside the code page.
drive wizard <<EOF
start "$dist_win\\setup.exe"
any-process
wait-window "$title" 30000
screenshot $(shot welcome)
click Advanced
wait-control @170,70 visible
click @470,70
wait-window "Application folder:" 10000
paste-text @7,7 "$dist_win\\Zażółć"
click OK
wait-box "no short name by which this setup could reach it" 10000
screenshot $(shot folder-refused) screen
answer-box OK
wait-window "Application folder:" 5000
key @7,7 escape
wait-window "$title" 10000
expect-text @170,70 "C:\\Program Files\\Cobblestow Demo"
click "< Back"
wait-control Install visible enabled
click Install
wait-control "Yes, I accept" visible enabled 30000
click "Yes, I accept"
wait-control Done visible 60000
click Done
wait-gone 30000
expect-exit-code 0
EOF
installed_at wizard "$C/Program Files/Cobblestow Demo"
check "wizard: the runtime ran from a private folder in the temp folder" \
  contains <(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null) 'C:\users\Public\'
uninstall=$(reg_value "$uninstall_key" UninstallString)
echo "UninstallString: $uninstall"
drive wizard-removal <<EOF
start $uninstall
wait-box "Do you want to remove" 30000
answer-box Yes
wait-box "has been removed" 60000
answer-box OK
wait-gone 30000
expect-exit-code 0
EOF
check "wizard: the program is removed" test ! -e "$C/Program Files/Cobblestow Demo/demo.cmd"
check "wizard: the desktop shortcut is removed" test ! -e "$C/users/Public/Pulpit Żółć/Cobblestow Demo.lnk"

# Silent, into a folder of /D= below the download folder (blanks included).
# The uninstaller of the run before waits for the restart: this run brings it again.
rm -f "$C/windows/UnVantle.exe"
drive silent <<EOF
start "$dist_win\\setup.exe" /S /D=$dist_win\\Demo App
any-process
expect-no-window "$title"
wait-gone 60000
expect-exit-code 0
EOF
installed_at silent "$dist/Demo App"
uninstall=$(reg_value "$uninstall_key" UninstallString)
echo "UninstallString: $uninstall"
check "silent: the uninstall entry names the log in the folder of /D=" \
  test -f "$(wine winepath -u "$(echo "$uninstall" | sed 's/^.*"\(.*\)"$/\1/')" 2>/dev/null)"
# The log's long name, as a user would type it, reaches the same log.
drive silent-declined <<EOF
start C:\\windows\\UnVantle.exe "$dist_win\\Demo App\\Vantle.log"
wait-box "Do you want to remove" 30000
answer-box No
wait-gone 20000
expect-exit-code 1602
EOF
drive silent-removal <<EOF
start $uninstall /S
wait-gone 60000
expect-exit-code 0
EOF
check "silent: the application folder is removed" test ! -e "$dist/Demo App"
check "silent: the programs shortcut is removed" \
  test ! -e "$C/users/Public/Menu Żółć/Programy/Cobblestow Demo/Cobblestow Demo.lnk"
check "silent: the setup's own files stay in the download folder" test -f "$dist/setup.002"
