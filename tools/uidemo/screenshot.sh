#!/usr/bin/env bash
# Takes a screenshot of uidemo under Xvfb and Wine:
#   tools/uidemo/screenshot.sh UIDEMO.exe OUT.png [X Y [KEY...]]
# With X and Y (screen pixels) the mouse pointer rests there first, and the
# keys (xdotool names: Tab, Return ...) are pressed; both need xdotool.
# Uses a Wine prefix of its own, so that runs in the project's cached prefix
# are not disturbed, and ends only what it started.
set -euo pipefail
exe=$1 out=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${UIDEMO_PREFIX:-/tmp/uidemo-prefix}
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!
read -r -u "$fd" display
export DISPLAY=:$display
cleanup() {
    wineserver -k 2>/dev/null || true   # this prefix's server only
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
"$top/scripts/wine-run" "$exe" >/dev/null 2>&1 &
for _ in $(seq 60); do
    sleep 1
    xwininfo -root -tree 2>/dev/null | grep -q '"Cobblestow widgets"' && break
done
sleep 1
if [ $# -ge 4 ]; then
    xdotool mousemove "$3" "$4"
    if [ $# -ge 5 ]; then
        window=$(xdotool search --name 'Cobblestow widgets' | head -1)
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key "${@:5}"
    fi
    sleep 1
fi
import -window root "$out"
