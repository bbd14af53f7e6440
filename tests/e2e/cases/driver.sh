# The driver itself, against its own test window: every kind of command
# passes where it should, and fails where it should, with a clear message,
# a bounded wait and the started program ended.
window="start Z:${E2E_WIN32//\//\\}\\tests\\driver\\driver_test_window.exe
wait-window \"Driver test window\" 10000"

drive passes <<EOF2
$window
list
expect-title "Driver test window"
expect-client-size 320 200
expect-window fixed-size system-menu minimize-box no-maximize-box
expect-control "Go on" visible enabled default
expect-control Ask visible enabled not-default
expect-control Hidden hidden
expect-control Disabled disabled
expect-control @120,10 unchecked
expect-rect "Go on" 10 10 100 25
expect-rect #9 10 * * 25
expect-tab-order "Go on" Ask Busy Check Exit
expect-absent "No such button"
hover Ask
expect-text @150,150 "Ask a question."
hover "Link & more"
expect-text @150,150 "Link & more{CR}https://example.invalid/"
expect-text @150,150 ~{CR}https://
click Ask
wait-box "Shall we"
expect-box "Shall we go on?{CR}{CR}Say yes or no."
expect-box ~"Say yes"
expect-box-title "Driver test window"
expect-box-buttons Yes No
expect-box-icon icon
answer-box Yes
expect-no-box
expect-text @120,45 "answer: Yes"
click Busy
click "Go on"
expect-text @120,45 "went on"
click Check
expect-control Check checked
screenshot $(shot test-window)
write-file $(winpath "$WORK/written.txt") two words
click Exit
wait-gone 5000
expect-exit-code 3
EOF2
check "write-file wrote its words" holds "$WORK/written.txt" "two words"
check "the screenshot was saved" test -s "$E2E_OUT/test-window.bmp"

drive_fails wrong-text 1 'text of "Ask": expected "Ask me", seen "&Ask"' <<EOF2
$window
settle-bound 300
expect-text Ask "Ask me"
EOF2
check "a failure ends the started program" contains "$E2E_OUT/wrong-text.log" "the program the script started was ended"
drive_fails box-timeout 1 'no message box with "nothing" appeared within 500 ms' <<EOF2
$window
wait-box nothing 500
EOF2
drive_fails unexpected-box 1 'while waiting for the control "Exit", a message box "Driver test window" with an icon: "Shall we go on?{CR}{CR}Say yes or no."' <<EOF2
$window
click Ask
wait-control Exit hidden 5000
EOF2
drive_fails hidden-click 1 'expected visible: #3 Button "Hidden"' <<EOF2
$window
click Hidden
EOF2
drive_fails not-gone 1 'the program did not end within 300 ms' <<EOF2
$window
wait-gone 300
EOF2
drive_fails mistake 2 'unknown command "frobnicate"' <<EOF2
frobnicate
EOF2

# A file held by the driver cannot be opened by others until the driver ends.
echo held > "$WORK/held.txt"
drive_fails held 1 'cannot move' <<EOF2
hold-file $(winpath "$WORK/held.txt")
move-file $(winpath "$WORK/held.txt") $(winpath "$WORK/moved.txt")
EOF2
