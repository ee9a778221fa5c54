# Driving the program's window from outside as a person does: clicks at
# places the layout helper read off the window, keys, and each box's text
# copied out through the clipboard. Shared by the real-window scripts, on
# Linux and under Wine; source it after tests/xsession.sh.

# read_layout FILE: where the tabs, boxes and tiles are (window coordinates,
# as "X Y"), and the size of the window the helper laid out.
read_layout() {
    declare -gA tab box tile_at section_of
    local kind a b c d
    while read -r kind a b c d; do
        case $kind in
        window) layout_size="${a}x$b" ;;
        tab) tab[$a]="$b $c" ;;
        box) box[$a]="$b $c" ;;
        tile) tile_at[$b]="$c $d" section_of[$b]=$a ;;
        esac
    done <"$1"
}

# click "X Y": a click at a place in the window, which lies at win_x, win_y.
click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove $((win_x + x)) $((win_y + y)) click 1
}

# has_keyboard WINDOW: whether WINDOW gets the keyboard within 20 s.
has_keyboard() { within 20 window_focused "$1"; }

# expect_box SECTION FILE WHAT: section SECTION's box holds exactly what FILE
# does. Windows puts CR LF between lines and may leave off the last break, so
# with box_loose_end set the line breaks are compared as text, not bytes.
expect_box() {
    local section=$1 expected=$2 what=$3 got="$work/got" _
    # Our own marker in the clipboard first: a copy that never happened cannot pass for one.
    printf 'nothing copied' | xclip -selection clipboard -i
    click "${box[$section]}"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >"$got" || true
        [ "$(cat "$got")" != 'nothing copied' ] && break
        sleep 0.1
    done
    if [ -n "${box_loose_end:-}" ]; then
        [ "$(cat "$got")" = "$(cat "$expected")" ]
    else
        cmp -s "$got" "$expected"
    fi || fail "$what: the box of section $section holds '$(cat "$got")', not '$(cat "$expected")'"
    echo "ok: $what: box of section $section"
}

# check_boxes TILE...: every box starts with the prompt; a click on each
# tile fills its own page's box with exactly its lines (after_tile N, if
# defined, runs once tile N's box has been read); going back through the pages,
# each box still holds its tile's lines. Leaves `shown`: a tile per section.
check_boxes() {
    local section n
    for section in 1 2 3 4 5 6 7 8; do
        click "${tab[$section]}"
        expect_box "$section" "$work/expected/prompt.txt" "start"
    done
    declare -gA shown
    for n in "$@"; do
        section=${section_of[$n]}
        click "${tab[$section]}"
        click "${tile_at[$n]}"
        expect_box "$section" "$work/expected/$n.txt" "tile $n"
        ! declare -F after_tile >/dev/null || after_tile "$n"
        shown[$section]=$n
    done
    for section in 8 7 6 5 4 3 2 1; do
        click "${tab[$section]}"
        expect_box "$section" "$work/expected/${shown[$section]:-prompt}.txt" "page switch"
    done
}

# about_ok_closes: F6 shows the about box over `window`; its OK closes it.
about_ok_closes() {
    screen_shot "$work/before-about.png"
    xdotool key F6
    wait_window about "the about box, after F6," "$window"
    expect_title "$about" "О программе" "the box F6 opened"
    wait_drawn "$about" "$work/before-about.png" "the about box"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$about")"
    echo "ok: F6 -> about box at $X,$Y, ${WIDTH}x$HEIGHT"
    # OK: 75 x 25 at 392,224 in the box's client area.
    xdotool mousemove $((X + 429)) $((Y + 236)) click 1
    wait_unmapped "$about" "the about box, after OK,"
    echo "ok: OK -> about box closed"
}

# esc_ends: Esc ends the program with status 0 within SECONDS.
esc_ends() {
    xdotool key Escape
    wait_exit "$app" "$1" "the program, after Esc,"
    [ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
    echo "ok: Esc -> the program ended with status 0"
}

# frame_of WINDOW: the outer geometry of the frame a window manager put round
# WINDOW, "X Y WIDTH HEIGHT", or nothing while there is none shown.
frame_of() {
    local frame
    frame=$(xwininfo -children -id "$1" 2>/dev/null | awk '/Parent window id/ {print $4}')
    [ -n "$frame" ] || return 0
    xwininfo -id "$frame" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} /Map State: IsViewable/ {shown = 1}
        END {if (shown) print x, y, w, h}'
}
