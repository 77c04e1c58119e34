#!/usr/bin/env bash
# Starts what the printing tests print to: cupsd, a cups-pdf queue named
# QuorvaneTestPDF and a queue QuorvaneTestReject that refuses every job (for the
# tests of a refused job). Safe to run again: whatever is already there is left as it is.
# Needs root (or sudo) and the packages scripts/setup.sh installs with
# QUORVANE_TEST_PACKAGES=1.
set -euo pipefail

queue=QuorvaneTestPDF
rejecting=QuorvaneTestReject
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

if ! command -v cupsd >/dev/null 2>&1 && [ ! -x /usr/sbin/cupsd ]; then
  echo "start-test-services: cupsd is not installed (QUORVANE_TEST_PACKAGES=1 scripts/setup.sh)" >&2
  exit 1
fi

# cupsd: started when no scheduler answers.
if ! lpstat -r >/dev/null 2>&1 || lpstat -r 2>/dev/null | grep -q "not running"; then
  if command -v systemctl >/dev/null 2>&1 && systemctl is-system-running >/dev/null 2>&1; then
    "${as_root[@]}" systemctl start cups || "${as_root[@]}" /usr/sbin/cupsd
  else
    "${as_root[@]}" /usr/sbin/cupsd
  fi
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "start-test-services: the CUPS scheduler did not start" >&2
  exit 1
fi

# The cups-pdf queues.
cups_pdf_ppd() {
  for candidate in /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd \
                   /usr/share/ppd/cups-pdf/CUPS-PDF.ppd; do
    if [ -f "$candidate" ]; then echo "$candidate"; return; fi
  done
}
add_queue() {
  lpstat -p "$1" >/dev/null 2>&1 && return 0
  local ppd
  ppd=$(cups_pdf_ppd)
  if [ -n "$ppd" ]; then
    "${as_root[@]}" lpadmin -p "$1" -v cups-pdf:/ -P "$ppd"
  else
    "${as_root[@]}" lpadmin -p "$1" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  fi
}
add_queue "$queue"
add_queue "$rejecting"
# Qt hands CUPS a PDF, which the queue turns into PostScript for cups-pdf. The
# cairo renderer keeps the fonts' glyph names, so the PDF that comes out still
# holds text that pdftotext can read back.
"${as_root[@]}" lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
"${as_root[@]}" cupsenable "$queue"
"${as_root[@]}" cupsaccept "$queue"

# The second queue is up but refuses jobs, as "cupsreject" leaves a real one.
"${as_root[@]}" cupsenable "$rejecting"
"${as_root[@]}" cupsreject -r "Rejecting jobs for the tests" "$rejecting"

lpstat -p "$queue"
