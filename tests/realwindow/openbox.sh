#!/usr/bin/env bash
# The program under a real window manager (openbox on Xvfb), driven from
# outside with the keyboard: the about box as the main window's dialog, Enter
# on its OK button, the menu's access keys and F10, Ctrl+Tab, and where the frames go.
#
#   openbox.sh PROGRAM [SHOTS]
#
# With SHOTS, screenshots of the window, the about box and the open Помощь
# menu are left there. A missing tool fails the test: it never skips.
set -euo pipefail

program=$1 shots=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
need_tools Xvfb:xvfb xdotool:xdotool xprop:x11-utils xwininfo:x11-utils import:imagemagick compare:imagemagick \
    setpriv:util-linux

new_session openbox
fake_xdg_open "$work/bin" "$work/calls"
start_xvfb 1280x1024x24
start_openbox

start_program() {
    screen_shot "$work/before.png"
    start_app "$work" "$program"
    wait_window window "the main window"
    expect_title "$window" "Ладевир РФ 2006" "the main window"
    wait_active "$window" "the main window"
    wait_drawn "$window" "$work/before.png" "the main window"
}

# Waits for the program to end by itself with status 0.
expect_exit() {
    wait_exit "$app" 10 "the program, after $1,"
    app=
    [ "$exit_status" -eq 0 ] || fail "$1: the program ended with status $exit_status$(app_said)"
    echo "ok: $1 -> the program ended"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

open_about() {
    before_shot
    xdotool key F6
    wait_window about "the about box" "$window"
    expect_title "$about" "О программе" "the about box"
    wait_active "$about" "the about box"
}

# The outer top-left corner of the window manager's frame around window $1.
frame_corner() {
    local frame
    frame=$(xwininfo -children -id "$1" | awk '/Parent window id/ {print $4}')
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}'
}

# With SHOTS: before_shot keeps the screen as it is, then `shot NAME WINDOW`,
# once WINDOW has painted itself over that, saves the screen as NAME.png.
before_shot() { [ -z "$shots" ] || screen_shot "$work/before.png"; }
shot() {
    [ -n "$shots" ] || return 0
    wait_drawn "$2" "$work/before.png" "$1"
    screen_shot "$shots/$1.png"
}

# open_menu KEY WHAT: KEY opens a menu, and the next key is sent only once its
# window is shown: sent earlier, on a busy machine, it could reach the window.
open_menu() {
    before_shot
    xdotool key "$1"
    wait_window menu "$2" "$window"
}

start_program
window_shot "$window" "$work/page1.png"
shot window "$window"

# 0. Each window's frame stands at its designed place: the main window's
#    one pixel above the screen, its title bar on it.
[ "$(frame_corner "$window")" = "269,-1" ] ||
    fail "the main window's frame is at $(frame_corner "$window"), not 269,-1"
echo "ok: the main window's frame at 269,-1"

# 1. The about box is a dialog, owned by (transient for) the main window.
open_about
xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    fail "the about box is not a dialog: $(xprop -id "$about" _NET_WM_WINDOW_TYPE)"
owner=$(xprop -id "$about" WM_TRANSIENT_FOR | awk '{print $NF}')
[ $((owner)) -eq $((window)) ] || fail "the about box is transient for '$owner', not the main window $window"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the about box is not modal"
echo "ok: the about box is the main window's modal dialog"
[ "$(frame_corner "$about")" = "207,128" ] ||
    fail "the about box's frame is at $(frame_corner "$about"), not 207,128"
echo "ok: the about box's frame at 207,128"
shot about "$about"

# 2. Minimised anyway (openbox offers it on any dialog), it takes its owner
#    with it, and both come back together: no main window left blocked
#    behind an invisible box.
main_hidden() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
both_back() { viewable "$about" && ! main_hidden; }
xdotool windowminimize "$about"
wait_until 20 "the about box was minimised without its main window" main_hidden
xdotool windowactivate "$window" 2>/dev/null || true
wait_until 20 "the about box did not come back with its main window" both_back
echo "ok: minimising the about box minimises the main window with it, and both come back"

# 3. Maximised anyway (a double click on its title bar), it goes back to
#    its size at once. openbox maximises it for a moment, and xprop, which
#    reads a property when told of its change, may come to read it only once
#    it is back: the changes are counted instead. The watch is known to be on
#    once it reports a change of a mark of ours.
mark() { xprop -id "$about" -f _LADEVIR_MARK 8s -set _LADEVIR_MARK "$1"; }
marked() { grep -q "^_LADEVIR_MARK.* = \"$1\"" "$work/states"; }
mark off
spawn "$work" stdbuf -oL xprop -id "$about" -spy _NET_WM_STATE _LADEVIR_MARK >"$work/states"
spy=$spawned
wait_until 20 "xprop did not report the about box's properties" marked off
watching() { mark on && marked on; }
wait_until 20 "xprop did not report a change of the about box's properties" watching
state_changes() { grep -c '^_NET_WM_STATE' "$work/states" || true; }
before=$(state_changes)
IFS=, read -r fx fy <<<"$(frame_corner "$about")"
xdotool mousemove $((fx + 150)) $((fy + 10)) click --repeat 2 --delay 80 1
maximised_and_back() { [ "$(state_changes)" -ge $((before + 2)) ]; }
wait_until 20 "the double click did not maximise the about box and back" maximised_and_back
kill "$spy"
designed() {
    ! xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED &&
        [ "$(xwininfo -id "$about" | awk '/Width/ {w = $2} /Height/ {h = $2} END {print w "x" h}')" = 477x260 ]
}
wait_until 20 "the about box stayed maximised, or not 477x260, after the double click" designed
echo "ok: the about box cannot be maximised"

# 4. Enter presses the focused OK.
xdotool windowactivate --sync "$about" 2>/dev/null || true
wait_focus "$about" "the about box"
xdotool key Return
wait_unmapped "$about" "the about box, after Enter on OK,"
echo "ok: Enter on OK closes the about box"

# 5. Ctrl+Tab shows the next page, Ctrl+Shift+Tab the first again.
#    The main window, with the keyboard back, shows the first page as it did
#    at the start.
wait_active "$window" "the main window, after the about box,"
wait_shows "$window" "$work/page1.png" "the first page again once the about box was closed"
xdotool key ctrl+Tab
wait_changed "$window" "$work/page1.png" "Ctrl+Tab"
xdotool key ctrl+shift+Tab
wait_shows "$window" "$work/page1.png" "the first page again after Ctrl+Shift+Tab"
echo "ok: Ctrl+Tab and Ctrl+Shift+Tab turn the pages"

# 6. Alt+П opens Помощь with its access keys; Esc closes it.
open_menu alt+Cyrillic_pe "the Помощь menu, after Alt+П,"
shot menu "$menu"
xdotool key Escape Escape
wait_unmapped "$menu" "the Помощь menu, after Esc,"

# 7. Alt+Ф opens Файл, whose В is Выход: the program ends.
open_menu alt+Cyrillic_ef "the Файл menu, after Alt+Ф,"
xdotool key Cyrillic_ve
expect_exit "Alt+Ф, В"

# 8. F10 takes the menu bar; Enter opens Файл, Up reaches its last item,
#    Выход, and Enter runs it.
start_program
window_shot "$window" "$work/start.png"
xdotool key F10
wait_changed "$window" "$work/start.png" "F10"
open_menu Return "the Файл menu, after F10 and Enter,"
xdotool key Up Return
expect_exit "F10, Enter, Up, Enter"
