#!/usr/bin/env bash
# ladevir.exe under Wine, under a window manager (openbox on Xvfb), on
# screens of several sizes at several scales: asked for by the desktop's
# density (Wine's LogPixels) or by QT_SCALE_FACTOR (WINEQT_SCALE_FACTOR, as
# Wine hands no QT_ variable through). The window is drawn at the largest
# scale, up to the one asked for, at which it fits the screen, and lies on it
# whole.
#
#   screenfit_wine.sh WINE_RUN ZIP [SHOTS]
#
# LADEVIR_WINEPREFIX names a prefix of the test's own: its LogPixels changes.
# With SHOTS, a screenshot of each screen is left there.
set -euo pipefail

wine_run=$1 zip=$2 shots=${3:-}

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
need_tools unzip:unzip xwininfo:x11-utils import:imagemagick

unpacked=$(mktemp -d -t ladevir-screenfit-wine.XXXXXX)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
exe=$(find "$unpacked" -name ladevir.exe)
[ -n "$exe" ] || fail "no ladevir.exe in $zip"

# check SCREEN DPI FACTOR SCALE: on SCREEN (WIDTHxHEIGHT), with the desktop at
# DPI and QT_SCALE_FACTOR at FACTOR, the window is drawn at SCALE and lies on the screen.
check() {
    local screen=$1 dpi=$2 factor=$3 scale=$4 sw sh fx fy fw fh width deadline what
    what="at $dpi dpi and factor $factor on $screen"
    IFS=x read -r sw sh <<<"$screen"
    new_session screenfit-wine
    trap 'WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true; end_session; rm -rf "$unpacked"' EXIT
    start_xvfb "${screen}x24"
    export LADEVIR_WINE_DISPLAY=$DISPLAY
    start_openbox
    "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >"$work/reg.log" 2>&1 ||
        fail "could not set LogPixels: $(cat "$work/reg.log")"
    WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -w
    start_app "$work" env WINEPATH= WINEQT_SCALE_FACTOR="$factor" "$wine_run" "$exe"
    wait_window window "the main window $what"

    # The client area is 746 designed pixels wide at any scale.
    width=$(awk -v s="$scale" 'BEGIN {printf "%d", 746 * s + 0.5}')
    deadline=$((SECONDS + 30))
    while :; do
        read -r fx fy fw fh <<<"$(frame_of "$window")" || true
        if [ -n "${fh:-}" ] && [ "$(xwininfo -id "$window" | awk '/Width:/ {print $2}')" = "$width" ] &&
            [ "$fx" -ge 0 ] && [ "$fy" -ge -2 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ]; then
            break
        fi
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "$what: the window is $(xwininfo -id "$window" | awk '/Width:/ {print $2}') wide (not $width, scale $scale), its frame at ${fx:-?},${fy:-?} ${fw:-?}x${fh:-?}: not whole on the screen$(app_said)"
        sleep 0.2
    done
    echo "ok: $what the window is drawn at $scale, its frame at $fx,$fy ${fw}x$fh"
    [ -z "$shots" ] || import -window root "$shots/wine-screen-${screen}-dpi${dpi}-at-${factor}.png"
    WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true
    end_session
    trap 'rm -rf "$unpacked"' EXIT
}

#     screen     dpi  factor  scale
check 1920x1080  168  1       1.5
check 1366x768   120  1       1
check 1920x1080  96   1.75    1.5
check 1280x1024  96   1.5     1.5
