# Printing for real: the read-me printed from its page on a CUPS queue that
# writes PDF, and the PDF read back: every word, the word wrap, the pages.
# Then a machine without any printer: "No printer found" and the page stays.
require_runtime
source "$E2E_DIR/print_queue.sh"
trap 'stop_pdf_queue; e2e_cleanup' EXIT

title="Cobblestow Test Works E2E License 1.0 Setup"
memo="#5"
print=@182,266

# A read-me without empty lines: short lines, lines that begin with a tab
# and paragraphs that wrap, about three pages.
text=$WORK/print.txt
python3 - "$text" <<'PY'
import sys
words = ("setup package folder component license printer margin shortcut registry wizard "
         "well-known left-over install progress volume").split()
with open(sys.argv[1], "w", newline="\r\n") as out:
    for n in range(90):
        if n % 3 == 0:
            out.write(f"Line {n + 1}: a short one.\n")
        elif n % 3 == 1:
            out.write(f"\tIndented line {n + 1}\twith a tab.\n")
        else:
            out.write(" ".join(words[(n + k) % len(words)] for k in range(60 + n % 7)) + "\n")
PY
build_package print license.toml "s|^readme = .*|readme = \"$text\"|"
package=$(place_package print)

start_pdf_queue
drive print <<EOF2
start $SETUP $package
wait-window "$title" 20000
click "Read me"
wait-control $memo visible
click $print
sleep 500
expect-no-box
expect-control $memo visible
click "< Back"
wait-control Install visible
click Exit
wait-gone 20000
EOF2
pdf=$(printed_pdf)
check "a PDF came out of the queue" test -n "$pdf"
if [ -n "$pdf" ]; then
  cp "$pdf" "$E2E_OUT/readme.pdf"
  pdfinfo "$pdf" > "$E2E_OUT/readme.pdfinfo"
  # The queue's paper is A4 at 300 dots per inch: 2479 x 3508 pixels.
  check "the printout holds the read-me as the printer laid it out" \
    "$E2E_DIR/check_printout.py" "$pdf" "$text" 2479 3508 300
  check "the printout has more than one page" test "$(awk '/^Pages:/ { print $2 }' "$E2E_OUT/readme.pdfinfo")" -gt 1
fi
stop_pdf_queue

# No printer at all: CUPS_SERVER names a socket no server listens on.
export CUPS_SERVER=$WORK/no-cups.sock
drive no-printer <<EOF2
start $SETUP $package
wait-window "$title" 20000
click "Read me"
wait-control $memo visible
click $print
wait-box "No printer found"
expect-box "No printer found"
answer-box OK
expect-control $memo visible
expect-control "< Back" visible
click "< Back"
wait-control Install visible
click Exit
wait-gone 10000
EOF2
