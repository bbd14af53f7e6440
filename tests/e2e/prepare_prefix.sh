#!/usr/bin/env bash
# Makes the template prefix the end-to-end cases copy: a snapshot of the
# project's cached prefix (build/wine/prefix, made by scripts/wine-run), taken
# once while no program runs in it, so that each case starts from the same
# clean state whatever other Wine tests later do in the cached prefix.
#
#   prepare_prefix.sh      prints the template's path
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cached=$top/build/wine/prefix
template=$top/build/wine/e2e-template
mkdir -p "$top/build/wine"
exec 9>"$top/build/wine/e2e-template.lock"
flock -w 300 9

if [ ! -f "$cached/.cobble-ready" ]; then
  "$top/scripts/wine-run" cmd.exe /c exit 0 >/dev/null 2>&1 || true
fi
[ -f "$cached/.cobble-ready" ] || { echo "cannot make the cached Wine prefix $cached" >&2; exit 1; }

# The cases hard-link the template's system32: Wine must never need to update
# a copy of it, so the template follows the installed Wine (a prefix records
# the date of the wine.inf it was made from).
wine_inf=$(ls /usr/share/wine/wine.inf 2>/dev/null || true)
up_to_date() { [ -z "$wine_inf" ] || [ "$(tr -d '\r' < "$1/.update-timestamp" 2>/dev/null | cut -d' ' -f1)" = "$(stat -c %Y "$wine_inf")" ]; }

if [ ! -f "$template/.e2e-ready" ] || [ "$cached/.cobble-ready" -nt "$template/.e2e-ready" ] || ! up_to_date "$template"; then
  # The registry files are complete only once the prefix's server has ended.
  WINEPREFIX=$cached timeout 60 wineserver -w || true
  rm -rf "$template.new"
  cp -a "$cached" "$template.new"
  if ! up_to_date "$template.new"; then
    WINEPREFIX=$template.new WINEDEBUG=-all wineboot -u >/dev/null 2>&1
    WINEPREFIX=$template.new timeout 60 wineserver -w || true
  fi
  touch "$template.new/.e2e-ready"
  rm -rf "$template"
  mv "$template.new" "$template"
fi
echo "$template"
