#!/usr/bin/env bash
# The desktop shell on a real X display (the offscreen platform cannot open
# anything): what reaches xdg-open for the help file, the home page and the
# mail link, first from a small probe over DesktopShell, then from the program
# itself driven by key presses, which also must end with status 0 on Esc.
#
#   shell_xvfb.sh PROBE PROGRAM HOME_PAGE MAIL_LINK
#
# A fake xdg-open first on PATH records each call. Missing tools fail the test:
# it never skips.
set -euo pipefail

probe=$1 program=$2 home=$3 mail=$4

source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
need_tools Xvfb:xvfb xdotool:xdotool

new_session shell

# A bare name is taken from the current directory; a space in it shows the
# target still arrives as one argument.
cwd="$work/cur dir"
calls="$work/calls"
mkdir -p "$cwd"
fake_xdg_open "$work/bin" "$calls"
start_xvfb 1024x768x24

help_url="file://${cwd// /%20}/Help.chm"

# 1. DesktopShell itself, one target per run.
for target in Help.chm "$home" "$mail"; do
    out=$(cd "$cwd" && "$probe" "$target") || fail "probe failed for '$target'"
    [ "$out" = "platform xcb" ] || fail "probe ran on the wrong platform: $out"
    case $target in
    Help.chm) expect_call "DesktopShell Help.chm" "$help_url" ;;
    *) expect_call "DesktopShell $target" "$target" ;;
    esac
done

# 2. The program: its keys, the modal about box, and the end of the run.
start_app "$cwd" "$program"
wait_window window "the main window"
expect_title "$window" "Ладевир РФ 2006" "the main window"
# Without a window manager the window gets the keyboard when clicked.
xdotool mousemove --window "$window" 400 300 click 1
wait_focus "$window" "the main window"

xdotool key F1
expect_call "F1" "$help_url"
xdotool key Home
expect_call "Home" "$home"
xdotool key Insert
expect_call "Ins" "$mail"

xdotool key F6
wait_window box "the about box, after F6," "$window"
expect_title "$box" "О программе" "the about box"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$X,$Y" = "207,128" ] || fail "the about box opened at $X,$Y, not 207,128"
echo "ok: F6 -> about box at $X,$Y, ${WIDTH}x$HEIGHT"
wait_focus "$box" "the about box"
xdotool key Escape F1 Home Insert F6

# OK sits at 392,224 in the box, 75 x 25.
xdotool mousemove --window "$box" 429 236 click 1
wait_unmapped "$box" "the about box, after a click on OK,"
running "$app" || fail "the program ended while the about box was open"
echo "ok: OK -> about box hidden"

# The keyboard is back in the main window without another click. The
# program calls the opener in the order of the keys: this F1 must be the
# first call since the box opened, and stay the only one (checked at the end).
wait_focus "$window" "the main window, after the about box,"
xdotool key F1
expect_call "F1 after the box" "$help_url"

xdotool key Escape
wait_exit "$app" 10 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
echo "ok: Esc -> the program ended with status 0"
[ "$(find "$calls" -name 'call.*' | wc -l)" -eq "$seen" ] ||
    fail "Esc F1 Home Ins F6 while the box was open: xdg-open was called: $(cat "$(find "$calls" -name 'call.*' | sort | tail -n1)")"
echo "ok: Esc F1 Home Ins F6 while the box was open -> no call"
