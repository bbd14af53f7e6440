# The uninstaller without any window (/S, as QuietUninstallString runs it)
# and its exit codes: a file held open is deleted at the restart (3010); a
# shared file of two products survives the first uninstallation with its
# counter at 1 and goes with the second (0); a log that is gone ends with 1;
# a wrong command line with 2. No window is ever shown.
require_runtime
# A fresh prefix has no shared-DLL register; Windows always has one.
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' /f >/dev/null 2>&1
build_package first uninstall.toml
build_package second uninstall.toml 's/^name = "E2E Removal"/name = "E2E Second"/' \
  's/%PROGRAMFILES%\\\\E2E Removal/%PROGRAMFILES%\\\\E2E Second/' 's/%PROGRAMSMENU%\\\\E2E Removal/%PROGRAMSMENU%\\\\E2E Second/' \
  '/^uninstall_run/d'
shared="$C/Program Files/Common Files/E2E Shared/core.txt"
shared_key='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
shared_value='C:\Program Files\Common Files\E2E Shared\core.txt'
for name in first second; do
  package=$(place_package $name)
  product="E2E Removal"
  [ $name = second ] && product="E2E Second"
  drive install-$name <<EOF2
start $SETUP $package
wait-window "Cobblestow Test Works $product 1.0 Setup" 20000
click Install
wait-gone 30000
expect-exit-code 0
EOF2
done
check "two products count the shared file" reg_holds "$shared_key" "$shared_value" 0x2

first='C:\Program Files\E2E Removal\Vantle.log'
drive silent-held <<EOF2
hold-file "C:\\Program Files\\E2E Removal\\app.txt"
start C:\\windows\\UnVantle.exe "$first" /S
expect-no-box
wait-gone 30000
expect-exit-code 3010
EOF2
# (by its short name)
check "the held file waits for the restart" \
  contains <(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null) 'app.txt'
check "the rest of the first product is gone" absent "$C/Program Files/E2E Removal/Data"
check "the first product's entry is gone" reg_absent 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\E2E Removal'
check "the shared file stays for the second product" eventually [ -f "$shared" ]
check "with its counter at 1" reg_holds "$shared_key" "$shared_value" 0x1

drive silent-second <<EOF2
start C:\\windows\\UnVantle.exe "C:\\Program Files\\E2E Second\\Vantle.log" /s
wait-gone 30000
expect-exit-code 0
EOF2
check "the shared file goes with the second product" absent "$shared"
check "and its counter" eval '! reg_value "$shared_key" "$shared_value" | grep -q .'
check "its folder too" absent "$C/Program Files/Common Files/E2E Shared"

drive silent-gone <<EOF2
start C:\\windows\\UnVantle.exe "$first" /S
wait-gone 30000
expect-exit-code 1
EOF2
drive wrong-usage <<EOF2
start C:\\windows\\UnVantle.exe "$first" /S /X
wait-gone 30000
expect-exit-code 2
EOF2
e2e_end
