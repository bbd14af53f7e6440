#!/usr/bin/env bash
# Runs one end-to-end case: the setup program under Wine in a prefix, X
# display and Wine server of the case's own, driven through its window by
# cobble_driver; then the prefix is inspected.
#
#   run_case.sh CASE.sh WIN32_BUILD VPACK OUT_DIR
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: run_case.sh CASE.sh WIN32_BUILD VPACK OUT_DIR" >&2; exit 2; }
case_file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E_CASE=$(basename "$case_file" .sh)
E2E_WIN32=$(cd "$2" && pwd)
E2E_VPACK=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
mkdir -p "$4"
E2E_OUT=$(cd "$4" && pwd)/$E2E_CASE
source "$(dirname "$0")/lib.sh"
e2e_begin
source "$case_file"
e2e_end
