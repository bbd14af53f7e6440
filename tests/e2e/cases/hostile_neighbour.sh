# A hostile program or user on the same machine: a program of the same user
# racing the bootstrap for its runtime's file, a runtime that crashes, and an
# install log edited in an application folder others may write, with a link
# there that leads to the user's documents.
require_runtime
runtime=$E2E_WIN32/runtime
helpers=$E2E_WIN32/tests/wine
temp_dir=$(find "$C/users" -maxdepth 2 -type d -name Temp | head -n 1)
temp_win='C:\users\'"$(basename "$(dirname "$temp_dir")")"'\Temp'
mkdir -p "$C/race"
cp "$helpers/race_runtime.exe" "$helpers/planted_runtime.exe" "$C/race/"
# No crash dialog: a runtime that faults simply ends.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

# While the bootstrap writes its runtime and starts it, a program of the same
# user keeps renaming its own program over the runtime's file. The planted
# program never runs: each run installs, or refuses to start a runtime that
# was changed (exit code 1603, 67 as a Unix shell sees it).
build_package race uninstall.toml -- --runtime "$runtime"
mkdir -p "$C/dist/Race"
cp "$WORK/race/product.exe" "$C/dist/Race/setup.exe"
wine 'C:\race\race_runtime.exe' "$temp_win" 'C:\race\planted_runtime.exe' 'C:\race\stop' \
  >"$E2E_OUT/race.log" 2>&1 &
racer=$!
codes=""
for run in 1 2 3 4 5 6; do
  status=0
  wine 'C:\dist\Race\setup.exe' /S </dev/null >/dev/null 2>&1 || status=$?
  codes="$codes $status"
done
touch "$C/race/stop"
wait "$racer"
echo "race: exit codes$codes, runtime files replaced by the racer: $(tr -d '\r' < "$E2E_OUT/race.log")"
check "race: the planted program never ran" absent "$C/planted-ran.txt"
check "race: every run installed or refused" test -z "$(echo "$codes" | tr ' ' '\n' | grep -vx -e '' -e 0 -e 67)"
# (The racer may still have renamed its program into a private folder once
# the runtime ran: a program that started is no longer read from its file.)

# A runtime that crashes (the support DLL faults on a thread of its own):
# its start-up files were in the bootstrap's private folder, which goes.
build_package crash support.toml \
  's|^support_dll = "support.dll"|support_dll = "support.dll"\nreadme = "files/readme.txt"\nlicense = "files/license.rtf"|' \
  -- --runtime "$runtime"
mkdir -p "$C/dist/Crash"
cp "$WORK/crash/product.exe" "$C/dist/Crash/setup.exe"
before=$(find "$temp_dir" | sort)
status=0
COBBLE_TEST_DLL="AllowInstallation=fault" wine 'C:\dist\Crash\setup.exe' /S </dev/null >/dev/null 2>&1 || status=$?
check "crash: the runtime did not end well (exit code $status)" test "$status" -ne 0
check "crash: no start-up file is left in the temp folder" test "$(find "$temp_dir" | sort)" = "$before"
check "crash: nothing of the product was installed" absent "$C/Program Files/E2E Support"

# A signed split package whose volume 2 was replaced: its after.txt holds
# other bytes of the same size and CRC-32, in a data block of the same
# length. The seal in the signed first volume no longer fits: the setup
# stops as a damaged package before it writes anything.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Cobblestow E2E Forgery Test" \
  -keyout "$WORK/signer.key" -out "$WORK/signer.pem" >/dev/null 2>&1
build_package sealed volumes.toml 's|E2E Volumes|E2E Sealed|' -- --runtime "$runtime" \
  --volume-size $(($(stat -c %s "$runtime/bootstrap.exe") + 12000))
osslsigncode sign -certs "$WORK/signer.pem" -key "$WORK/signer.key" -in "$WORK/sealed/product.exe" \
  -out "$WORK/sealed/signed.exe" >/dev/null
mv "$WORK/sealed/signed.exe" "$WORK/sealed/product.exe"
forged_volume=$("$E2E_VPACK" dump --json --no-verify "$WORK/sealed/product.exe" |
  "$E2E_DIR/forge_volume.py" "$WORK/sealed/product.exe" after.txt)
echo "forged: after.txt in volume $forged_volume"
mkdir -p "$C/dist/Sealed"
for volume in "$WORK/sealed"/product.*; do cp "$volume" "$C/dist/Sealed/setup.${volume##*.}"; done
status=0
wine 'C:\dist\Sealed\setup.exe' /S </dev/null >/dev/null 2>&1 || status=$?
check "forged volume: the setup failed (exit code $status, 1603 is 67 here)" test "$status" -eq 67
check "forged volume: nothing was installed" absent "$C/Program Files/E2E Sealed"

# The install log edited: line 20 runs a command of the editor's choosing,
# and a line names the user's document through a link (a reparse point, as
# Wine shows a Unix link) placed in the application folder.
wine 'C:\dist\Race\setup.exe' /S </dev/null >/dev/null 2>&1 || true
app="$C/Program Files/E2E Removal"
log="$app/Vantle.log"
check "the product is installed" test -f "$log"
mkdir -p "$C/users/Public/Documents" "$C/race/documents"
echo "keep me" > "$C/users/Public/Documents/victim.txt"
echo "keep me" > "$C/race/documents/linked.txt"
ln -s "$C/race/documents" "$app/Docs"
python3 - "$log" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().split(b"\r\n")
lines[19] = b"cmd.exe /c del C:\\users\\Public\\Documents\\victim.txt"
end = lines.index(b"%%%")
lines.insert(end, b"C:\\Program Files\\E2E Removal\\Docs\\linked.txt")
open(path, "wb").write(b"\r\n".join(lines))
PY
drive edited-log <<EOF2
start C:\\windows\\UnVantle.exe "C:\\Program Files\\E2E Removal\\Vantle.log" /S
wait-gone 30000
expect-exit-code 1
EOF2
check "edited log: the command was not run" holds "$C/users/Public/Documents/victim.txt" "keep me"
check "edited log: nothing was removed through the link" holds "$C/race/documents/linked.txt" "keep me"
check "edited log: the product's own files went" absent "$app/app.txt"
e2e_end
