# Shared by the tests that need a real X display: a scratch folder, a
# private Xvfb, a fake xdg-open that records its calls, and an environment in
# which only the test decides which opener Qt picks. Source it, then call
# new_session first; the program under test goes in `app` when started.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# new_session NAME: `work`, a scratch folder that goes, with Xvfb and the
# program, when the test ends however it ends.
new_session() {
    work=$(mktemp -d -t "ladevir-$1.XXXXXX")
    xvfb=
    app=
    trap 'end_session' EXIT
}

end_session() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}

# need_tools TOOL:PACKAGE...: a missing tool fails the test; it never skips.
need_tools() {
    local t
    for t in "$@"; do
        command -v "${t%%:*}" >/dev/null ||
            fail "${t%%:*} is not installed (Debian package ${t#*:}); this test needs a real X display"
    done
}

# fake_xdg_open BIN CALLS: an xdg-open in BIN that writes each call, its
# argument count then its arguments, to a file of its own in CALLS.
fake_xdg_open() {
    local bin=$1 calls=$2
    mkdir -p "$bin" "$calls"
    cat >"$bin/xdg-open" <<SCRIPT
#!/bin/sh
# One file per call, renamed into place whole: calls may overlap.
tmp=\$(mktemp "$calls/.call.XXXXXX")
{ echo "\$#"; for a in "\$@"; do echo "\$a"; done; } >"\$tmp"
mv "\$tmp" "$calls/call.\$(date +%s%N).\$\$"
SCRIPT
    chmod +x "$bin/xdg-open"
    export PATH="$bin:$PATH"
}

# start_xvfb SCREEN: a private Xvfb of SCREEN (e.g. 1280x1024x24) on a display
# it picks itself; sets `xvfb` to its pid and points DISPLAY and Qt at it.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    local _
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number within 10 s"

    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
        BROWSER DEFAULT_BROWSER WAYLAND_DISPLAY SNAP FLATPAK_ID
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb

    # Under the sanitizers the X11 platform brings a fault of a system library:
    # libxkbcommon-x11 hands strndup a buffer without its NUL, which only the
    # strict string checks object to. Ours stay checked in the offscreen suite.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
}
