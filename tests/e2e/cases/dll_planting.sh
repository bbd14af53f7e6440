# DLLs planted beside the setup, as in a download folder, under the names of
# libraries it uses that Windows does not always take from its own folder,
# with Wine told to prefer such native DLLs to its own (as Windows would):
# none of them is loaded during a whole installation. A program that loads
# libraries by bare name, run from the same folder, does load them: the
# planting works.
#
# zlib1.dll, version.dll and msimg32.dll cannot be planted this way under
# Wine 8: Wine's own user32.dll imports the first two, and its uxtheme.dll
# delay-loads the third while the progress bar is drawn; Wine, which has no
# list of known DLLs, resolves those through the program's folder too, for
# every program, and its delay-loads ignore SetDefaultDllDirectories.
# program_imports.sh checks that setup.exe imports none of them and that
# our code loads libraries only through the system-folder load, which
# version.dll takes just as riched20.dll does here.
require_runtime
build_package welcome welcome.toml
cp "$WORK/welcome/product.exe" "$C/setup/product.exe"
planted="riched20 comctl32"
for name in $planted; do cp "$E2E_WIN32/tests/wine/planted_dll.dll" "$C/setup/$name.dll"; done
cp "$E2E_WIN32/tests/wine/bare_name_loader.exe" "$C/setup/bare_name_loader.exe"
overrides="mscoree,mshtml=;${planted// /,}=n,b"
markers() { (cd "$C/setup" && ls ./*.loaded 2>/dev/null | sed 's|^\./||' | tr '\n' ' '); }

WINEDLLOVERRIDES=$overrides wine 'C:\setup\bare_name_loader.exe' riched20.dll \
  </dev/null >"$E2E_OUT/bare_name_loader.log" 2>&1 || true
check "a program that loads by bare name gets the planted DLL" test "$(markers)" = "riched20.dll.loaded "
rm -f "$C/setup/"*.loaded

export WINEDLLOVERRIDES=$overrides
drive install <<EOF2
start $SETUP C:\\setup\\product.exe
wait-window "Cobblestow Test Works E2E Welcome 2.5 Setup" 20000
wait-control Install enabled 20000
click Install
wait-gone 30000
expect-exit-code 0
EOF2
export WINEDLLOVERRIDES="mscoree,mshtml="
check "the setup installed" same "$C/Program Files/E2E Welcome/app.txt" "$PAYLOAD/app.txt"
check "the setup loaded none of the planted DLLs (markers: $(markers))" test -z "$(markers)"
