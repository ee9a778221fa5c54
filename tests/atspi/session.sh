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
            "$@"' in_atspi_session "$@"
}
