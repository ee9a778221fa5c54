#!/usr/bin/env bash
# Keys that act once, under a real window manager (openbox on Xvfb), each
# case with a fresh program and with pauses of 0, 0.2 and 1 s:
# - a menu opened from the keyboard: Esc closes it, Esc leaves the menu bar,
#   and only a third Esc is «Выход»; the bar taken alone (Alt, F10): Esc
#   leaves it, a second Esc is «Выход»;
# - Esc held down in a dialog (the find dialog, the trainer) goes no further
#   than the dialog;
# - F1, Home or Ins held down start the desktop's opener once.
# A key is held as X holds it: each repeat is a release and a press at the
# same instant, which Qt flags as a repeat only when it reads the two
# together. Each held case runs twice: with the server's own repeat, which
# Qt mostly reads together, and with KEYREPEAT's pairs, whose press comes a
# little after its release: what Qt makes of the server's now and then, when
# it has read a release before its press has come.
#
#   keys.sh PROGRAM KEYREPEAT HOME_PAGE MAIL_LINK
#
# A missing tool fails the test: it never skips.
set -euo pipefail

program=$1 keyrepeat=$2 home=$3 mail=$4

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
need_tools Xvfb:xvfb xdotool:xdotool xprop:x11-utils xwininfo:x11-utils import:imagemagick \
    compare:imagemagick identify:imagemagick xset:x11-xserver-utils xmodmap:x11-xserver-utils setpriv:util-linux

# The client area's height as designed; what the window has above it is the menu bar.
client_height=619
# How long a held key goes on repeating after what it did was seen, beyond the pause.
repeat_spell=0.5

new_session keys
calls="$work/calls"
fake_xdg_open "$work/bin" "$calls"
start_xvfb 1280x1024x24
start_openbox

# Bound once before any program reads the keymap; with openbox holding the
# display the binding stays (a server whose last client leaves starts afresh).
xmodmap -e 'keycode 254 = Cyrillic_pe Cyrillic_PE'
# The server's repeat: 150 ms after a key went down, 50 times a second.
xset r rate 150 50
xset q | grep -Eq 'auto repeat delay: +150 +repeat rate: +50' ||
    fail "the X server does not take the repeat rate: $(xset q | grep -i repeat)"

# still_runs WHAT: the program has not ended.
still_runs() {
    running "$app" || fail "$1: the program ended$(app_said)"
}

# The menu bar as the window shows it now, in FILE.
bar_image() {
    local height
    height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    import -window "$window" -crop "746x$((height - client_height))+0+0" +repage "$1" 2>/dev/null
}

# bar_is plain|active: whether the bar looks as it did at start, or not.
bar_is() {
    bar_image "$work/bar.png" || return 1
    local differ
    differ=$(compare -metric AE "$work/bar.png" "$work/bar-plain.png" null: 2>&1 || true)
    if [ "$1" = plain ]; then [ "${differ%% *}" = 0 ]; else [ "${differ%% *}" != 0 ]; fi
}

# wait_bar plain|active WHAT: waits up to 5 s for the bar to look plain, or
# taken by the keyboard (an item highlighted, the access keys underlined).
wait_bar() {
    local _
    for _ in $(seq 50); do
        bar_is "$1" && return 0
        still_runs "$2"
        sleep 0.1
    done
    fail "$2: the menu bar does not look $1 after 5 s"
}

# A fresh program with the keyboard, its menu bar painted: what the bar looks
# like untouched is taken once two looks agree and show more than a blank.
start_program() {
    start_app "$work" "$program"
    wait_window window "the main window"
    expect_title "$window" "Ладевир РФ 2006" "the main window"
    has_keyboard "$window" || fail "the main window never got the keyboard"
    local _
    for _ in $(seq 50); do
        bar_image "$work/bar-plain.png" && [ "$(identify -format %k "$work/bar-plain.png")" -gt 2 ] && bar_is plain &&
            return 0
        sleep 0.1
    done
    fail "the main window's menu bar was not painted within 5 s"
}

# main_has_keyboard WHAT: keys sent before the window manager hands the
# keyboard back to the main window would go to no window at all.
main_has_keyboard() {
    has_keyboard "$window" || {
        still_runs "$1"
        fail "$1: the main window did not get the keyboard back"
    }
}

# Esc that must end the program, which has given every earlier key its due.
esc_quits() {
    main_has_keyboard "$1"
    xdotool key Escape
    wait_exit "$app" 10 "the program, after $1 and one more Esc,"
    [ "$exit_status" -eq 0 ] || fail "$1: the program ended with status $exit_status$(app_said)"
    app=
    echo "ok: $1, pause $pause: the program still ran; one more Esc ended it"
}

# The program has handled every key sent so far, and runs: F6 shows the
# about box, whose OK takes Enter.
round_trip() {
    main_has_keyboard "$1"
    xdotool key F6
    wait_window about "the about box, after $1 and F6," "$window"
    has_keyboard "$about" || fail "$1: the about box did not get the keyboard"
    xdotool key Return
    wait_unmapped "$about" "the about box, after $1 and Enter,"
    still_runs "$1"
}

# keycode_of KEYSYM: the key the server's keymap has it on.
keycode_of() {
    xmodmap -pke | awk -v sym="$1" '$4 == sym {print $2; exit}'
}

# A held key's repeats for a while, as $repeats says: the server's own, or
# KEYREPEAT's pairs, to whichever window has the keyboard.
repeat_a_while() {
    if [ "$repeats" = server ]; then
        sleep "$repeat_spell"
    else
        "$keyrepeat" "$(keycode_of "$1")" 20 || fail "keyrepeat failed"
    fi
}

# hold KEY UNTIL...: KEY goes down and stays down until the command UNTIL
# has seen what it does, then for the pause, then repeats a while; then it
# comes up.
hold() {
    local key=$1
    shift
    if [ "$repeats" = server ]; then xset r on; else xset r off; fi
    xdotool keydown "$key"
    "$@"
    sleep "$pause"
    repeat_a_while "$key"
    xdotool keyup "$key"
}

# The opener's calls recorded so far, once every opener started has finished.
calls_made() {
    local _ f args busy
    for _ in $(seq 50); do
        busy=
        for f in /proc/[0-9]*/cmdline; do
            mapfile -d '' args 2>/dev/null <"$f" || continue
            [[ " ${args[*]} " == *" $work/bin/xdg-open "* ]] && busy=1 && break
        done
        [ -n "$busy" ] || break
        sleep 0.1
    done
    find "$calls" -name 'call.*' | wc -l
}

# Cases. Each starts the program afresh.

# menu KEY...: KEY opens a menu (each KEY once the bar has taken the one
# before); Esc closes it, the bar keeps the keyboard; after the pause Esc
# leaves the bar.
menu_case() {
    local what="$* opened a menu, Esc, Esc" k
    start_program
    for k in "$@"; do
        [ "$k" = "$1" ] || wait_bar active "$what: after $1"
        xdotool key "$k"
    done
    wait_window menu "$what: the menu" "$window"
    xdotool key Escape
    wait_unmapped "$menu" "$what: the menu, after the first Esc,"
    wait_bar active "$what: after the first Esc"
    sleep "$pause"
    xdotool key Escape
    wait_bar plain "$what: after the second Esc"
    still_runs "$what"
    esc_quits "$what"
}

# bar KEY: KEY takes the bar alone; after the pause Esc leaves it.
bar_case() {
    local what="$1 took the bar, Esc"
    start_program
    xdotool key "$1"
    wait_bar active "$what: after $1"
    sleep "$pause"
    xdotool key Escape
    wait_bar plain "$what: after Esc"
    still_runs "$what"
    esc_quits "$what"
}

# dialog_case KEY TITLE WHAT: Esc held in the dialog KEY opens (titled TITLE)
# closes it, and that is all.
dialog_case() {
    local what="Esc held in the $3, $repeats repeats"
    start_program
    xdotool key "$1"
    wait_window dialog "the $3, after $1," "$window"
    expect_title "$dialog" "$2" "the $3"
    has_keyboard "$dialog" || fail "the $3 did not get the keyboard"
    hold Escape wait_unmapped "$dialog" "the $3, with Esc down,"
    round_trip "$what"
    echo "ok: $what, pause $pause: the dialog closed, the program runs"
    esc_quits "$what"
}

# Esc held in the about box: the box has no use for it and stays; closed
# with the mouse meanwhile, the box goes and the Esc still down goes nowhere.
about_case() {
    local what="Esc held in the about box, $repeats repeats"
    start_program
    xdotool key F6
    wait_window about "the about box, after F6," "$window"
    has_keyboard "$about" || fail "the about box did not get the keyboard"
    hold Escape close_about_with_the_mouse
    round_trip "$what"
    echo "ok: $what, pause $pause: the box closed by OK, the program runs"
    esc_quits "$what"
}

close_about_with_the_mouse() {
    repeat_a_while Escape
    still_runs "Esc held in the about box, $repeats repeats"
    xwininfo -id "$about" | grep -q 'Map State: IsViewable' || fail "Esc held in the about box closed it"
    # OK: 75 x 25 at 392,224 in the box's client area, whose corner xwininfo
    # gives where a window manager has framed it.
    local x y
    read -r x y < <(xwininfo -id "$about" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    xdotool mousemove $((x + 429)) $((y + 236)) click 1
    wait_unmapped "$about" "the about box, after OK with Esc down,"
}

# opener KEY TARGET: KEY held starts the opener on TARGET once.
opener_case() {
    local what="$1 held, $repeats repeats" before
    start_program
    before=$(calls_made)
    hold "$1" expect_call "$what" "$2"
    round_trip "$what"
    [ "$(calls_made)" -eq $((before + 1)) ] ||
        fail "$what, pause $pause: the opener was called $(($(calls_made) - before)) times, not once"
    echo "ok: $what, pause $pause: the opener called once"
    esc_quits "$what"
}

for pause in 0 0.2 1; do
    menu_case alt+Cyrillic_pe
    menu_case F10 Return
    bar_case alt
    bar_case F10
    for repeats in server missed; do
        dialog_case ctrl+f "Найти знак" "find dialog"
        dialog_case ctrl+t "Проверить себя" trainer
        about_case
        opener_case F1 "file://$work/Help.chm"
        opener_case Home "$home"
        opener_case Insert "$mail"
    done
done
