#!/usr/bin/env bash
# «Печать…» under a window manager (openbox on Xvfb), from the keyboard: Ctrl+P
# opens the main window's modal dialog; Alt+К chooses cards, Alt+С
# «Сохранить в PDF…», whose save dialog takes a name; the PDF is read back
# by poppler's tools. Then the same name again, replaced only once the save
# dialog has asked; Esc closes the dialog, Esc the program. The program
# writes that file and nothing else: its home is empty at the end.
#
#   print.sh PROGRAM [SHOTS]
#
# With SHOTS, a screenshot of the dialog is left there as print-dialog.png.
# A missing tool fails the test: it never skips.
set -euo pipefail

program=$1 shots=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
need_tools Xvfb:xvfb xdotool:xdotool xprop:x11-utils xwininfo:x11-utils import:imagemagick compare:imagemagick \
    setpriv:util-linux pdfinfo:poppler-utils pdftotext:poppler-utils

new_session print
start_xvfb 1280x1024x24
start_openbox
# The program's home is its own, empty, so that anything it writes shows.
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME" "$work/out"

screen_shot "$work/before.png"
start_app "$work" "$program"
wait_window window "the main window"
wait_active "$window" "the main window"
wait_drawn "$window" "$work/before.png" "the main window"

# 1. Ctrl+P: the print dialog, the main window's modal dialog.
screen_shot "$work/before.png"
xdotool key ctrl+p
wait_window dialog "the print dialog" "$window"
expect_title "$dialog" "Печать" "the print dialog"
wait_active "$dialog" "the print dialog"
owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{print $NF}')
[ $((owner)) -eq $((window)) ] || fail "the print dialog is transient for '$owner', not the main window $window"
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the print dialog is not modal"
wait_drawn "$dialog" "$work/before.png" "the print dialog"
echo "ok: Ctrl+P opens the main window's modal print dialog"

# 2. Cards (Alt+К), the preview turns to them; then «Сохранить в PDF…» (Alt+С).
window_shot "$dialog" "$work/table.png"
xdotool key alt+Cyrillic_ka
wait_changed "$dialog" "$work/table.png" "Alt+К"
[ -z "$shots" ] || screen_shot "$shots/print-dialog.png"

# save NAME: Alt+С, the save dialog, NAME typed over the name it suggests, Enter.
save() {
    screen_shot "$work/before.png"
    xdotool key alt+Cyrillic_es
    wait_window save "the save dialog" "$window" "$dialog"
    expect_title "$save" "Сохранить в PDF" "the save dialog"
    wait_active "$save" "the save dialog"
    wait_drawn "$save" "$work/before.png" "the save dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
}
pdf=$work/out/cards.pdf
save "$pdf"
wait_unmapped "$save" "the save dialog" 20
wait_until 60 "no $pdf was written" test -s "$pdf"
wait_active "$dialog" "the print dialog, after saving,"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
# Section 1's 43 figures, 8 to a sheet: 6 sheets, each front and back.
[ "$pages" = 12 ] || fail "the PDF has $pages pages, not 12"
# Read whole first (grep -q stopping early would cut off its writer), its
# lines joined: a card breaks its caption where it needs.
text=$(pdftotext -raw "$pdf" - | tr -s '\n' ' ')
grep -qF "Железнодорожный переезд со шлагбаумом" <<<"$text" ||
    fail "the PDF does not say «Железнодорожный переезд со шлагбаумом»"
info=$(pdfinfo "$pdf")
grep -q "^Creator: *Ладевир РФ 2006$" <<<"$info" || fail "the PDF's creator is not the program"
echo "ok: the cards of section 1 saved through the save dialog: $pages pages, their texts in them"

# 3. The same name again: the save dialog asks before replacing it, and
#    until Yes the old file stays as it was.
old=$(stat -c %Y.%i "$pdf")
replaced() { [ "$(stat -c %Y.%i "$pdf")" != "$old" ]; }
save "$pdf"
wait_window question "the question whether to replace the file" "$window" "$dialog" "$save"
! replaced || fail "the file changed before the question was answered"
wait_active "$question" "the question"
wait_focus "$question" "the question"
xdotool key shift+Tab space # from «Нет», its default, to «Да»
wait_unmapped "$save" "the save dialog" 20
wait_until 60 "the file was not replaced" replaced
wait_active "$dialog" "the print dialog, after replacing,"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 12 ] || fail "the replaced PDF is not whole"
echo "ok: saving over it asks first, then replaces it whole"

# 4. Esc closes the dialog, a second Esc the program.
xdotool key Escape
wait_unmapped "$dialog" "the print dialog"
wait_active "$window" "the main window, after the dialog,"
xdotool key Escape
wait_exit "$app" 10 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status$(app_said)"
app=
echo "ok: Esc closes the dialog, then the program"

# 5. It wrote the PDF and nothing else.
[ "$(ls -A "$work/out")" = cards.pdf ] || fail "the folder holds more than the PDF: $(ls -A "$work/out")"
written=$(find "$HOME" -mindepth 1 -print)
[ -z "$written" ] || fail "the program wrote outside the PDF: $written"
echo "ok: nothing written but the PDF"
