# Shared by the scripts that need a real X display (the X tests, and
# ./dev start where there is no display): a scratch folder, a private Xvfb,
# the processes started on it and their end, the program's windows, a fake
# xdg-open that records its calls, and an environment in which only the
# script decides which opener Qt picks. Source it, then call new_session
# first.
#
# Windows are found by the process that owns them (_NET_WM_PID), never by a
# title pattern: xdotool matches titles through the locale, and these scripts
# run in any locale, C included. Titles are then compared byte for byte.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# new_session NAME: `work`, a scratch folder. It goes, with every process
# started through spawn, when the script ends however it ends: finished,
# failed, interrupted or terminated.
new_session() {
    work=$(mktemp -d -t "ladevir-$1.XXXXXX")
    xvfb=
    app=
    app_log=
    bus=
    started=()
    trap end_session EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

end_session() {
    stop_started
    rm -rf "$work"
}

# spawn DIR COMMAND...: COMMAND in the background with DIR as its current
# directory; its pid goes in `spawned` and on the list end_session stops.
# Should this shell be killed outright (SIGKILL, no trap), the kernel sends
# COMMAND a SIGTERM all the same.
spawn() {
    local dir=$1
    shift
    (cd "$dir" && exec setpriv --pdeathsig TERM -- "$@") &
    spawned=$!
    started+=("$spawned")
}

# running PID: PID is still running, not merely waiting to be reaped.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

# Every process on the list, newest first: SIGTERM, then SIGKILL for any
# still running 5 s later; all of them reaped.
stop_started() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill -TERM "${started[i]}" 2>/dev/null || true
    done
    local left
    for _ in $(seq 50); do
        left=
        for pid in "${started[@]}"; do
            running "$pid" && left=1
        done
        [ -n "$left" ] || break
        sleep 0.1
    done
    for pid in "${started[@]}"; do
        running "$pid" && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
    done
    started=()
}

# wait_exit PID SECONDS WHAT: waits for PID to end and reaps it; its status
# goes in `exit_status`. Fails if WHAT has not ended within SECONDS.
wait_exit() {
    local pid=$1 limit=$2 what=$3 deadline=$((SECONDS + $2 + 1)) keep=() p
    while running "$pid"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what did not end within $limit s"
        sleep 0.1
    done
    exit_status=0
    wait "$pid" || exit_status=$?
    for p in "${started[@]}"; do
        [ "$p" = "$pid" ] || keep+=("$p")
    done
    started=("${keep[@]}")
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

# expect_call WHAT EXPECTED: the next call recorded in `calls` (see
# fake_xdg_open; `calls` is its CALLS) came within 20 s with the one argument EXPECTED.
seen=0
expect_call() {
    local what=$1 expected=$2 file got _
    for _ in $(seq 200); do
        [ "$(find "$calls" -name 'call.*' | wc -l)" -gt "$seen" ] && break
        sleep 0.1
    done
    file=$(find "$calls" -name 'call.*' | sort | sed -n "$((seen + 1))p")
    [ -n "$file" ] || fail "$what: the opener was not called within 20 s"
    seen=$((seen + 1))
    got=$(cat "$file")
    [ "$got" = "$(printf '1\n%s' "$expected")" ] ||
        fail "$what: the opener expected one argument '$expected', got (count, then arguments): $got"
    echo "ok: $what -> '$expected'"
}

# start_xvfb SCREEN: a private Xvfb of SCREEN (e.g. 1280x1024x24) on a display
# it picks itself; sets `xvfb` to its pid and points DISPLAY and Qt at it.
start_xvfb() {
    need_tools Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xmodmap:x11-xserver-utils
    # -noreset: otherwise the server resets whenever its last client leaves,
    # refuses a client that connects meanwhile, and forgets the keys bound
    # below.
    spawn "$work" Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1
    xvfb=$spawned
    local _
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        running "$xvfb" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number within 10 s"

    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
        BROWSER DEFAULT_BROWSER WAYLAND_DISPLAY SNAP FLATPAK_ID
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    bind_cyrillic
    export QT_QPA_PLATFORM=xcb
    # Without a bus address libdbus would autolaunch a session bus for this
    # display (dbus-launch), which none of ours could stop and which may
    # outlive the script. A script that wants a bus starts its own.
    [ -n "$bus" ] || export DBUS_SESSION_BUS_ADDRESS=disabled:

    # Under the sanitizers the X11 platform brings a fault of a system library:
    # libxkbcommon-x11 hands strndup a buffer without its NUL, which only the
    # strict string checks object to. Ours stay checked in the offscreen suite.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
}

# bind_cyrillic: the Russian letters, small and capital, each on a key of
# its own on the display (keys that only the media keys had), before any
# program starts. Otherwise xdotool binds a spare keycode for each such key
# and takes it back right after, and a busy program may read the key through
# the mapping of before. Not as a second, Russian layout: beside a Latin one,
# the menus' access keys (Alt+П) did not answer.
bind_cyrillic() {
    local letters=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha shcha
        hardsign yeru softsign e yu ya) codes i
    mapfile -t codes < <(xmodmap -pke |
        awk 'NF > 3 { for (i = 4; i <= NF; i++) if ($i !~ /^XF86/ && $i != "NoSymbol") next; print $2 }' | head -n ${#letters[@]})
    [ ${#codes[@]} -eq ${#letters[@]} ] || fail "the display has too few media keys to bind the Russian letters to"
    for i in "${!letters[@]}"; do
        echo "keycode ${codes[i]} = Cyrillic_${letters[i]} Cyrillic_${letters[i]^^}"
    done | xmodmap - || fail "xmodmap could not bind the Russian letters"
}

# start_bus: a private D-Bus session bus, for programs on the display that
# want one; `bus` is its pid and DBUS_SESSION_BUS_ADDRESS points at it.
start_bus() {
    need_tools dbus-daemon:dbus
    spawn "$work" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1
    bus=$spawned
    local _
    for _ in $(seq 100); do
        [ -s "$work/bus" ] && break
        running "$bus" || fail "the session bus did not start: $(cat "$work/bus.log")"
        sleep 0.1
    done
    [ -s "$work/bus" ] || fail "the session bus gave no address within 10 s"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_app DIR PROGRAM [ARG...]: the program under test, started in DIR on
# the display; `app` is its pid and `app_log` holds its output.
start_app() {
    local dir=$1
    shift
    app_log="$work/app.log"
    spawn "$dir" "$@" >"$app_log" 2>&1
    app=$spawned
}

# What the program has said so far, for a failure message.
app_said() {
    if [ -n "$app_log" ] && [ -s "$app_log" ]; then
        printf '; its output:\n%s' "$(cat "$app_log")"
    else
        printf '; it printed nothing'
    fi
}

# wait_window VAR WHAT [SHOWN...]: waits up to 20 s for a visible window of
# the program (`app`) other than the SHOWN ones, and puts its id in VAR: with
# none shown yet, its main window; with the main window shown, the box it
# opens. WHAT names the window when it fails to appear.
wait_window() {
    local var=$1 what=$2 deadline=$((SECONDS + 21)) w
    shift 2
    while :; do
        for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            [[ " $* " == *" $w "* ]] && continue
            printf -v "$var" %s "$w"
            return 0
        done
        running "$app" || fail "$what did not appear: the program (pid $app) ended first$(app_said)"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "$what did not appear within 20 s: the program (pid $app) runs, but shows no such window$(app_said)"
        sleep 0.1
    done
}

# class_window VAR CLASS: puts in VAR the id of a shown window of X class
# CLASS, if there is one: a window of a program that is no child of ours
# (Wine names the class after the executable, ladevir.exe).
class_window() {
    local w
    w=$(xdotool search --onlyvisible --classname "^${2//./\\.}\$" 2>/dev/null | head -n1)
    [ -n "$w" ] || return 1
    printf -v "$1" %s "$w"
}

# wait_unmapped WINDOW WHAT [SECONDS]: waits, 5 s unless told, until WINDOW is
# no longer shown.
wait_unmapped() {
    local window=$1 what=$2 limit=${3:-5} deadline
    deadline=$((SECONDS + limit + 1))
    while xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what is still shown after $limit s"
        sleep 0.1
    done
}

# within SECONDS COMMAND...: COMMAND, every 0.1 s, until it succeeds; false
# if it has not within SECONDS. wait_until SECONDS WHAT COMMAND... fails then,
# with "WHAT within SECONDS s".
within() {
    local deadline=$((SECONDS + $1 + 1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
wait_until() {
    local limit=$1 what=$2
    shift 2
    within "$limit" "$@" || fail "$what within $limit s"
}

# Whether WINDOW is the one the window manager made active, and whether it
# has the keyboard (the X input focus).
window_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
window_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# wait_active WINDOW WHAT, wait_focus WINDOW WHAT: waits up to 20 s for that.
wait_active() { wait_until 20 "$2 did not become active" window_active "$1"; }
wait_focus() { wait_until 20 "$2 did not get the keyboard" window_focused "$1"; }

# Screenshots: screen_shot FILE takes the whole screen, window_shot WINDOW
# FILE what WINDOW shows of it; same_pixels A B holds if not one pixel differs.
screen_shot() { import -window root "$1"; }
window_shot() { import -window "$1" "$2"; }
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
shows() { window_shot "$1" "$work/now.png" && same_pixels "$work/now.png" "$2"; }
shows_other_than() { window_shot "$1" "$work/now.png" && ! same_pixels "$work/now.png" "$2"; }

# wait_changed WINDOW PICTURE WHAT: waits up to 20 s until WINDOW shows
# other than PICTURE; wait_shows WINDOW PICTURE WHAT, until it shows PICTURE.
wait_changed() { wait_until 20 "$3 changed nothing in the window" shows_other_than "$1" "$2"; }
wait_shows() { wait_until 20 "the window did not show $3" shows "$1" "$2"; }

# wait_drawn WINDOW SCREEN WHAT: waits up to 20 s for WINDOW's first frame.
# Until it paints, a window shows what lay beneath it: the same place of
# SCREEN, a screen_shot taken before the window was shown.
drawn() {
    local geometry
    geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        / Width:/ {w = $2} / Height:/ {h = $2} END {printf "%dx%d+%d+%d", w, h, x, y}')
    convert "$2" -crop "$geometry" +repage "$work/beneath.png" && shows_other_than "$1" "$work/beneath.png"
}
wait_drawn() { wait_until 20 "$3 did not paint itself" drawn "$1" "$2"; }

# expect_title WINDOW TITLE WHAT: WINDOW's title is TITLE, byte for byte.
expect_title() {
    local got
    got=$(xdotool getwindowname "$1")
    [ "$got" = "$2" ] || fail "$3 is titled '$got', not '$2'"
}

# start_openbox: a small window manager on the display; waits until it has
# taken the screen (it names itself on the root window).
start_openbox() {
    need_tools openbox:openbox xprop:x11-utils
    spawn "$work" openbox --sm-disable >"$work/openbox.log" 2>&1
    local wm=$spawned _
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        running "$wm" || fail "openbox did not start: $(cat "$work/openbox.log")"
        sleep 0.1
    done
    fail "openbox did not take the screen within 10 s"
}
