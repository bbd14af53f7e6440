# The read-me and license pages in the real window: an upper-case README.TXT
# shown in the window and Back; the rich-text license with its formatting
# (screenshot), Back to the welcome page, accept and the installation;
# declining leaves the machine as it was; a .htm read-me opened by the
# program registered for the extension while the welcome page stays.
require_runtime

title="Cobblestow Test Works E2E License 1.0 Setup"
memo="#5"  # the rich-text box, first after the big buttons in tab order
app="$C/Program Files/E2E License"
key='HKCU\Software\Cobblestow\E2E License'

build_package license license.toml
package=$(place_package license)

# Every file of drive C: but the temp folders, which the run uses.
files_now() { (cd "$C" && find . -path '*/Temp' -prune -o -print | sort); }

files_now > "$WORK/before-decline.txt"
drive decline <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-control "~I accept" visible
expect-text @7,247 "Do you accept all the terms of this license agreement?"
expect-rect "~I accept" 252 266 120 29
expect-rect "&No" 385 266 120 29
expect-rect @182,266 182 266 43 29
expect-control "< Back" visible
expect-rect $memo 7 7 498 238
expect-text $memo "~License agreement"
click "&No"
wait-gone 10000
expect-exit-code 1602
EOF2
files_now > "$WORK/after-decline.txt"
check "decline: no file added or removed" same "$WORK/before-decline.txt" "$WORK/after-decline.txt"
check "decline: no registry value" reg_absent "$key"
check "decline: no program folder" absent "$app"

drive readme-and-accept <<EOF2
start $SETUP $package
wait-window "$title" 20000
click "Read me"
wait-control $memo visible
expect-text $memo "~A second paragraph, shown as it stands."
expect-control @182,266 visible
expect-control "< Back" visible
expect-control Install hidden
screenshot $(shot readme-page)
click "< Back"
wait-control Install visible
expect-control $memo hidden
expect-control @182,266 hidden
click Install
wait-control "~I accept" visible
screenshot $(shot license-page)
click "< Back"
wait-control Install visible
expect-control "~I accept" hidden
expect-control @7,247 hidden
click Install
wait-control "~I accept" visible
click "~I accept"
wait-gone 30000
expect-exit-code 0
EOF2
check "accept: the program is installed" same "$app/app.txt" "$PAYLOAD/app.txt"
check "accept: the registry value is written" reg_holds "$key" Installed yes
check "accept: the install log is written" test -s "$app/Vantle.log"

# A .htm read-me goes to the program registered for the extension: the test
# driver, which writes the path it was given into C:\opened.txt.
cp "$E2E_WIN32/tests/driver/cobble_driver.exe" "$C/setup/opener.exe"
wine reg add 'HKCR\.htm' /ve /d e2e.htmfile /f >/dev/null 2>&1
wine reg add 'HKCR\e2e.htmfile\shell\open\command' /ve /d 'C:\setup\opener.exe write-file C:\opened.txt "%1"' /f >/dev/null 2>&1
build_package htm license.toml 's|^readme = .*|readme = "files/readme.htm"|'
package=$(place_package htm)
drive htm-readme <<EOF2
start $SETUP $package
wait-window "$title" 20000
click "Read me"
sleep 1000
expect-control Install visible
expect-control $memo hidden
click Exit
wait-gone 10000
EOF2
check "htm: the registered program was started with the read-me's path" eventually grep -q 'readme.htm' "$C/opened.txt"

# A license of 256 KiB with bytes above 0x7F is shown in pieces and the
# page works as always (larger ones: large_license.sh).
big_license() {  # big_license PATH BYTES
  python3 - "$1" "$2" <<'PY'
import sys
line = "Clause %07d: the licensee may use the caf\xe9 software \xab as is \xbb.\r\n"
size = int(sys.argv[2])
with open(sys.argv[1], "w", encoding="latin-1", newline="") as out:
    n = 0
    while out.tell() + len(line % n) <= size:
        n += 1
        out.write(line % n)
PY
}
big_license "$WORK/big-license.txt" 262144
build_package big license.toml "s|^license = .*|license = \"$WORK/big-license.txt\"|"
package=$(place_package big)
drive big-license <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-control "~I accept" visible 30000
expect-control $memo visible
screenshot $(shot big-license)
click "&No"
wait-gone 10000
expect-exit-code 1602
EOF2

# Licenses no reader expects: an empty one, rich text that breaks off and a
# bare "{\rtf". Each is shown as the rich edit can, with no message, and the
# page works as always.
printf '' > "$WORK/empty-license.txt"
printf '{\\rtf1\\ansi {\\b Terms} unbalanced {{{ \\par Still here' > "$WORK/broken-license.rtf"
printf '{\\rtf' > "$WORK/bare-license.rtf"
for bad in empty-license.txt broken-license.rtf bare-license.rtf; do
  name=${bad%%.*}
  build_package "$name" license.toml "s|^license = .*|license = \"$WORK/$bad\"|"
  package=$(place_package "$name")
  drive "$name" <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Install
wait-control "~I accept" visible 30000
expect-control $memo visible
expect-no-box
screenshot $(shot "$name")
click "&No"
wait-gone 10000
expect-exit-code 1602
EOF2
done

# A read-me of a type no program is registered for: the system cannot open
# it, nothing is reported and the welcome page stays.
printf 'nobody opens this\r\n' > "$WORK/readme.e2enone"
build_package unopened license.toml "s|^readme = .*|readme = \"$WORK/readme.e2enone\"|"
package=$(place_package unopened)
drive unopened-readme <<EOF2
start $SETUP $package
wait-window "$title" 20000
click "Read me"
sleep 1500
expect-no-box
expect-no-window "Open With"
expect-control Install visible
expect-control $memo hidden
click Exit
wait-gone 10000
expect-exit-code 1602
EOF2
