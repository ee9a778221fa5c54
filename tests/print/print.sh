#!/usr/bin/env bash
# The program printing through a print system: a private CUPS daemon
# (cups.sh) with two cups-pdf printers, the default one a decoy; the cards
# of one section chosen in the program's print dialog and printed by
# choosing the other printer in Qt's print dialog, on a real display under
# openbox, by the keyboard and watched through AT-SPI (dialog.py, which
# also reads back what the printer wrote once the job has completed).
#
#   print.sh PROGRAM [SHOTS]
#
# With SHOTS, a screenshot of Qt's dialog with the printer chosen goes there
# (print-dialog.png), and the printed pages (printed-N.png).
# Skips (status 77), saying why, only where CUPS cannot run at all; any
# other missing tool fails it.
set -euo pipefail

program=$1 shots=${2:-}
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/../xsession.sh"
source "$here/../atspi/session.sh"
source "$here/cups.sh"

why=$(cups_unavailable)
if [ -n "$why" ]; then
    echo "skipped: CUPS cannot run here: $why"
    exit 77
fi
need_tools Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xprop:x11-utils pdfinfo:poppler-utils pdftotext:poppler-utils \
    setpriv:util-linux
need_atspi

printer=LadevirPDF

new_session print
start_xvfb 1280x1024x24
start_openbox
start_cups
add_pdf_printer decoy
add_pdf_printer "$printer"
lpadmin -d decoy
echo "ok: a private print system on $CUPS_SERVER, printers decoy (the default) and $printer"

private_home
LADEVIR_SHOT=${shots:+$shots/print-dialog.png} \
    in_atspi_session /usr/bin/python3 "$here/dialog.py" "$program" "$cups" "$printer" decoy ||
    fail "printing failed; the print system's log: $(tail -n 20 "$cups/log/error_log")"
[ -z "$shots" ] || pdftoppm -r 50 -png "$cups/pdf/$printer"/*.pdf "$shots/printed"
