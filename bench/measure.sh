# The measuring half of ./dev bench, which installs what the benchmarks need
# and builds them in Release first: runs them all and prints one table, every
# figure beside its baseline, measured in the same run, with the ratio and the
# target it is held to.
#   bash bench/measure.sh BUILD-DIR
# Raw results stay in BUILD-DIR/results/.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:?usage: bash bench/measure.sh BUILD-DIR}
OUT=$BUILD/results
RUNS=${RUNS:-10}     # process runs per program per round
ROUNDS=${ROUNDS:-5}  # rounds, interleaved so that a change of load hits every program alike
SAMPLES=${SAMPLES:-9} # repeated runs of the memory and page programs

# Environments: "offscreen" draws into memory only; "xvfb" goes through a real X server.
in_env() {
    local env=$1
    shift
    if [ "$env" = offscreen ]; then
        env QT_QPA_PLATFORM="offscreen:configfile=$OUT/screen.json" "$@"
    else
        env QT_QPA_PLATFORM=xcb DISPLAY="$XVFB_DISPLAY" "$@"
    fi
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --- the measurements ---------------------------------------------------------

measure_decode() {
    # Repetitions interleaved at random, so that a change of load hits every benchmark alike.
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_decode" --benchmark_repetitions=15 \
        --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$OUT/decode.json" 2>"$OUT/decode.log"
}

measure_search() {
    "$BUILD/bench/bench_search" --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$OUT/search.json" 2>"$OUT/search.log"
}

# The whole catalogue as PDF: a few runs, each some seconds long.
measure_print() {
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_print" --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_min_time=0.01 \
        --benchmark_report_aggregates_only=true --benchmark_format=json >"$OUT/print.json" 2>"$OUT/print.log"
}

# Whole processes, from exec to exit, timed by hyperfine.
measure_startup() {
    local env=$1 round
    : >"$OUT/startup-$env.txt"
    for round in $(seq "$ROUNDS"); do
        in_env "$env" hyperfine -N --warmup 3 --runs "$RUNS" --style none \
            -n floor "$BUILD/bench/bench_floor" \
            -n window "$BUILD/bench/bench_window" \
            -n startup "$BUILD/bench/bench_startup" \
            -n startup-without-about-box "$BUILD/bench/bench_startup --without-about-box" \
            -n startup-scale1 "env QT_SCALE_FACTOR=1 $BUILD/bench/bench_startup" \
            -n startup-scale2 "env QT_SCALE_FACTOR=2 $BUILD/bench/bench_startup" \
            --export-json "$OUT/startup-$env-$round.json" >/dev/null 2>&1
        jq -r '.results[] | .command as $c | .times[] | "\($c) \(.)"' \
            "$OUT/startup-$env-$round.json" >>"$OUT/startup-$env.txt"
    done
}

# sample_programs ENV FLAG FILE PROGRAM: SAMPLES runs of the floor, the bare
# window and the start-up with FLAG, each one's output through the awk PROGRAM
# (which knows the program's name as p) into FILE.
sample_programs() {
    local env=$1 flag=$2 file=$3 keep=$4 p _
    : >"$file"
    for _ in $(seq "$SAMPLES"); do
        for p in floor window startup; do
            in_env "$env" "$BUILD/bench/bench_$p" "$flag" 2>/dev/null | awk -v p="$p" "$keep" >>"$file"
        done
    done
}

measure_memory() {
    sample_programs "$1" --memory "$OUT/memory-$1.txt" '$1 == "memory" { print p, $2, $4, $5 }'
}

# Where a start-up's time goes: each program's own phases, from main() on.
measure_phases() {
    sample_programs "$1" --phases "$OUT/phases-$1.txt" '$1 == "phase" { print p, $2, $3 / 1e9 }'
}

# Every page shown once, then again: from a start on page 1 (pages 2-8 fresh)
# and from a start on page 8 (page 1 fresh).
measure_pages() {
    local env=$1 start _
    : >"$OUT/pages-$env.txt"
    for _ in $(seq "$SAMPLES"); do
        for start in 1 8; do
            in_env "$env" "$BUILD/bench/bench_startup" --pages "$start" 2>/dev/null |
                sed "s/^/$start /" >>"$OUT/pages-$env.txt"
        done
    done
}

# Opening a window from its command to its first painted frame: the
# trainer to its first question, the large view, and the about box, in turn.
measure_open() {
    local env=$1 what _
    : >"$OUT/open-$env.txt"
    for _ in $(seq "$SAMPLES"); do
        for what in about trainer large; do
            in_env "$env" "$BUILD/bench/bench_startup" --open "$what" 2>/dev/null |
                awk '$1 == "open" { print $2, $3 / 1e9 }' >>"$OUT/open-$env.txt"
        done
    done
}

# --- the table ----------------------------------------------------------------

ROWS=()
row() { ROWS+=("$(printf '| %s | %s | %s | %s | %s | %s |' "$@")"); }

# ratio A B, to two places
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "–"; else printf "%.2f ×\n", a / b }'; }
# verdict VALUE OP LIMIT: "met" or "missed"
verdict() { awk -v v="$1" -v op="$2" -v l="$3" 'BEGIN { if (v == "") { print "–"; exit } ok = (op == "<=") ? v <= l : v < l; print ok ? "met" : "**missed**" }'; }
ms() { awk -v s="$1" 'BEGIN { if (s == "") print "–"; else printf "%.1f ms\n", s * 1000 }'; }
mb() { awk -v k="$1" 'BEGIN { if (k == "") print "–"; else printf "%.1f MB\n", k / 1024 }'; }
kb() { awk -v k="$1" 'BEGIN { if (k == "") print "–"; else printf "%.0f kB\n", k }'; }
us() { awk -v u="$1" 'BEGIN { if (u == "") print "–"; else printf "%.0f µs\n", u }'; }

# The median time of one benchmark of RESULTS.json, in microseconds; empty if it was skipped.
#   median_us RESULTS NAME
median_us() {
    jq -r --arg n "$2" '.benchmarks[] | select(.run_name == $n and .aggregate_name == "median") | .real_time' \
        "$OUT/$1.json"
}
decode_us() { median_us decode "$1"; }

table_print() {
    local table cards text pages bytes
    table=$(median_us print CatalogueTablePdf)
    cards=$(median_us print CatalogueCardsPdf)
    text=$(median_us print CatalogueTableTextAlone)
    counter() {
        jq -r --arg n "$1" --arg c "$2" \
            '[.benchmarks[] | select(.run_name == $n and .aggregate_name == "median")][0][$c] // empty' "$OUT/print.json"
    }
    pages=$(counter CatalogueTablePdf pages)
    bytes=$(counter CatalogueTablePdf pdf_bytes)
    row "the whole catalogue as PDF, table on A4 (${pages%.*} pages, $(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1048576 }'))" \
        "$(ms "$(awk -v u="$table" 'BEGIN { if (u != "") print u / 1e6 }')")" "the same table, its pictures left out" \
        "$(ms "$(awk -v u="$text" 'BEGIN { if (u != "") print u / 1e6 }')")" "$(ratio "$table" "$text")" "–"
    pages=$(counter CatalogueCardsPdf pages)
    bytes=$(counter CatalogueCardsPdf pdf_bytes)
    row "the whole catalogue as PDF, cards on A4 (${pages%.*} pages, $(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1048576 }'))" \
        "$(ms "$(awk -v u="$cards" 'BEGIN { if (u != "") print u / 1e6 }')")" "the table, its pictures left out" \
        "$(ms "$(awk -v u="$text" 'BEGIN { if (u != "") print u / 1e6 }')")" "$(ratio "$cards" "$text")" "–"
}

table_decode() {
    local pictures headers headers_raw tile raw bgrx bgrx_off qt reader memos null
    pictures=$(jq -r '.context["sign pictures"]' "$OUT/decode.json")
    headers=$(decode_us ReadHeaders)
    headers_raw=$(decode_us ReadHeadersRaw)
    tile=$(decode_us DecodeTile)
    raw=$(decode_us DecodeRawRgb)
    bgrx=$(decode_us DecodeRawBgrx/0)
    bgrx_off=$(decode_us DecodeRawBgrx/4)
    qt=$(decode_us DecodeQImageFromData)
    reader=$(decode_us DecodeQImageReader)
    memos=$(decode_us ShowSignMemos)
    null=$(decode_us SignTextAlone)
    DECODE_RAW_US=$raw
    row "headers of the $pictures pictures, readJpegHeader" "$(us "$headers")" \
        "bare libjpeg-turbo jpeg_read_header" "$(us "$headers_raw")" "$(ratio "$headers" "$headers_raw")" "–"
    local r
    r=$(awk -v a="$tile" -v b="$raw" 'BEGIN { if (a != "" && b != "") print a / b }')
    row "decode the $pictures pictures, tile path (decodeJpeg into the tiles' 24-bit bitmaps)" "$(us "$tile")" \
        "bare libjpeg-turbo into packed RGB (JCS_RGB)" "$(us "$raw")" "$(ratio "$tile" "$raw")" \
        "≤ 1.2 ×: $(verdict "$r" "<=" 1.2)"
    row "  where it goes: bare libjpeg-turbo into BGRX, rows on 16-byte boundaries (a plain QImage's)" \
        "$(us "$bgrx")" "bare libjpeg-turbo into packed RGB" "$(us "$raw")" "$(ratio "$bgrx" "$raw")" "–"
    row "  where it goes: bare libjpeg-turbo into BGRX, rows 4 bytes off those boundaries (as newBitmap lays them)" \
        "$(us "$bgrx_off")" "bare libjpeg-turbo into packed RGB" "$(us "$raw")" "$(ratio "$bgrx_off" "$raw")" "–"
    r=$(awk -v a="$tile" -v b="$qt" 'BEGIN { if (a != "" && b != "") print a / b }')
    row "decode the $pictures pictures, tile path" "$(us "$tile")" \
        "Qt's reader, QImage::fromData" "$(us "$qt")" "$(ratio "$tile" "$qt")" "< 1 ×: $(verdict "$r" "<" 1)"
    r=$(awk -v a="$tile" -v b="$reader" 'BEGIN { if (a != "" && b != "") print a / b }')
    row "decode the $pictures pictures, tile path" "$(us "$tile")" \
        "Qt's reader, QImageReader on a QBuffer" "$(us "$reader")" "$(ratio "$tile" "$reader")" \
        "< 1 ×: $(verdict "$r" "<" 1)"
    row "show sign for all 250 tiles, into the memos" "$(us "$memos")" \
        "the lines alone, made and dropped (catalogue::signText)" "$(us "$null")" "$(ratio "$memos" "$null")" "–"
    local tile2x raw2x
    tile2x=$(decode_us DecodeTile2x)
    raw2x=$(decode_us DecodeRawRgb2x)
    row "decode the $pictures pictures at 2x (high-density screens), tile path" "$(us "$tile2x")" \
        "bare libjpeg-turbo into packed RGB, the same 2x pictures" "$(us "$raw2x")" "$(ratio "$tile2x" "$raw2x")" "–"
    row "decode the $pictures pictures at 2x, tile path" "$(us "$tile2x")" \
        "the tile path at 1x" "$(us "$tile")" "$(ratio "$tile2x" "$tile")" "–"
}

# One key in the find dialog's line with 10,000 characters in it, against one with a word.
table_search() {
    local short name what t found
    short=$(median_us search FindShortWord)
    for name in FindPasteOfEveryLine FindPasteOfOneSign FindPasteOfOneWord; do
        case $name in
        FindPasteOfEveryLine) what="every description line in turn" ;;
        FindPasteOfOneSign) what="one sign's description over and over" ;;
        FindPasteOfOneWord) what="«движение» over and over" ;;
        esac
        t=$(median_us search "$name")
        found=$(jq -r --arg n "$name" \
            '[.benchmarks[] | select(.run_name == $n and .aggregate_name == "median")][0].found // "–"' \
            "$OUT/search.json")
        row "find signs, a 10,000-character query: $what ($found found)" "$(us "$t")" \
            "a word, «обгон»" "$(us "$short")" "$(ratio "$t" "$short")" "–"
    done
    row "  the first search of a run, which folds the catalogue" \
        "$(us "$(jq -r '.context["first search, us"]' "$OUT/search.json")")" "–" "–" "–" "–"
}

table_startup() {
    local env=$1 limit=$2 f w s
    f=$(awk '$1 == "floor" { print $2 }' "$OUT/startup-$env.txt" | median)
    w=$(awk '$1 == "window" { print $2 }' "$OUT/startup-$env.txt" | median)
    s=$(awk '$1 == "startup" { print $2 }' "$OUT/startup-$env.txt" | median)
    local r
    r=$(awk -v a="$s" -v b="$f" 'BEGIN { if (a != "" && b != "") print a / b }')
    row "start-up to first frame, $env (main window and about box)" "$(ms "$s")" \
        "floor: empty QApplication, out of its loop at once" "$(ms "$f")" "$(ratio "$s" "$f")" "–"
    row "bare window with a menu bar to first frame, $env" "$(ms "$w")" "floor" "$(ms "$f")" "$(ratio "$w" "$f")" "–"
    r=$(awk -v a="$s" -v b="$w" 'BEGIN { if (a != "" && b != "") print a / b }')
    row "start-up to first frame, $env" "$(ms "$s")" "bare window" "$(ms "$w")" "$(ratio "$s" "$w")" \
        "≤ $limit ×: $(verdict "$r" "<=" "$limit")"
    local n
    n=$(awk '$1 == "startup-without-about-box" { print $2 }' "$OUT/startup-$env.txt" | median)
    row "  where it goes: start-up without building the about box, $env" "$(ms "$n")" "floor" "$(ms "$f")" \
        "$(ratio "$n" "$f")" "–"
    # Both through env(1), so that its exec weighs on either side alike.
    local s1 s2
    s1=$(awk '$1 == "startup-scale1" { print $2 }' "$OUT/startup-$env.txt" | median)
    s2=$(awk '$1 == "startup-scale2" { print $2 }' "$OUT/startup-$env.txt" | median)
    row "start-up to first frame at scale 2 (QT_SCALE_FACTOR=2), $env" "$(ms "$s2")" "the same at scale 1" \
        "$(ms "$s1")" "$(ratio "$s2" "$s1")" "–"
}

table_phases() {
    local env=$1 phase what base s b limit target
    for phase in application main-window about-box first-frame teardown; do
        limit=""
        case $phase in
        application) what="QApplication up"; base=floor ;;
        main-window) what="main window built (TForm1)"; base=window limit=1.3 ;;
        about-box) what="about box built (TForm2), hidden"; base="" ;;
        first-frame) what="show to first frame"; base=window ;;
        teardown) what="windows and application destroyed"; base=window ;;
        esac
        s=$(awk -v ph="$phase" '$1 == "startup" && $2 == ph { print $3 }' "$OUT/phases-$env.txt" | median)
        if [ -n "$base" ]; then
            b=$(awk -v p="$base" -v ph="$phase" '$1 == p && $2 == ph { print $3 }' "$OUT/phases-$env.txt" | median)
            target="–"
            [ -z "$limit" ] || target="≤ $limit ×: $(verdict "$(awk -v a="$s" -v b="$b" 'BEGIN { if (a != "" && b != "") print a / b }')" "<=" "$limit")"
            row "start-up phase, $env: $what" "$(ms "$s")" "the same in the $base program" "$(ms "$b")" \
                "$(ratio "$s" "$b")" "$target"
        else
            row "start-up phase, $env: $what" "$(ms "$s")" "–" "–" "–" "–"
        fi
    done
}

# difference A B in kB, as "+x.x MB"
plus_mb() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print "–"; else printf "%+.1f MB\n", (a - b) / 1024 }'; }

table_memory() {
    local env=$1 f w s all
    f=$(awk '$1 == "floor" { print $2 }' "$OUT/memory-$env.txt" | median)
    w=$(awk '$1 == "window" { print $2 }' "$OUT/memory-$env.txt" | median)
    s=$(awk '$1 == "startup" { print $2 }' "$OUT/memory-$env.txt" | median)
    all=$(awk '$2 == "memory" { print $3 }' "$OUT/pages-$env.txt" | median)
    local d
    row "peak memory (VmHWM) at first frame, $env" "$(mb "$s")" "floor" "$(mb "$f")" "$(plus_mb "$s" "$f")" "–"
    row "peak memory of the bare window at first frame, $env" "$(mb "$w")" "floor" "$(mb "$f")" \
        "$(plus_mb "$w" "$f")" "–"
    d=$(awk -v a="$s" -v b="$w" 'BEGIN { if (a != "" && b != "") print (a - b) / 1024 }')
    row "peak memory at first frame, $env" "$(mb "$s")" "bare window" "$(mb "$w")" "$(plus_mb "$s" "$w")" \
        "≤ +2 MB: $(verdict "$d" "<=" 2)"
    row "peak memory after every page has been shown, $env" "$(mb "$all")" "floor" "$(mb "$f")" \
        "$(plus_mb "$all" "$f")" "–"
    d=$(awk -v a="$all" -v b="$w" 'BEGIN { if (a != "" && b != "") print (a - b) / 1024 }')
    row "peak memory after every page has been shown, $env" "$(mb "$all")" "bare window" "$(mb "$w")" \
        "$(plus_mb "$all" "$w")" "≤ +5 MB: $(verdict "$d" "<=" 5)"
    memory_split "$env" "own memory (heap, stacks, bitmaps, the window's pixels)" 3
    memory_split "$env" "pages of mapped files (code, fonts, the program's pictures), shared with other processes" 4
}

# memory_split ENV WHAT COLUMN: the resident memory of one kind, at the
# first frame and after every page. The peak is at the frame measured, so
# what is resident then is what the peak is made of.
memory_split() {
    local env=$1 what=$2 col=$3 first all window
    first=$(awk -v c="$col" '$1 == "startup" { print $c }' "$OUT/memory-$env.txt" | median)
    window=$(awk -v c="$col" '$1 == "window" { print $c }' "$OUT/memory-$env.txt" | median)
    all=$(awk -v c="$((col + 2))" '$2 == "memory" { print $c }' "$OUT/pages-$env.txt" | median)
    row "  where it goes: $what, at first frame, $env" "$(mb "$first")" "bare window" "$(mb "$window")" \
        "$(plus_mb "$first" "$window")" "–"
    row "  where it goes: $what, after every page, $env" "$(mb "$all")" "bare window" "$(mb "$window")" \
        "$(plus_mb "$all" "$window")" "–"
}

table_pages() {
    local env=$1 p name first again slowest="" slowest_ms=0 sum=0 tiles
    for p in 1 2 3 4 5 6 7 8; do
        name=$(awk -v p="$p" '$2 == "name" && $3 == p { $1 = $2 = $3 = ""; sub(/^ +/, ""); print; exit }' \
            "$OUT/pages-$env.txt")
        first=$(awk -v p="$p" '$2 == "first" && $3 == p { print $4 / 1e9 }' "$OUT/pages-$env.txt" | median)
        again=$(awk -v p="$p" '$2 == "again" && $3 == p { print $4 / 1e9 }' "$OUT/pages-$env.txt" | median)
        tiles=$(awk -v p="$p" '$2 == "first" && $3 == p { print $5; exit }' "$OUT/pages-$env.txt")
        PAGE_ROWS+=("$p|$name|$first|$again|$tiles")
        sum=$(awk -v a="$sum" -v b="${first:-0}" 'BEGIN { print a + b }')
        if awk -v a="${first:-0}" -v b="$slowest_ms" 'BEGIN { exit !(a > b) }'; then
            slowest=$p
            slowest_ms=$first
        fi
    done
    local entry
    for entry in "${PAGE_ROWS[@]}"; do
        IFS='|' read -r p name first again tiles <<<"$entry"
        local mark=""
        [ "$p" = "$slowest" ] && mark=" — **the slowest**"
        row "first show of page $p «$name», $env: decode and paint (tiles decoded $tiles)$mark" "$(ms "$first")" \
            "the same page shown again" "$(ms "$again")" "$(ratio "$first" "$again")" "–"
    done
    PAGE_ROWS=()
    row "first show of all eight pages, $env (sum)" "$(ms "$sum")" \
        "bare libjpeg-turbo decode of all the pictures" "$(ms "$(awk -v u="$DECODE_RAW_US" 'BEGIN { if (u != "") print u / 1e6 }')")" \
        "$(ratio "$sum" "$(awk -v u="$DECODE_RAW_US" 'BEGIN { if (u != "") print u / 1e6 }')")" "–"
    local most tiles_all decoded_all
    most=$(awk '$2 == "decodes" { print $5 }' "$OUT/pages-$env.txt" | sort -g | tail -1)
    tiles_all=$(awk '$2 == "decodes" { print $3; exit }' "$OUT/pages-$env.txt")
    decoded_all=$(awk '$2 == "decodes" { print $4 }' "$OUT/pages-$env.txt" | sort -g | head -1)
    local bitmaps compressed
    bitmaps=$(awk '$2 == "bitmaps" { print $3; exit }' "$OUT/pages-$env.txt")
    compressed=$(jq -r '[.benchmarks[] | select(.run_name == "DecodeTile")][0].jpeg_bytes // empty' "$OUT/decode.json")
    bitmaps=$(awk -v b="$bitmaps" 'BEGIN { if (b != "") print b / 1024 }')
    compressed=$(awk -v b="$compressed" 'BEGIN { if (b != "") print b / 1024 }')
    row "decoded bitmaps held after every page has been shown, $env" "$(kb "$bitmaps")" \
        "the compressed pictures, held from start-up" "$(kb "$compressed")" "$(ratio "$bitmaps" "$compressed")" "–"
    local at_start
    at_start=$(awk '$2 == "start" && $3 == 1 { print $4; exit }' "$OUT/pages-$env.txt")
    row "pictures of page 1 decoded by the first frame, $env" "${at_start:-–}" "–" "–" "–" "–"
    row "most decodes of any one picture, every page shown twice, $env" "${most:-–}" \
        "pictures decoded / tiles with a picture" "$decoded_all / $tiles_all" "–" \
        "≤ 1: $(verdict "$most" "<=" 1)"
}

table_open() {
    local env=$1 about trainer large
    about=$(awk '$1 == "about" { print $2 }' "$OUT/open-$env.txt" | median)
    trainer=$(awk '$1 == "trainer" { print $2 }' "$OUT/open-$env.txt" | median)
    large=$(awk '$1 == "large" { print $2 }' "$OUT/open-$env.txt" | median)
    row "opening the large view (a double-click) to its first frame, $env" "$(ms "$large")" \
        "opening the about box (F6) to its first frame" "$(ms "$about")" "$(ratio "$large" "$about")" "–"
    row "opening the trainer (Ctrl+T, «Начать») to its first painted question, $env" "$(ms "$trainer")" \
        "opening the about box (F6) to its first frame" "$(ms "$about")" "$(ratio "$trainer" "$about")" \
        "< 2 ×: $(verdict "$(awk -v a="$trainer" -v b="$about" 'BEGIN { if (a != "" && b > 0) print a / b }')" "<" 2)"
}

PAGE_ROWS=()
mkdir -p "$OUT"
# Screens with room for the window at scale 2, offscreen and under Xvfb: on
# a smaller one it would be drawn at the largest scale that fits, and the
# scale-2 rows would measure that.
printf '{"screens": [{"name": "bench", "width": 2560, "height": 2048}]}\n' >"$OUT/screen.json"
# The X display is the tests' own private Xvfb, which goes when this ends.
source "$ROOT/tests/xsession.sh"
new_session bench
start_xvfb 2560x2048x24
XVFB_DISPLAY=$DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

# A program just linked sits in the page cache as the linker wrote it, and
# its first starts map its pages in other pieces than later ones do. Read
# afresh from disk, as after a reboot, and started once, the programs'
# resident sizes are then the same from run to run.
for p in floor window startup decode; do
    sync "$BUILD/bench/bench_$p"
    dd if="$BUILD/bench/bench_$p" iflag=nocache count=0 status=none
done
for p in floor window startup; do
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_$p" >/dev/null 2>&1
done

echo "decoding ..." >&2
measure_decode
echo "finding ..." >&2
measure_search
echo "the catalogue as PDF ..." >&2
measure_print
for env in offscreen xvfb; do
    echo "start-up, $env ..." >&2
    measure_startup "$env"
    echo "phases and memory, $env ..." >&2
    measure_phases "$env"
    measure_memory "$env"
    echo "pages, $env ..." >&2
    measure_pages "$env"
    echo "opening the trainer, $env ..." >&2
    measure_open "$env"
done

row "figure" "measured" "baseline" "baseline measured" "ratio" "target"
row "---" "---:" "---" "---:" "---:" "---"
table_decode
table_search
table_print
table_startup offscreen 1.3
table_phases offscreen
table_startup xvfb 1.1
table_phases xvfb
table_memory offscreen
table_memory xvfb
table_pages offscreen
table_pages xvfb
table_open offscreen
table_open xvfb
printf '%s\n' "${ROWS[@]}"
echo
echo "Medians. Processes: $((RUNS * ROUNDS)) runs each per environment; memory and pages: $SAMPLES runs each;" \
    "decoding and finding: 15 repetitions. $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
