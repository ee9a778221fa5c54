#!/usr/bin/env bash
# ladevir.exe under Wine in a real X window (Xvfb, no window manager), run
# from its portable zip unpacked into a scratch folder, in that folder as a
# user who unzipped it would, and driven only from outside, as realwindow.sh
# drives the Linux program: clicks, keys, and each box's text read back
# through the clipboard, which Wine shares with X.
#
#   realwindow_wine.sh WINE_RUN LAYOUT.exe ZIP HOME_PAGE MAIL_LINK
#
# Also checks, from Wine's own log of the DLLs it loads, that the zip holds
# every DLL the program loads beyond Windows' own, and nothing it does not;
# and that the program wrote nothing but the PDF it was asked for: not into
# Wine's registry, its drive C: or the program's folder.
# With LADEVIR_SCREENSHOT set, saves there a picture of the window after a
# click on a tile, and beside it the trainer's first question, its verdict
# and the results (NAME-trainer-*.png), the print dialog and its save dialog
# (NAME-print-*.png).
set -euo pipefail

wine_run=$1 layout=$2 zip=$3 home=$4 mail=$5

# One tile per section, as on Linux.
tiles=(3 62 68 110 156 44 197 245)

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
new_session realwindow-wine
need_tools xclip:xclip unzip:unzip import:imagemagick pdfinfo:poppler-utils pdftotext:poppler-utils \
    pdffonts:poppler-utils pdfimages:poppler-utils
# Wine's server and its helpers belong to the prefix; they go with the test.
trap 'WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true; end_session' EXIT

unzip -q "$zip" -d "$work/app"
exe=$(find "$work/app" -name ladevir.exe)
[ -n "$exe" ] || fail "no ladevir.exe in $zip"

app_dir=$(dirname "$exe")
# F1 names the help by bare name: the zip's, beside the program.
[ -f "$app_dir/Help.chm" ] || fail "no Help.chm beside ladevir.exe in $zip"

calls="$work/calls"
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
read_layout "$work/layout"

# Qt's file dialog keeps a history in the registry, shared by all Qt
# programs: here another one's settings are there, the dialog's not yet.
"$wine_run" reg delete 'HKCU\Software\QtProject' /f >/dev/null 2>&1 || true
"$wine_run" reg add 'HKCU\Software\QtProject\Another' /v kept /d yes /f >"$work/reg.log" 2>&1 ||
    fail "could not add a key to the registry: $(cat "$work/reg.log")"
# The prefix as the program finds it: Wine's server saves the registry as it
# ends, so it is let end first.
WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -w
# A line per value, "[key] value": registry files to compare, their times left out.
reg_values() { awk '/^\[/ {key = $0; sub(/\] [0-9]+$/, "]", key); print key; next} /^(#|$)/ {next} {print key, $0}' "$1" | sort; }
for hive in user system; do
    reg_values "$LADEVIR_WINEPREFIX/$hive.reg" >"$work/$hive.values"
done
touch "$work/started"

# Only what sits beside the program: no search path into the build. Wine
# logs the DLLs it loads and the processes it starts.
screen_shot "$work/before.png"
start_app "$app_dir" env WINEPATH= WINEDEBUG=fixme-all,+loaddll,+process "$wine_run" "$exe"
wait_window window "the main window"
expect_title "$window" "Ладевир РФ 2006" "the main window"
# Shown, it is active: Wine activates a window as it shows it, before it paints.
wait_drawn "$window" "$work/before.png" "the main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# With no window manager to draw frames, Wine's X window is the client area.
[ "${WIDTH}x$HEIGHT" = "$layout_size" ] ||
    fail "the window is ${WIDTH}x$HEIGHT on X11 but its client area $layout_size: the layout would not fit"
win_x=$X win_y=$Y
echo "ok: main window at $win_x,$win_y, ${WIDTH}x$HEIGHT"

click "${tab[1]}"

# 1-3. The boxes at start, a tile of each section, and the page switches;
# Windows' line breaks in the boxes are CR LF.
box_loose_end=1
after_tile() {
    if [ "$1" = 68 ] && [ -n "${LADEVIR_SCREENSHOT:-}" ]; then
        # Its lines are in the box, selected by the copy: the tile clicked
        # again fills the box anew, unselected.
        window_shot "$window" "$work/selected.png"
        click "${tile_at[68]}"
        wait_changed "$window" "$work/selected.png" "a second click on tile 68"
        import -window root -crop "${WIDTH}x$HEIGHT+$win_x+$win_y" +repage "$LADEVIR_SCREENSHOT"
        echo "ok: screenshot after tile 68: $LADEVIR_SCREENSHOT"
    fi
}
check_boxes "${tiles[@]}"

# 4. F1, Home and Ins, pressed with the focus in a box, reach the shell.
# Wine's shell hands web addresses to the desktop's opener and mail links to
# its mailer (xdg-open and xdg-email, both ours, recording into one folder);
# the help file it opens with its own help viewer, which Wine's log shows
# started on the help file in the program's current directory, and whose
# window, once shown, is asked to close: it would keep the keyboard.
expect_help() {
    local file viewer help
    file="Z:$(tr / '\\' <<<"$app_dir/Help.chm")"
    # As Wine logs a command line: with its backslashes and quotes escaped.
    viewer=$(sed 's/[\\"]/\\&/g' <<<"\"C:\\windows\\hh.exe\" \"$file\"")
    wait_until 20 "F1: no help viewer started on Help.chm" grep -qF "cmdline L\"$viewer\"" "$app_log"
    wait_until 20 "F1: the help viewer showed no window" class_window help hh.exe
    echo "ok: F1 -> hh.exe $file, its window shown"
    "$wine_run" taskkill /im hh.exe >/dev/null 2>&1 || fail "the help viewer could not be asked to close"
    wait_unmapped "$help" "the help viewer, asked to close," 20
}
click "${box[1]}"
xdotool key F1
expect_help
click "${box[1]}"
xdotool key Home
expect_call "Home" "$home"
xdotool key Insert
expect_call "Ins" "$mail"

# 5. F6 shows the about box; its OK button closes it; the boxes are as they were.
about_ok_closes
click "${tab[1]}"
expect_box 1 "$work/expected/${shown[1]}.txt" "after the about box"

# 6. «Проверить себя…»: Ctrl+T, a round of 10 chosen and played by the
# keyboard alone (a digit for each answer, Enter on each verdict) to its
# results; Esc closes the trainer and nothing else. Wine keeps X's focus
# on the main window and passes the keys on itself, so what the trainer
# takes is read off its pixels: a page once painted, whole (two looks agree).
settled() { window_shot "$1" "$work/look.png" && sleep 0.1 && window_shot "$1" "$2" && same_pixels "$work/look.png" "$2"; }
new_page() { settled "$1" "$3" && ! same_pixels "$3" "$2"; }
# wait_page WINDOW BEFORE FILE WHAT: up to 20 s for WINDOW to show, whole, other than BEFORE; that goes in FILE.
wait_page() { wait_until 20 "$4 showed nothing new in the trainer" new_page "$1" "$2" "$3"; }
# Where a question has «Далее», not to be pressed until the answer.
next_corner() { convert "$1" -crop 110x40+550+610 +repage "$2"; }
# As a shot for LADEVIR_SCREENSHOT, beside it.
keep_shot() { [ -z "${LADEVIR_SCREENSHOT:-}" ] || cp "$1" "${LADEVIR_SCREENSHOT%.png}-$2.png"; }

screen_shot "$work/before-trainer.png"
xdotool key ctrl+t
wait_window trainer "the trainer, after Ctrl+T," "$window"
expect_title "$trainer" "Проверить себя" "the trainer"
wait_drawn "$trainer" "$work/before-trainer.png" "the trainer"
wait_until 20 "the trainer did not settle" settled "$trainer" "$work/page.png"
# From «Начать»: Shift+Tab to the kind of questions, again to how many (its
# last, «Все»), Left to 20 and to 10, each moving the focus frame; Enter
# on «Начать», the default button, asks the first question.
for k in shift+Tab shift+Tab Left Left Return; do
    mv "$work/page.png" "$work/before-key.png"
    xdotool key "$k"
    wait_page "$trainer" "$work/before-key.png" "$work/page.png" "$k on the trainer's first page"
done
next_corner "$work/page.png" "$work/next-off.png"
asked=0
while :; do
    asked=$((asked + 1))
    # A sign answered wrong is asked again until answered right: answers by
    # turns are right one time in four, 40 questions for 10 signs, and more
    # than 120 once in a million rounds.
    [ "$asked" -le 120 ] || fail "the round of 10 did not end within 120 questions"
    [ "$asked" -gt 1 ] || keep_shot "$work/page.png" trainer-question
    mv "$work/page.png" "$work/question.png"
    xdotool key $((asked % 4 + 1))
    wait_page "$trainer" "$work/question.png" "$work/verdict.png" "the answer to question $asked"
    [ "$asked" -gt 1 ] || keep_shot "$work/verdict.png" trainer-verdict
    # A verdict keeps its keys for 400 ms, counted from before it was seen.
    sleep 0.5
    xdotool key Return
    wait_page "$trainer" "$work/verdict.png" "$work/page.png" "Enter on verdict $asked"
    next_corner "$work/page.png" "$work/corner.png"
    same_pixels "$work/corner.png" "$work/next-off.png" || break
done
expect_title "$trainer" "Проверить себя" "the trainer on its results"
keep_shot "$work/page.png" trainer-result
echo "ok: the trainer: 10 chosen, $asked questions answered by digits, Enter on each verdict, the results"
xdotool key Escape
wait_unmapped "$trainer" "the trainer, after Esc,"
running "$app" || fail "Esc in the trainer ended the program$(app_said)"
echo "ok: Esc -> the trainer closed, the program runs"

# 7. «Сохранить в PDF…» as a user saves one, with the access keys that Wine
# can deliver (the display's Russian letters lie on spare keys, and Wine
# gives a key code only to the first 19 of them, а to с): Ctrl+P, sections 1
# and 2 ticked (Alt+Ж, Alt+И), Letter (Alt+А, Down), landscape (Alt+Л), then
# Alt+С; in Wine's save dialog a Cyrillic name in the scratch folder, Enter.
# The file, read on the Linux side, is what the Linux program writes for the
# same choice: 9 pages of the sections' texts, the pictures as outlines.
# wait_keyed KEY WHAT: KEY changed the print dialog (a choice, the focus frame).
wait_keyed() {
    window_shot "$dialog" "$work/before-key.png"
    xdotool key "$1"
    wait_changed "$dialog" "$work/before-key.png" "$2 in the print dialog"
}
screen_shot "$work/before-print.png"
xdotool key ctrl+p
wait_window dialog "the print dialog, after Ctrl+P," "$window"
expect_title "$dialog" "Печать" "the print dialog"
wait_drawn "$dialog" "$work/before-print.png" "the print dialog"
wait_keyed alt+Cyrillic_zhe "Alt+Ж (section 1)"
wait_keyed alt+Cyrillic_i "Alt+И (section 2)"
wait_keyed alt+Cyrillic_a "Alt+А (the paper)"
wait_keyed Down "Down (Letter)"
wait_keyed alt+Cyrillic_el "Alt+Л (landscape)"
wait_until 20 "the print dialog did not settle" settled "$dialog" "$work/print.png"
keep_shot "$work/print.png" print-dialog
screen_shot "$work/before-save.png"
xdotool key alt+Cyrillic_es
wait_window save "the save dialog, after Alt+С," "$window" "$dialog"
expect_title "$save" "Сохранить в PDF" "the save dialog"
wait_drawn "$save" "$work/before-save.png" "the save dialog"
mkdir "$work/out"
pdf=$work/out/знаки.pdf
# The name over the one suggested, in the focused name field; xdotool reads
# what it types through the locale.
xdotool key ctrl+a
LC_ALL=C.UTF-8 xdotool type --delay 20 "Z:$(tr / '\\' <<<"$pdf")"
wait_until 20 "the save dialog did not settle" settled "$save" "$work/save.png"
keep_shot "$work/save.png" print-save
xdotool key Return
# The file is written aside and renamed into place whole.
wait_until 60 "no $pdf was written$(app_said)" test -s "$pdf"
wait_unmapped "$save" "the save dialog" 20
info=$(pdfinfo -enc UTF-8 "$pdf")
field() { sed -n "s/^$1: *//p" <<<"$info"; }
[ "$(field Pages)" = 9 ] || fail "the PDF has $(field Pages) pages, not 9 as on Linux"
[ "$(field 'Page size')" = "792 x 612 pts (letter)" ] || fail "the PDF's pages are $(field 'Page size'), not Letter across"
[ "$(field Title)" = "Дорожные знаки — выбранные разделы" ] || fail "the PDF is titled '$(field Title)'"
[ "$(field Creator)" = "Ладевир РФ 2006" ] || fail "the PDF's creator is '$(field Creator)'"
# Each figure's number, name and lines, in catalogue order, white space
# aside: lines break where the page needs. Read in the order painted.
spaced() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
pdftotext -enc UTF-8 -raw "$pdf" - | spaced >"$work/pdf.txt"
cat "$work/expected/section1.txt" "$work/expected/section2.txt" >"$work/printed.txt"
missing=$(awk 'NR == FNR {text = $0; next} {
        gsub(/[[:space:]]+/, " "); sub(/^ /, ""); sub(/ $/, "")
        at = index(text, $0); if (!at) {print; exit}
        text = substr(text, at + length($0))
    }' "$work/pdf.txt" "$work/printed.txt")
[ -z "$missing" ] || fail "the PDF does not say, where it should, '$missing'"
# Text as text: every font embedded, with its map back to Unicode.
fonts=$(pdffonts "$pdf" | tail -n +3)
[ -n "$fonts" ] || fail "the PDF has no fonts"
[ -z "$(awk '$(NF - 4) != "yes" || $(NF - 2) != "yes"' <<<"$fonts")" ] ||
    fail "a font of the PDF is not embedded or has no Unicode map: $fonts"
[ -z "$(pdfimages -list "$pdf" | tail -n +3)" ] || fail "the PDF holds pictures as images: $(pdfimages -list "$pdf")"
echo "ok: Alt+С saved $(field Pages) Letter pages of sections 1 and 2 as $pdf, their $(wc -l <"$work/printed.txt") texts" \
    "in order, in $(awk '{print $1}' <<<"$fonts" | sort -u | tr '\n' ' ')no images"
xdotool key Escape
wait_unmapped "$dialog" "the print dialog, after Esc,"
running "$app" || fail "Esc in the print dialog ended the program$(app_said)"
echo "ok: Esc -> the print dialog closed, the program runs"

# 8. Esc ends the program with status 0.
esc_ends 20

# 9. What it loaded beyond Wine's own DLLs came from the zip, and all the zip's DLLs were loaded
# but printing's, which nothing here asked for: a PDF needs none of it.
loaded=$(sed -n 's/.*Loaded L"\(.*\)" at [0-9A-Fa-f]*: native$/\1/p' "$app_log" | tr 'A-Z\\' 'a-z/' | tr -s / | grep '\.dll$' | sort -u)
[ -n "$loaded" ] || fail "Wine logged no native DLL loaded: $(grep -m5 loaddll "$app_log")"
printing='^(ladevir-print|qt6printsupport)\.dll$'
shipped=$(cd "$app_dir" && find . -iname '*.dll' | sed 's|^\./||' | tr 'A-Z' 'a-z' | grep -Ev "$printing" | sort)
from_zip=$(sed -n "s|^z:$(tr 'A-Z' 'a-z' <<<"$app_dir")/||p" <<<"$loaded" | sort)
others=$(grep -v "^z:$(tr 'A-Z' 'a-z' <<<"$app_dir")/" <<<"$loaded" || true)
[ -z "$others" ] || fail "native DLLs loaded from outside the program's folder: $others"
! grep -Eq "$printing" <<<"$from_zip" || fail "printing was loaded before any print: $(grep -E "$printing" <<<"$from_zip")"
[ "$from_zip" = "$shipped" ] ||
    fail "the zip's DLLs and those loaded differ: $(diff <(echo "$shipped") <(echo "$from_zip") | grep '^[<>]')"
echo "ok: loaded every DLL of the zip ($(wc -l <<<"$shipped")) but printing's, and no other but Wine's own"

# 10. It wrote the PDF and nothing else: the scratch folder holds it alone,
# nothing is new on drive C: or beside the program, nor in the registry: in
# the user's hive nothing changed but Wine's own font cache, which every Wine
# program refreshes as it starts, in the machine's nothing under Software
# (Wine describes its display under System anew as its server starts).
[ "$(ls -A "$work/out")" = знаки.pdf ] || fail "the PDF's folder holds more than the PDF: $(ls -A "$work/out")"
written=$(find "$LADEVIR_WINEPREFIX/drive_c" "$app_dir" -newer "$work/started" ! -type d)
[ -z "$written" ] || fail "the program wrote files besides the PDF: $written"
WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -w
changed_keys() {
    diff <(reg_values "$LADEVIR_WINEPREFIX/$1.reg") "$work/$1.values" | sed -n 's/^[<>] \(\[[^]]*\]\).*/\1/p' | sort -u
}
changed=$(changed_keys user | grep -vFx '[Software\\Wine\\Fonts]' || true)
[ -z "$changed" ] || fail "the registry's user hive changed under: $changed"
changed=$(changed_keys system | grep -F '[Software\\' || true)
[ -z "$changed" ] || fail "the registry's machine hive changed under: $changed"
echo "ok: nothing written but the PDF, in the registry nothing but Wine's own"
