#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A print through a real CUPS queue: a CUPS daemon of the test's own (configuration, spool and
# socket in OUTPUT_FOLDER), a PDF queue of cups-pdf, and the program's print code printing the
# picture of a run into it (APP_TESTS runs the test Printing.ThroughACupsQueue) and the window
# its lab protocol ("Protokoll drucken …" to the default printer); cups-pdf's PDFs are read
# back with pdftoppm and pdftotext. Needs root, as the CUPS daemon and cups-pdf's backend do:
# without it the test is skipped (exit status 77).
# Usage: cups_print.sh APP_TESTS OUTPUT_FOLDER
set -euo pipefail
tests=$1 out=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: a CUPS daemon of its own needs root"; exit 77; }
command -v cupsd >/dev/null || fail "cupsd is missing: bash scripts/setup.sh installs cups"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || fail "cups-pdf is missing: bash scripts/setup.sh installs printer-driver-cups-pdf"

rm -rf "$out"
mkdir -p "$out"/{etc,spool,cache,state,log}
mkdir -m 1777 "$out/tmp"
chmod 755 "$out"
cat > "$out/etc/cupsd.conf" <<CONF
Listen $out/cups.sock
LogLevel warn
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$out/etc/cups-files.conf" <<CONF
ServerRoot $out/etc
RequestRoot $out/spool
CacheDir $out/cache
StateDir $out/state
TempDir $out/tmp
ErrorLog $out/log/error_log
AccessLog $out/log/access_log
PageLog $out/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cupsd -c "$out/etc/cupsd.conf" -s "$out/etc/cups-files.conf"
trap 'kill "$(cat "$out/state/cupsd.pid" 2>/dev/null || pgrep -f "cupsd -C $out/etc")" 2>/dev/null || true' EXIT
export CUPS_SERVER=$out/cups.sock
for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
lpadmin -p VelmarinPDF -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
lpadmin -d VelmarinPDF # the print dialog's printer
lpstat -p VelmarinPDF | grep -q enabled || fail "the queue is not ready: $(tail -3 "$out/log/error_log")"

# cups-pdf writes into the printing user's PDF folder.
export VELMARIN_TEST_PRINTER=VelmarinPDF
export VELMARIN_TEST_PRINT_FOLDER="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
"$tests" --gtest_filter='Printing.ThroughACupsQueue:ProtocolCommandsTest.PrintedThroughACupsQueue' || fail "the print did not arrive ($(tail -5 "$out/log/error_log"))"
