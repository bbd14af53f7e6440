# A printer for the printing case (sourced): a CUPS server of the case's own,
# listening on a socket in a folder user lp can read, with one queue that
# writes each job as a PDF file. Wine, lpadmin and lpstat follow
# CUPS_SERVER to it. cups-pdf reads a queue's settings only beside its own
# settings file, so the queue's file lives in /etc/cups for the run.

PRINT_DIR=
PRINT_QUEUE=
PRINT_CUPSD=

start_pdf_queue() {
  PRINT_DIR=$(mktemp -d /tmp/cobble-print-XXXXXX)
  chmod 755 "$PRINT_DIR"
  mkdir -p "$PRINT_DIR"/{etc/ppd,spool,tmp,cache,state,log,out}
  chmod 777 "$PRINT_DIR/out" "$PRINT_DIR/tmp"
  cat > "$PRINT_DIR/cupsd.conf" <<CONF
Listen $PRINT_DIR/cups.sock
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
  cat > "$PRINT_DIR/cups-files.conf" <<CONF
ServerRoot $PRINT_DIR/etc
RequestRoot $PRINT_DIR/spool
TempDir $PRINT_DIR/tmp
CacheDir $PRINT_DIR/cache
StateDir $PRINT_DIR/state
ErrorLog $PRINT_DIR/log/error_log
AccessLog $PRINT_DIR/log/access_log
PageLog $PRINT_DIR/log/page_log
SystemGroup root
CONF
  PRINT_QUEUE=cobble$$
  echo "Out $PRINT_DIR/out" > "/etc/cups/cups-pdf-$PRINT_QUEUE.conf"
  cupsd -f -c "$PRINT_DIR/cupsd.conf" -s "$PRINT_DIR/cups-files.conf" </dev/null >/dev/null 2>&1 &
  PRINT_CUPSD=$!
  export CUPS_SERVER=$PRINT_DIR/cups.sock
  local _
  for _ in $(seq 100); do [ -S "$CUPS_SERVER" ] && break; sleep 0.05; done
  lpadmin -p "$PRINT_QUEUE" -v "cups-pdf:/$PRINT_QUEUE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
  lpadmin -d "$PRINT_QUEUE"
}

stop_pdf_queue() {
  if [ -n "$PRINT_CUPSD" ]; then
    kill "$PRINT_CUPSD" 2>/dev/null
    wait "$PRINT_CUPSD" 2>/dev/null
  fi
  [ -n "$PRINT_QUEUE" ] && rm -f "/etc/cups/cups-pdf-$PRINT_QUEUE.conf"
  if [ -n "$PRINT_DIR" ] && [ "$E2E_FAILURES" -eq 0 ]; then rm -rf "$PRINT_DIR"; fi
  PRINT_CUPSD= PRINT_QUEUE= PRINT_DIR=
  return 0
}

# The PDF of the last job, once the queue is empty (at most 20 s); empty
# when none came out.
printed_pdf() {
  local _
  for _ in $(seq 200); do [ -z "$(lpstat -o "$PRINT_QUEUE" 2>/dev/null)" ] && break; sleep 0.1; done
  ls -t "$PRINT_DIR"/out/*.pdf 2>/dev/null | head -1
}
