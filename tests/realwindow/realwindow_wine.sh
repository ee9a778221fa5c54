#!/usr/bin/env bash
# ladevir.exe under Wine in a real X window (Xvfb, no window manager), run
# from its portable zip unpacked into a scratch folder and driven only from
# outside, as realwindow.sh drives the Linux program: clicks, keys, and each
# box's text read back through the clipboard, which Wine shares with X.
#
#   realwindow_wine.sh WINE_RUN LAYOUT.exe ZIP HOME_PAGE MAIL_LINK
#
# Also checks, from Wine's own log of the DLLs it loads, that the zip holds
# every DLL the program loads beyond Windows' own, and nothing it does not.
# With LADEVIR_SCREENSHOT set, saves there a picture of the window after a
# click on a tile.
set -euo pipefail

wine_run=$1 layout=$2 zip=$3 home=$4 mail=$5

# One tile per section, as on Linux.
tiles=(3 62 68 110 156 44 197 245)

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
new_session realwindow-wine
need_tools xclip:xclip unzip:unzip import:imagemagick
# Wine's server and its helpers belong to the prefix; they go with the test.
trap 'WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true; end_session' EXIT

unzip -q "$zip" -d "$work/app"
exe=$(find "$work/app" -name ladevir.exe)
[ -n "$exe" ] || fail "no ladevir.exe in $zip"

calls="$work/calls"
mkdir -p "$work/cwd"
# A help file where the program is started: F1 names it by bare name.
printf 'not really a help file\n' >"$work/cwd/Help.chm"
fake_xdg_open "$work/bin" "$calls"
# Wine hands mail links to the desktop's mailer, xdg-email: the same recorder.
sed 's/xdg-open/xdg-email/g' "$work/bin/xdg-open" >"$work/bin/xdg-email"
chmod +x "$work/bin/xdg-email"
start_xvfb 1280x1024x24
export LADEVIR_WINE_DISPLAY=$DISPLAY

# Where things are, from the layout helper: the window built on the same
# platform, with the same fonts, and its places read off.
mkdir -p "$work/expected"
"$wine_run" "$layout" "$work/expected" "${tiles[@]}" >"$work/layout.crlf" 2>"$work/layout.log" ||
    fail "the layout helper failed: $(cat "$work/layout.log")"
tr -d '\r' <"$work/layout.crlf" >"$work/layout"
declare -A tab box tile_at section_of
missing=()
while read -r kind a b c d; do
    case $kind in
    window) client_w=$a client_h=$b ;;
    tab) tab[$a]="$b $c" ;;
    box) box[$a]="$b $c" ;;
    tile) tile_at[$b]="$c $d" section_of[$b]=$a ;;
    missing) missing+=("section $a (tile $b)") ;;
    esac
done <"$work/layout"
[ ${#missing[@]} -eq 0 ] || fail "no picture to click yet for: ${missing[*]}"


# Only what sits beside the program: no search path into the build.
start_app "$work/cwd" env WINEPATH= WINEDEBUG=fixme-all,+loaddll "$wine_run" "$exe"
wait_window window "the main window"
expect_title "$window" "Ладевир РФ 2006" "the main window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# With no window manager to draw frames, Wine's X window is the client area.
[ "${WIDTH}x$HEIGHT" = "${client_w}x$client_h" ] ||
    fail "the window is ${WIDTH}x$HEIGHT on X11 but its client area ${client_w}x$client_h: the layout would not fit"
win_x=$X win_y=$Y
echo "ok: main window at $win_x,$win_y, ${WIDTH}x$HEIGHT"

click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove $((win_x + x)) $((win_y + y)) click 1
}

click "${tab[1]}"
sleep 0.5

# Section $1's box, read the way a person copies it out; compared with file $2.
expect_box() {
    local section=$1 expected=$2 what=$3 got="$work/got"
    printf 'nothing copied' | xclip -selection clipboard -i
    click "${box[$section]}"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >"$got" || true
        [ "$(cat "$got")" != 'nothing copied' ] && break
        sleep 0.1
    done
    # Windows puts CR LF between the lines; a last line break may or may not come.
    [ "$(cat "$got")" = "$(cat "$expected")" ] ||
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
    if [ "$n" = 68 ] && [ -n "${LADEVIR_SCREENSHOT:-}" ]; then
        sleep 0.5
        import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$LADEVIR_SCREENSHOT"
        echo "ok: screenshot after tile 68: $LADEVIR_SCREENSHOT"
    fi
    expect_box "$section" "$work/expected/$n.txt" "tile $n"
    shown[$section]=$n
done

# 3. Going back through the pages, each box still holds its tile's lines.
for section in 8 7 6 5 4 3 2 1; do
    click "${tab[$section]}"
    expect_box "$section" "$work/expected/${shown[$section]:-prompt}.txt" "page switch"
done

# 4. F1, Home and Ins, pressed with the focus in a box, reach the shell.
# Wine's shell hands web addresses to the desktop's opener and mail links to
# its mailer (xdg-open and xdg-email, both ours, recording into one folder);
# the help file it opens with its own help viewer.
seen=0
expect_call() {
    local what=$1 expected=$2 file got
    for _ in $(seq 200); do
        [ "$(find "$calls" -name 'call.*' | wc -l)" -gt "$seen" ] && break
        sleep 0.1
    done
    file=$(find "$calls" -name 'call.*' | sort | sed -n "$((seen + 1))p")
    [ -n "$file" ] || fail "$what: neither xdg-open nor xdg-email was called within 20 s"
    seen=$((seen + 1))
    got=$(cat "$file")
    [ "$got" = "$(printf '1\n%s' "$expected")" ] ||
        fail "$what: expected one argument '$expected', got (count, then arguments): $got"
    echo "ok: $what -> '$expected'"
}
# The help viewer: a process of this prefix whose command line names the
# help file in the program's current directory.
expect_help() {
    local pid
    for _ in $(seq 200); do
        for pid in $(pgrep -f 'hh\.exe' || true); do
            if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qi 'Help\.chm'; then
                echo "ok: F1 -> $(tr '\0' ' ' <"/proc/$pid/cmdline")"
                kill "$pid" 2>/dev/null || true
                return 0
            fi
        done
        sleep 0.1
    done
    fail "F1: no help viewer started on Help.chm within 20 s"
}
click "${box[1]}"
xdotool key F1
expect_help
xdotool key Home
expect_call "Home" "$home"
xdotool key Insert
expect_call "Ins" "$mail"

# 5. F6 shows the about box; its OK button closes it.
xdotool key F6
wait_window about "the about box, after F6," "$window"
expect_title "$about" "О программе" "the box F6 opened"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$about")"
echo "ok: F6 -> about box at $X,$Y, ${WIDTH}x$HEIGHT"
# OK: 75 x 25 at 392,224 in the box's client area.
xdotool mousemove $((X + 429)) $((Y + 236)) click 1
wait_unmapped "$about" "the about box, after OK,"
echo "ok: OK -> about box closed"

click "${tab[1]}"
expect_box 1 "$work/expected/${shown[1]}.txt" "after the about box"

# 6. Esc ends the program with status 0.
xdotool key Escape
wait_exit "$app" 20 "the program, after Esc,"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after Esc$(app_said)"
echo "ok: Esc -> the program ended with status 0"

# 7. What it loaded beyond Wine's own DLLs came from the zip, and all the zip's DLLs were loaded.
app_dir=$(dirname "$exe")
loaded=$(sed -n 's/.*Loaded L"\(.*\)" at [0-9A-Fa-f]*: native$/\1/p' "$app_log" | tr 'A-Z\\' 'a-z/' | tr -s / | grep '\.dll$' | sort -u)
[ -n "$loaded" ] || fail "Wine logged no native DLL loaded: $(grep -m5 loaddll "$app_log")"
shipped=$(cd "$app_dir" && find . -iname '*.dll' | sed 's|^\./||' | tr 'A-Z' 'a-z' | sort)
from_zip=$(sed -n "s|^z:$(tr 'A-Z' 'a-z' <<<"$app_dir")/||p" <<<"$loaded" | sort)
others=$(grep -v "^z:$(tr 'A-Z' 'a-z' <<<"$app_dir")/" <<<"$loaded" || true)
[ -z "$others" ] || fail "native DLLs loaded from outside the program's folder: $others"
[ "$from_zip" = "$shipped" ] ||
    fail "the zip's DLLs and those loaded differ: $(diff <(echo "$shipped") <(echo "$from_zip") | grep '^[<>]')"
echo "ok: loaded every DLL of the zip ($(wc -l <<<"$shipped")) and no other but Wine's own"
