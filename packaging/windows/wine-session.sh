#!/usr/bin/env bash
# The X display and Wine prefix that a Windows build's tests share, as a
# CTest fixture: `start` makes the prefix (once; it is kept in the build
# tree) and starts a private Xvfb, whose number goes into PREFIX.display for
# wine-run, with openbox on it; `stop` ends the prefix's Wine processes,
# openbox and the Xvfb. Without a window manager Wine activates windows
# slowly and not always, and the tests wait for activation at every step.
#   wine-session.sh start|stop WINE_RUN PREFIX
set -euo pipefail
action=$1 wine_run=$2 prefix=$3
state=$prefix.display

stop() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -s "$state" ]; then
        local pid
        for pid in $(sed -n '2,$p' "$state"); do
            kill "$pid" 2>/dev/null || true
        done
    fi
    rm -f "$state"
}

case $action in
start)
    stop
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
    command -v openbox >/dev/null || { echo "openbox is not installed (Debian package openbox)" >&2; exit 1; }
    fd_file=$(mktemp)
    # Detached, so that it outlives this test and serves the others. Room for
    # the main window at scale 2: on a smaller screen it would take the
    # largest scale that fits.
    setsid Xvfb -displayfd 3 -screen 0 2560x2048x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    [ -s "$fd_file" ] || { echo "Xvfb gave no display number" >&2; kill "$pid"; exit 1; }
    display=:$(head -n1 "$fd_file")
    rm -f "$fd_file"
    DISPLAY=$display setsid openbox >/dev/null 2>&1 </dev/null &
    printf '%s\n%s\n%s\n' "$display" "$pid" "$!" >"$state"
    # The prefix, made now if it is new, and Wine's desktop on this display.
    LADEVIR_WINEPREFIX=$prefix "$wine_run" cmd /c exit >/dev/null 2>&1
    echo "Wine prefix $prefix on X display $(head -n1 "$state")"
    ;;
stop) stop ;;
esac
