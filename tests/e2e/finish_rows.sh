# Shared by the cases of the done and restart pages (done_page.sh,
# restart_page.sh): packages of manifests/finish.toml, one product per row.
# The program the done page runs is the test driver writing C:\ran.txt.

# flags_package ROW FLAGS [EDIT...]: the product "E2E Flags ROW" with those
# flags; prints the package's Windows path.
flags_package() {
  local row=$1 flags=$2; shift 2
  build_package "$row" finish.toml "s/E2E Flags/E2E Flags $row/g" "s/^flags = 128/flags = $flags/" "$@"
  place_package "$row"
}

# The install stage of every row up to the end page.
install_steps() {
  echo "start $SETUP \"$1\"
wait-window \"E2E Flags $2 1.0 Setup\" 20000
click Install"
}

# The file the run program writes appears within seconds, or never.
ran() { eventually test -f "$C/ran.txt"; }
not_ran() { sleep 2; [ ! -f "$C/ran.txt" ]; }
installed() { same "$C/Program Files/E2E Flags $1/app.txt" "$PAYLOAD/app.txt"; }
done_text() { echo "E2E Flags $1 1.0 has been installed successfully."; }
