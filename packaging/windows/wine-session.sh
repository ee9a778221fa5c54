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
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/xsession.sh"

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
    need_tools Xvfb:xvfb openbox:openbox xprop:x11-utils xmodmap:x11-xserver-utils
    fd_file=$(mktemp)
    # Detached, so that it outlives this test and serves the others; as the
    # tests' own displays, with -noreset and the Russian letters bound
    # (tests/xsession.sh says why). Room for the main window at scale 2: on a
    # smaller screen it would take the largest scale that fits.
    setsid Xvfb -displayfd 3 -screen 0 2560x2048x24 -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 </dev/null &
    pid=$!
    within 10 test -s "$fd_file" || { kill "$pid"; fail "Xvfb gave no display number"; }
    DISPLAY=:$(head -n1 "$fd_file")
    export DISPLAY
    rm -f "$fd_file"
    printf '%s\n%s\n' "$DISPLAY" "$pid" >"$state"
    bind_cyrillic
    setsid openbox >/dev/null 2>&1 </dev/null &
    echo $! >>"$state"
    within 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not take the screen within 20 s"
    # The prefix, made now if it is new, and Wine's desktop on this display.
    LADEVIR_WINEPREFIX=$prefix "$wine_run" cmd /c exit >/dev/null 2>&1
    echo "Wine prefix $prefix on X display $(head -n1 "$state")"
    ;;
stop) stop ;;
esac
