#!/usr/bin/env bash
# The main window on screens of several sizes at several scales, under a
# real window manager (openbox on Xvfb): drawn at the largest scale, up to
# the one asked for, at which it fits the screen whole; its frame's corner at
# the designed 269,-1 (scaled) wherever the window fits there, else moved just
# enough to lie on the screen.
#
#   screenfit.sh PROGRAM [SHOTS]
#
# With SHOTS, a screenshot of each screen is left there. A missing tool fails
# the test: it never skips.
set -euo pipefail

program=$1 shots=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/../xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
need_tools Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils import:imagemagick setpriv:util-linux

# client_width WINDOW: the width of the program's own window.
client_width() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }

# round X: X rounded half away from zero, as Qt rounds a scaled place.
round() { awk -v x="$1" 'BEGIN {printf "%d", (x < 0 ? x - 0.5 : x + 0.5)}'; }

# check SCREEN ASKED SCALE PLACE: the window on a SCREEN (WIDTHxHEIGHT) at
# QT_SCALE_FACTOR ASKED ends at SCALE, its frame PLACE: "designed" or "moved".
check() {
    local screen=$1 asked=$2 scale=$3 place=$4 sw sh fx fy fw fh dx dy deadline what
    what="at $asked on $screen"
    IFS=x read -r sw sh <<<"$screen"
    new_session screenfit
    start_xvfb "${screen}x24"
    start_openbox
    QT_SCALE_FACTOR=$asked start_app "$work" "$program"
    wait_window window "the main window $what"

    # The client area is 746 designed pixels wide at any scale.
    local width
    width=$(round "$(awk -v s="$scale" 'BEGIN {print 746 * s}')")
    dx=$(round "$(awk -v s="$scale" 'BEGIN {print 269 * s}')")
    dy=$(round "$(awk -v s="$scale" 'BEGIN {print -1 * s}')")

    # Once framed and settled, the whole frame lies on the screen but for
    # the designed row above it.
    deadline=$((SECONDS + 20))
    while :; do
        read -r fx fy fw fh <<<"$(frame_of "$window")" || true
        if [ -n "${fh:-}" ] && [ "$(client_width "$window")" = "$width" ] &&
            [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] && [ "$fx" -ge 0 ] && [ "$fy" -ge "$dy" ]; then
            break
        fi
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "$what: the window is $(client_width "$window") wide (not $width, scale $scale), its frame at ${fx:-?},${fy:-?} ${fw:-?}x${fh:-?}: not whole on the screen$(app_said)"
        sleep 0.1
    done
    case $place in
    designed)
        [ "$fx,$fy" = "$dx,$dy" ] || fail "$what: the frame is at $fx,$fy, not at its designed $dx,$dy"
        ;;
    moved)
        # Left just enough: its right edge on the screen's and its top as
        # designed, each give or take the pixel a fractional scale rounds.
        [ $((sw - fx - fw)) -le 1 ] && [ $((fy - dy)) -le 1 ] ||
            fail "$what: the frame is at $fx,$fy ${fw}x$fh, not moved just onto the screen (${sw} wide) from $dx,$dy"
        ;;
    esac
    echo "ok: $what the window is drawn at $scale, its frame at $fx,$fy ${fw}x$fh ($place)"
    [ -z "$shots" ] || import -window root "$shots/screen-${screen}-at-${asked}.png"
    end_session
    trap - EXIT
}

check 1280x1024 1 1 designed
check 1280x1024 1.5 1.5 moved
check 1920x1080 1.75 1.5 designed
check 1366x768 1.25 1 designed
