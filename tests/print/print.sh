#!/usr/bin/env bash
# Printing through a print system: a private CUPS daemon (cups.sh) with two
# cups-pdf printers, the default one a decoy; the job's two pages printed by
# choosing the other in Qt's print dialog on a real display (dialog.py,
# under openbox, watched through AT-SPI); then, once the job has completed,
# the file that printer wrote: its pages, their text and their paper, and
# that the print system was asked for both sides.
#
#   print.sh DRIVER MODULE [SHOTS]
#
# DRIVER is tests/print/printdriver, MODULE the printing module it loads.
# With SHOTS, a screenshot of the dialog with the printer chosen goes there
# (print-dialog.png).
# Skips (status 77), saying why, only where CUPS cannot run at all; any
# other missing tool fails it.
set -euo pipefail

driver=$1 module=$2 shots=${3:-}
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/../xsession.sh"
source "$here/../atspi/session.sh"
source "$here/cups.sh"

why=$(cups_unavailable)
if [ -n "$why" ]; then
    echo "skipped: CUPS cannot run here: $why"
    exit 77
fi
need_tools Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils pdfinfo:poppler-utils pdftotext:poppler-utils \
    setpriv:util-linux
need_atspi

# What is printed: two A5 pages across, a line of text on each.
printer=LadevirPDF
pages=2
texts=("Страница 1 из 2 съешь же ещё этих мягких булок" "Страница 2 из 2 съешь же ещё этих мягких булок")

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
    in_atspi_session /usr/bin/python3 "$here/dialog.py" "$printer" "$driver" "$module" ||
    fail "the print dialog step failed; the print system's log: $(tail -n 20 "$cups/log/error_log")"

wait_job_done "$printer" 120
lpstat -p "$printer" | grep -q 'enabled' || fail "the printer $printer stopped: $(lpstat -p "$printer")"
echo "ok: job $job completed on $printer"

[ -z "$(ls -A "$cups/pdf/decoy")" ] || fail "the decoy printed: $(ls "$cups/pdf/decoy")"
mapfile -t written < <(find "$cups/pdf/$printer" -name '*.pdf')
[ ${#written[@]} -eq 1 ] || fail "$printer wrote ${#written[@]} PDF files, not one: ${written[*]}"
info=$(pdfinfo "${written[0]}")
grep -Eq "^Pages: +$pages$" <<<"$info" || fail "the printed file has not $pages pages: $info"
# A5, 420 × 595 points: the print system turns a page laid out across
# onto the paper as it is fed.
grep -Eq '^Page size: +(420|419\.[0-9]+) x 595(\.[0-9]+)? pts' <<<"$info" || fail "the printed paper is not A5: $info"
[ -z "$shots" ] || pdftoppm -r 50 -png "${written[0]}" "$shots/printed"
for ((i = 0; i < pages; i++)); do
    # In the order it was drawn, each word on a line of its own: the page is turned.
    page=$(pdftotext -raw -f $((i + 1)) -l $((i + 1)) "${written[0]}" - | tr -s '[:space:]' ' ')
    grep -qF "${texts[i]}" <<<"$page" || fail "page $((i + 1)) does not say '${texts[i]}': $page"
done
echo "ok: $printer wrote ${written[0]##*/}: $pages pages of A5, each with its text"
grep -q "^${job##*-} .*two-sided-long-edge" "$cups/log/page_log" ||
    fail "job $job was not printed on both sides, bound on the long edge: $(cat "$cups/log/page_log")"
echo "ok: printed on both sides, bound on the long edge"
