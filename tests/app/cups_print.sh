#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A print through a real CUPS queue: a CUPS daemon of the test's own (configuration, spool and
# socket in a private folder under /tmp, which CUPS's filters reach as user lp wherever the build
# tree lies), a PDF queue of cups-pdf writing into a folder of the test's own, and the program's
# print code printing the picture of a run into it (APP_TESTS runs the test
# Printing.ThroughACupsQueue) and the window its lab protocol ("Protokoll drucken …" to the
# default printer); cups-pdf's PDFs are read back with pdftoppm and pdftotext. Needs root, as
# the CUPS daemon and cups-pdf's backend do: without it the test is skipped (exit status 77).
# Everything it starts or writes outside OUTPUT_FOLDER (the daemon, the queue's folder, cups-pdf's
# configuration for this queue alone) is ended or removed when it ends.
# Usage: cups_print.sh APP_TESTS OUTPUT_FOLDER
set -euo pipefail
tests=$1 out=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: a CUPS daemon of its own needs root"; exit 77; }
command -v cupsd >/dev/null || fail "cupsd is missing: bash scripts/setup.sh installs cups"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || fail "cups-pdf is missing: bash scripts/setup.sh installs printer-driver-cups-pdf"

rm -rf "$out"
mkdir -p "$out"
q=$(mktemp -d /tmp/velmarin-cups.XXXXXX)
queue=velmarin-${q##*.}
# cups-pdf reads the configuration of a queue named by its device URI from /etc/cups.
pdf_conf=/etc/cups/cups-pdf-$queue.conf
cupsd_pid=
cleanup() {
    cp "$q"/log/* "$out/" 2>/dev/null || true
    [ -z "$cupsd_pid" ] || kill "$cupsd_pid" 2>/dev/null || true
    [ -z "$cupsd_pid" ] || wait "$cupsd_pid" 2>/dev/null || true
    rm -f "$pdf_conf"
    rm -rf "$q"
}
trap cleanup EXIT
mkdir -p "$q"/{etc,spool,cache,state,log,pdf}
mkdir -m 1777 "$q/tmp"
chmod 755 "$q"
cat > "$q/etc/cupsd.conf" <<CONF
Listen $q/cups.sock
LogLevel warn
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$q/etc/cups-files.conf" <<CONF
ServerRoot $q/etc
RequestRoot $q/spool
CacheDir $q/cache
StateDir $q/state
TempDir $q/tmp
ErrorLog $q/log/error_log
AccessLog $q/log/access_log
PageLog $q/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cat > "$pdf_conf" <<CONF
Out $q/pdf
Grp lpadmin
DecodeHexStrings 1
CONF
# In the foreground, so that its id is the one the test ends.
cupsd -f -c "$q/etc/cupsd.conf" -s "$q/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$q/cups.sock
for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
[ -S "$CUPS_SERVER" ] || fail "cupsd did not start: $(tail -3 "$q/log/error_log" 2>/dev/null)"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>/dev/null
lpadmin -d "$queue" # the print dialog's printer
# lpstat words its answer in the desktop's language ("Aktiviert seit …"): asked in C.
LC_ALL=C LANG=C LANGUAGE= lpstat -p "$queue" | grep -q 'enabled' ||
    fail "the queue is not ready: $(LC_ALL=C lpstat -p "$queue" 2>&1; tail -3 "$q/log/error_log")"

export VELMARIN_TEST_PRINTER=$queue
export VELMARIN_TEST_PRINT_FOLDER=$q/pdf
"$tests" --gtest_filter='Printing.ThroughACupsQueue:ProtocolCommandsTest.PrintedThroughACupsQueue' ||
    fail "the print did not arrive ($(tail -5 "$q/log/error_log"))"
