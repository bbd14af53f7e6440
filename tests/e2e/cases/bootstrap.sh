# The setup a customer gets: vpack builds it on the project's bootstrap, and
# the customer starts it without arguments, from a folder with a blank in its
# name, in one file and split into volumes that lie beside it; signed by the
# publisher (a test certificate made here) with --sign-command, in both
# forms. Each run shows the wizard, installs, ends with exit code 0 and leaves
# no private folder in the temp folder.
require_runtime
runtime=$E2E_WIN32/runtime
bootstrap_size=$(stat -c %s "$runtime/bootstrap.exe")
# Volumes that end in the middle of noise.bin (20,000 bytes that do not
# compress), just behind the bootstrap and the sections.
split_size=$((bootstrap_size + 12000))

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Cobblestow E2E Test Signer" \
  -keyout "$WORK/signer.key" -out "$WORK/signer.pem" >/dev/null 2>&1
cat > "$WORK/sign.sh" <<EOF2
#!/bin/sh
osslsigncode sign -certs "$WORK/signer.pem" -key "$WORK/signer.key" -n "E2E Volumes" \\
  -in "\$1" -out "\$1.signed" >/dev/null && mv "\$1.signed" "\$1"
EOF2
chmod +x "$WORK/sign.sh"

# bootstrap_row NAME [VPACK-OPTION...]: builds the volumes package with the
# driver as its uninstaller (a real program, which can be signed), puts it
# into "C:\dist\My NAME" as setup.exe (and setup.002 ...), and installs it.
bootstrap_row() {
  local name=$1; shift
  build_package "$name" volumes.toml 's|files/uninstall.exe|driver.exe|' \
    "s|E2E Volumes|E2E $name|" -- --runtime "$runtime" "$@"
  local folder="$C/dist/My $name" volume
  mkdir -p "$folder"
  for volume in "$WORK/$name"/product.*; do cp "$volume" "$folder/setup.${volume##*.}"; done
  drive "$name" <<EOF2
start "C:\\dist\\My $name\\setup.exe"
any-process
wait-window "Cobblestow Test Works E2E $name 1.0 Setup" 30000
click Install
wait-control @7,112 visible 30000
expect-text @7,112 "E2E $name 1.0 has been installed successfully."
click Done
wait-gone 20000
expect-exit-code 0
EOF2
  local app="$C/Program Files/E2E $name"
  check "$name: the file across the volumes arrived whole" same "$app/noise.bin" "$WORK/noise.bin"
  check "$name: the last file arrived" same "$app/after.txt" "$PAYLOAD/after.txt"
  check "$name: no private folder is left in the temp folder" \
    test -z "$(find "$C/users" -maxdepth 6 -type d -name 'cbs*' 2>/dev/null)"
}

bootstrap_row Single
check "Single: one file" test ! -e "$C/dist/My Single/setup.002"
bootstrap_row Split --volume-size "$split_size"
check "Split: the package was split" test -f "$C/dist/My Split/setup.002"
bootstrap_row Signed --sign-command "$WORK/sign.sh"
# The uninstaller of the runs before would be kept: it is as new.
rm -f "$C/windows/UnVantle.exe"
bootstrap_row SignedSplit --volume-size "$split_size" --sign-command "$WORK/sign.sh"

for pair in Signed:Single SignedSplit:Split; do
  name=${pair%:*} unsigned=${pair#*:}
  check "$name: setup.exe carries a valid signature" \
    sh -c "osslsigncode verify -CAfile '$WORK/signer.pem' -in '$C/dist/My $name/setup.exe' | grep -q 'Signature verification: ok'"
  check "$name: the first volume grew by the signature" \
    test "$(stat -c %s "$C/dist/My $name/setup.exe")" -gt "$(stat -c %s "$WORK/$unsigned/product.exe")"
done
check "SignedSplit: the packed uninstaller was signed before packing" \
  sh -c "osslsigncode verify -CAfile '$WORK/signer.pem' -in '$C/windows/UnVantle.exe' | grep -q 'Signature verification: ok'"
