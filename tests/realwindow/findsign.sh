#!/usr/bin/env bash
# «Найти знак…» in a real X window (Xvfb, no window manager), from the
# keyboard alone: Ctrl+F, a word or a number, Enter; then the sign's page
# must be current with its box filled, read back through the clipboard as a
# person would copy it, and the board's keyboard focus on the found tile.
# Esc in the dialog must change nothing.
#
#   findsign.sh LAYOUT PROGRAM
#
# LAYOUT says where the boxes are and what they should hold (see layout.cpp).
set -euo pipefail

layout=$1 program=$2

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
need_tools Xvfb:xvfb xdotool:xdotool xclip:xclip

new_session findsign

# 3.20, the first sign «обгон» finds, and 3.21 to its right; 5.25, a figure
# of two tiles, shown through its first.
mkdir -p "$work/expected"
QT_QPA_PLATFORM=offscreen "$layout" "$work/expected" 86 87 160 >"$work/layout" || fail "the layout helper failed"
read_layout "$work/layout"

start_xvfb 1280x1024x24
start_app "$work" "$program"
wait_window window "the main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
win_x=$X win_y=$Y

# Without a window manager the window gets the keyboard when clicked; the
# first page's tab is a click that changes nothing.
click "${tab[1]}"
has_keyboard "$window" || fail "the main window never got the keyboard"

# Ctrl+F, then the dialog is up and has the keyboard.
open_find() {
    xdotool key ctrl+f
    wait_window dialog "the find dialog, after Ctrl+F," "$window"
    expect_title "$dialog" "Найти знак" "the find dialog"
    has_keyboard "$dialog" || fail "the find dialog did not get the keyboard"
}

expect_closed() {
    wait_unmapped "$dialog" "the find dialog, after $1,"
    has_keyboard "$window" || fail "after $1 the main window did not get the keyboard back"
}

# «обгон» as key names: xdotool types text through the locale, and this runs in any, C included.
obgon=(Cyrillic_o Cyrillic_be Cyrillic_ghe Cyrillic_o Cyrillic_en)

# 1. A word: the first row is 3.20, on the third page.
open_find
xdotool key --delay 30 "${obgon[@]}"
xdotool key Return
expect_closed "Enter"
expect_box 3 "$work/expected/86.txt" "обгон, Enter -> page 3 shows 3.20"

# 2. A number of a figure with two tiles: page 5, through tile 160.
open_find
xdotool type --delay 30 '5.25'
xdotool key Return
expect_closed "Enter"
expect_box 5 "$work/expected/160.txt" "5.25, Enter -> page 5 shows 5.25"

# 3. The keyboard is on the found tile: Right moves to 3.21 beside it, Space presses that.
open_find
xdotool key --delay 30 "${obgon[@]}"
xdotool key Return
expect_closed "Enter"
xdotool key Right space
expect_box 3 "$work/expected/87.txt" "обгон, Enter, Right, Space -> page 3 shows 3.21"

# 4. Esc closes the dialog and nothing else: same page, same box, the program still running.
open_find
xdotool key --delay 30 "${obgon[@]}"
xdotool key Escape
expect_closed "Esc"
running "$app" || fail "Esc in the dialog ended the program"
expect_box 3 "$work/expected/87.txt" "обгон, Esc -> page 3 as it was"

# 5. The window's own Esc still ends the program.
xdotool key Escape
wait_exit "$app" 10 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
echo "ok: Esc -> the program ended with status 0"
