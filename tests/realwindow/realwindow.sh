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
need_tools Xvfb:xvfb xdotool:xdotool xclip:xclip

new_session realwindow

# Where things are, and what the boxes should hold.
mkdir -p "$work/expected"
QT_QPA_PLATFORM=offscreen "$layout" "$work/expected" "${tiles[@]}" >"$work/layout" ||
    fail "the layout helper failed"
declare -A tab box tile_at section_of
missing=()
while read -r kind a b c d; do
    case $kind in
    window) layout_size="${a}x$b" ;;
    tab) tab[$a]="$b $c" ;;
    box) box[$a]="$b $c" ;;
    tile) tile_at[$b]="$c $d" section_of[$b]=$a ;;
    missing) missing+=("section $a (tile $b)") ;;
    esac
done <"$work/layout"
[ ${#missing[@]} -eq 0 ] || fail "no picture to click yet for: ${missing[*]}"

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

# A click at a place given in window coordinates, as "X Y".
click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove $((win_x + x)) $((win_y + y)) click 1
}

# Without a window manager the window gets the keyboard when clicked;
# the first page's tab is a click that changes nothing.
click "${tab[1]}"
for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || fail "the main window never got the keyboard"

# Section $1's box, read the way a person copies it out; compared with file $2.
expect_box() {
    local section=$1 expected=$2 what=$3 got="$work/got"
    # Our own marker in the clipboard first: a copy that never happened cannot pass for one.
    printf 'nothing copied' | xclip -selection clipboard -i
    click "${box[$section]}"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        xclip -o -selection clipboard >"$got" 2>/dev/null || true
        [ "$(cat "$got")" != 'nothing copied' ] && break
        sleep 0.1
    done
    cmp -s "$got" "$expected" ||
        fail "$what: the box of section $section holds '$(cat "$got")', not '$(cat "$expected")'"
    echo "ok: $what: box of section $section"
}

# 1. Every box starts with the prompt.
for section in 1 2 3 4 5 6 7 8; do
    click "${tab[$section]}"
    expect_box "$section" "$work/expected/prompt.txt" "start"
done

# 2. A tile of each section fills its own page's box with exactly its lines.
declare -A shown
for n in "${tiles[@]}"; do
    section=${section_of[$n]}
    click "${tab[$section]}"
    click "${tile_at[$n]}"
    expect_box "$section" "$work/expected/$n.txt" "tile $n"
    shown[$section]=$n
done

# 3. Going back through the pages, each box still holds its tile's lines.
for section in 8 7 6 5 4 3 2 1; do
    click "${tab[$section]}"
    expect_box "$section" "$work/expected/${shown[$section]:-prompt}.txt" "page switch"
done

# 4. F1, Home and Ins, pressed with the focus in a box, reach the desktop's opener.
seen=0
expect_call() {
    local what=$1 expected=$2 file got
    for _ in $(seq 100); do
        [ "$(find "$calls" -name 'call.*' | wc -l)" -gt "$seen" ] && break
        sleep 0.1
    done
    file=$(find "$calls" -name 'call.*' | sort | sed -n "$((seen + 1))p")
    [ -n "$file" ] || fail "$what: xdg-open was not called within 10 s"
    seen=$((seen + 1))
    got=$(cat "$file")
    [ "$got" = "$(printf '1\n%s' "$expected")" ] ||
        fail "$what: xdg-open expected one argument '$expected', got (count, then arguments): $got"
    echo "ok: $what -> xdg-open '$expected'"
}
xdotool key F1
expect_call "F1" "file://$work/cwd/Help.chm"
xdotool key Home
expect_call "Home" "$home"
xdotool key Insert
expect_call "Ins" "$mail"

# 5. F6 shows the about box; its OK button closes it.
xdotool key F6
wait_window about "the about box, after F6," "$window"
eval "$(xdotool getwindowgeometry --shell "$about")"
echo "ok: F6 -> about box at $X,$Y"
# OK: 75 x 25 at 392,224 in the box.
xdotool mousemove $((X + 429)) $((Y + 236)) click 1
wait_unmapped "$about" "the about box, after a click on OK,"
echo "ok: OK -> about box closed"

# The boxes are as they were.
click "${tab[1]}"
expect_box 1 "$work/expected/${shown[1]}.txt" "after the about box"

# 6. Esc ends the program with status 0.
xdotool key Escape
wait_exit "$app" 10 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
echo "ok: Esc -> the program ended with status 0"
