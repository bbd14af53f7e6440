# Products share one UnVantle.exe, and a fresh prefix has no shared-DLL
# counters: the uninstaller stays while any product's entry in the list of
# programs names it, and goes (at the next start of Windows) with the last
# one, whichever was installed first. In the end the prefix is as before.
require_runtime
runtime=$E2E_WIN32/runtime
source "$E2E_DIR/../../scripts/prefix-snapshot"
session='HKLM\System\CurrentControlSet\Control\Session Manager'

# shared_product NAME: damaged.toml as "E2E NAME" with our uninstaller,
# installed silently.
shared_product() {
  build_package "$1" damaged.toml "s/E2E Damaged/E2E $1/g" '/^uninstaller = /d' -- --runtime "$runtime"
  mkdir -p "$C/dist/$1"
  cp "$WORK/$1/product.exe" "$C/dist/$1/setup.exe"
  drive "install-$1" <<EOF2
start "C:\\dist\\$1\\setup.exe" /S
any-process
wait-gone 60000
expect-exit-code 0
EOF2
}

remove() {  # remove NAME: its quiet uninstall string, as a deployment tool runs it
  drive "remove-$1" <<EOF2
start C:\\windows\\UnVantle.exe "C:\\Program Files\\E2E $1\\Vantle.log" /S
any-process
wait-gone 60000
expect-exit-code 0
EOF2
}

scheduled() { reg_value "$session" PendingFileRenameOperations | grep -qi 'UnVantle.exe'; }

# The restart: the uninstaller's scheduled deletion is done.
restart_windows() {
  wine reg delete "$session" /v PendingFileRenameOperations /f >/dev/null 2>&1
  rm -f "$C/windows/UnVantle.exe"
}

wine reg add 'HKLM\Software\Halcyra\Quorvex' /v Setup /d none /f >/dev/null 2>&1
prefix_snapshot "$WORK/before"

not_scheduled() { ! scheduled; }

# remove_in_order FIRST SECOND: both installed, FIRST installed first; then
# removed in this order.
remove_in_order() {
  remove "$1"
  check "$1 removed: the uninstaller stays for $2" test -f "$C/windows/UnVantle.exe"
  check "$1 removed: its deletion is not scheduled" not_scheduled
  remove "$2"
  check "$2 removed last: the uninstaller's deletion is scheduled" scheduled
  restart_windows
}

shared_product First
shared_product Second
remove_in_order First Second
shared_product Third
shared_product Fourth
remove_in_order Fourth Third
prefix_snapshot "$WORK/after"
check "drive C: is as before" diff "$WORK/before.files" "$WORK/after.files"
check "the registry is as before" diff "$WORK/before.registry" "$WORK/after.registry"
