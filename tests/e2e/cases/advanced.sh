# The advanced route in the real window: the folders page's rows at their
# places; Back discards an edit; the folder dialog behind "..." (its layout,
# the drives Wine maps, picking a folder by a click, typing that moves the
# tree, Esc that keeps the old path, drives that come and go while it is
# open); the file types page; then an installation into the typed folder
# that registers only the ticked type. Last, folders the system refuses are
# told by the installation.
require_runtime

title="E2E Advanced 1.0 Setup"
dialog="Application folder:"
tree="#1"  # the dialog's tree, after its edit in tab order
edit="@7,7"
app_edit="@170,70"
default_app='C:\Program Files\E2E Advanced'

build_package advanced advanced.toml
package=$(place_package advanced)

# Each row's edit and button, 7 pixels below the row above.
rows=""
for top in 70 98 126; do
  rows+="expect-rect @170,$top 170 $top 299 21
expect-rect @470,$top 470 $top 35 21
expect-text @470,$top ...
"
done

drive folders-page <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
wait-control $app_edit visible
$rows
expect-text $app_edit "$default_app"
expect-text @170,98 "C:\Program Files\Common Files\E2E Shared"
expect-control "< Back" visible
expect-control "Proceed >" visible default
expect-control Abort visible
expect-control Install hidden
screenshot $(shot folders-page)
type $app_edit "D:\Discarded"
wait-text $app_edit "D:\Discarded"
click "< Back"
wait-control Install visible
expect-control "< Back" hidden
click Advanced
wait-text $app_edit "$default_app"
click Abort
wait-gone 10000
EOF2

# The dialog: opened, Esc, opened again, a folder picked, OK. It stays
# open at the end for the drive that comes and goes.
drive folder-dialog <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
click @470,70
wait-window "$dialog" 10000
expect-client-size 378 268
expect-window centered
expect-rect $edit 7 7 365 21
expect-rect $tree 7 35 365 197
expect-rect OK 168 238 99 25
expect-rect Cancel 273 238 99 25
expect-control OK default
expect-tab-order $edit $tree OK Cancel
expect-text $edit "$default_app"
expect-tree-items $tree " (C:)" " (Z:)"
expect-tree-selected $tree "Program Files"
screenshot $(shot folder-dialog)
tree-open $tree " (C:)|windows"
wait-text $edit C:\windows\\
type $edit "C:\Program Files\New App\Sub"
wait-text $edit "C:\Program Files\New App\Sub"
expect-tree-selected $tree "Program Files"
type $edit c
expect-tree-selected $tree " (C:)"
expect-text $edit c
key $edit escape
wait-window "$title" 10000
expect-text $app_edit "$default_app"
click @470,70
wait-window "$dialog" 10000
tree-open $tree " (C:)|users"
wait-text $edit C:\users\\
click OK
wait-window "$title" 10000
wait-text $app_edit C:\users\\
click @470,98
wait-window "Shared files folder:" 10000
expect-text $edit "C:\Program Files\Common Files\E2E Shared"
EOF2

# A drive mapped while the dialog is open appears once the system says so,
# between C: and Z:, and goes when it is removed. Its volume cannot be read
# (a mapped folder has none): it shows its letter alone.
mkdir -p "$WORK/mdrive/Inside"
drive drive-added <<EOF2
any-process
wait-window "Shared files folder:" 5000
map-drive M: "$(winpath "$WORK/mdrive")"
broadcast-device-change
expect-tree-items $tree " (C:)" "(M:)" " (Z:)"
screenshot $(shot folder-dialog-new-drive)
EOF2
drive drive-removed <<EOF2
any-process
wait-window "Shared files folder:" 5000
unmap-drive M:
broadcast-device-change
expect-tree-items $tree " (C:)" " (Z:)"
click Cancel
wait-window "$title" 10000
click Abort
wait-gone 10000
EOF2

# A typed application folder, a type unticked, the full components page,
# the installation.
new_app='C:\Apps\E2E New'
drive install <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
type $app_edit "  $new_app\\  "
click "Proceed >"
wait-control "~.e2a -> " visible
expect-text @7,70 "Open these file types with the program:"
expect-control ".e2a -> E2E Advanced document (open)" checked
expect-control ".e2b -> E2E Advanced template (open)" checked
expect-rect ".e2a -> E2E Advanced document (open)" 28 * 334 17
screenshot $(shot file-types-page)
click ".e2b -> E2E Advanced template (open)"
expect-control ".e2b -> E2E Advanced template (open)" unchecked
click "Proceed >"
wait-control Details visible
click "Proceed >"
wait-gone 30000
expect-exit-code 0
EOF2

installed="$C/Apps/E2E New"
log="$installed/Vantle.log"
check "the files are in the typed folder" same "$installed/app.txt" "$PAYLOAD/app.txt"
check "nothing in the package's folder" absent "$C/Program Files/E2E Advanced/app.txt"
check "the log's folders name the typed folder" contains "$log" "$new_app"
check "the ticked type is registered" test -n "$(reg_value 'HKEY_CLASSES_ROOT\.e2a' '')"
check "the unticked type is not" reg_absent 'HKEY_CLASSES_ROOT\.e2b'
check "the log holds the ticked type" contains "$log" ".e2a"
check "the log has no unticked type" test -z "$(grep -F .e2b "$log")"

# Folders the system refuses (characters Windows does not take, a relative
# path, a share of no server, a drive without its medium): the installation
# names the folder it cannot create and installs nothing elsewhere.
# The end of a refused installation: the aborted page, closed by its button.
aborted="wait-control @196,140 visible 30000
click @196,140
wait-gone 10000"

refused() {
  local name=$1 folder=$2
  drive "refused-$name" <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
type $app_edit "$folder"
click "Proceed >"
wait-control "~.e2a -> " visible
click "Proceed >"
wait-control Details visible
click "Proceed >"
wait-box "cannot be created" 30000
expect-box "~$folder"
answer-box OK
$aborted
EOF2
}
refused bad-name 'C:\Bad<>|Name'
refused relative 'relative\folder'
refused unc '\\nosuchserver\noshare\App'
# A drive letter whose medium is gone: N: leads to a folder that is not there.
ln -sfn /nonexistent/cobble-medium "$WINEPREFIX/dosdevices/n:"
refused missing-medium 'N:\App'
rm -f "$WINEPREFIX/dosdevices/n:"
# The edit takes 255 characters; the log's temporary file in that folder
# is the first path that is too long.
long="C:\\$(printf 'x%.0s' $(seq 1 252))"
drive refused-long <<EOF2
start $SETUP $package
wait-window "$title" 20000
click Advanced
type $app_edit "${long}yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"
wait-text $app_edit "$long"
click "Proceed >"
wait-control "~.e2a -> " visible
click "Proceed >"
wait-control Details visible
click "Proceed >"
wait-box "$long" 30000
answer-box OK
$aborted
EOF2
check "no relative folder below the setup" absent "$C/setup/relative"
check "no relative folder in the Windows folder" absent "$C/windows/system32/relative"
check "no share's folder on drive C:" absent "$C/nosuchserver"
check "no folder of the missing medium on drive C:" absent "$C/App"
