#!/usr/bin/env bash
# F1 and the help that ships: the installed program, started as its desktop
# entry starts it (Exec= in the folder Path= names, both in a staged
# install), hands the desktop's opener Help.chm of that folder, and the file
# is there: the help the build compiled.
#
#   help.sh STAGE APP_ID HELP.chm
#
# STAGE holds an install under /usr (install_staged). A fake xdg-open first
# on PATH records each call.
set -euo pipefail

stage=$1 app_id=$2 built=$3

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
need_tools Xvfb:xvfb xdotool:xdotool

new_session help
entry="$stage/usr/share/applications/$app_id.desktop"
[ -f "$entry" ] || fail "no desktop entry at $entry"
path=$(sed -n 's/^Path=//p' "$entry")
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$path" ] || fail "the desktop entry names no folder to start in (Path=)"
dir="$stage$path"
[ -d "$dir" ] || fail "the desktop entry's Path=$path is no installed folder"
program="$stage/usr/bin/$exec_line"
[ -x "$program" ] || fail "the desktop entry's Exec=$exec_line is no installed program"

calls="$work/calls"
fake_xdg_open "$work/bin" "$calls"
start_xvfb 1024x768x24

start_app "$dir" "$program"
wait_window window "the main window"
expect_title "$window" "Ладевир РФ 2006" "the main window"
# Without a window manager the window gets the keyboard when clicked.
xdotool mousemove --window "$window" 400 300 click 1
wait_focus "$window" "the main window"

xdotool key F1
expect_call "F1" "file://$dir/Help.chm"
[ -f "$dir/Help.chm" ] || fail "F1 named $dir/Help.chm, but there is no such file"
cmp -s "$dir/Help.chm" "$built" || fail "$dir/Help.chm is not the help the build compiled ($built)"
echo "ok: $path/Help.chm is there, the compiled help ($(stat -c %s "$built") bytes)"

xdotool key Escape
wait_exit "$app" 10 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
echo "ok: Esc -> the program ended with status 0"
