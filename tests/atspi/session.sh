# Shared by the accessibility tests: source it after xsession.sh (a display
# is needed), then `in_atspi_session CMD...` runs CMD on a private D-Bus
# session with its own accessibility bus, Qt's bridge switched on.

need_atspi() {
    need_tools dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core /usr/bin/python3:python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        fail "pyatspi cannot be imported (Debian package python3-pyatspi)"
}

in_atspi_session() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")${PYTHONPATH:+:$PYTHONPATH}" \
        dbus-run-session -- bash -c '
            /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
            launcher=$!
            trap "kill $launcher 2>/dev/null || true" EXIT
            # A program started before the registry answers is never embedded
            # in the desktop, so a screen reader would not see it at all: wait
            # for the accessibility bus and its registry first (up to 20 s).
            for _ in $(seq 200); do
                address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
                    org.a11y.Bus.GetAddress 2>/dev/null) &&
                    dbus-send --bus="${address//[[:space:]]/}" --print-reply --dest=org.a11y.atspi.Registry \
                        /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
                address=
                sleep 0.1
            done
            [ -n "$address" ] || { echo "FAIL: the accessibility registry did not answer within 20 s" >&2; exit 1; }
            "$@"' in_atspi_session "$@"
}

# private_home: HOME and XDG_RUNTIME_DIR in the scratch folder (`work`), so
# that nothing the session starts reads or writes the machine's settings.
# Before in_atspi_session: the bus hands them on to what it starts.
private_home() {
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}
