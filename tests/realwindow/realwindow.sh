#!/usr/bin/env bash
# The program in a real X window (Xvfb, no window manager), driven only from
# outside as a person drives it: mouse clicks at screen positions, key
# presses, and each box's text read back through the clipboard (click into
# the box, Ctrl+A, Ctrl+C, then ask the X server for the clipboard).
#
#   realwindow.sh LAYOUT PROGRAM HOME_PAGE MAIL_LINK
#
# LAYOUT says where the tabs, boxes and tiles are in the window; screen
# positions are the window's place (xdotool getwindowgeometry) plus those.
# A missing tool or a tile without its picture fails the test: it never skips.
set -euo pipefail

layout=$1 program=$2 home=$3 mail=$4

# One tile per section, each a case of its own: two lines; a junction sign;
# three lines; four lines; the corner of tile 155 that tile 156 covers; the
# section whose box is Memo2; a plate with two shared lines; a progressive
# picture whose line ends in "!.".
tiles=(3 62 68 110 156 44 197 245)

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
need_tools Xvfb:xvfb xdotool:xdotool xclip:xclip import:imagemagick

new_session realwindow

# Where things are, and what the boxes should hold.
mkdir -p "$work/expected"
QT_QPA_PLATFORM=offscreen "$layout" "$work/expected" "${tiles[@]}" >"$work/layout" ||
    fail "the layout helper failed"
read_layout "$work/layout"

# A fake xdg-open first on PATH records each call, one file per call.
calls="$work/calls"
mkdir -p "$work/cwd"
fake_xdg_open "$work/bin" "$calls"
start_xvfb 1280x1024x24

start_app "$work/cwd" "$program"
wait_window window "the main window"
expect_title "$window" "Ладевир РФ 2006" "the main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
win_x=$X win_y=$Y
[ "${WIDTH}x$HEIGHT" = "$layout_size" ] ||
    fail "the window is ${WIDTH}x$HEIGHT on X11 but ${layout_size} offscreen: the layout would not fit"
echo "ok: main window at $win_x,$win_y, ${WIDTH}x$HEIGHT"

# Without a window manager the window gets the keyboard when clicked;
# the first page's tab is a click that changes nothing.
click "${tab[1]}"
has_keyboard "$window" || fail "the main window never got the keyboard"

# 1-3. The boxes at start, a tile of each section, and the page switches.
check_boxes "${tiles[@]}"

# 4. F1, Home and Ins, pressed with the focus in a box, reach the desktop's opener.
xdotool key F1
expect_call "F1" "file://$work/cwd/Help.chm"
xdotool key Home
expect_call "Home" "$home"
xdotool key Insert
expect_call "Ins" "$mail"

# 5. F6 shows the about box; its OK button closes it; the boxes are as they were.
about_ok_closes
click "${tab[1]}"
expect_box 1 "$work/expected/${shown[1]}.txt" "after the about box"

# 6. Esc ends the program with status 0.
esc_ends 10
