#!/usr/bin/env bash
# The sign boards through AT-SPI, as a screen reader meets them, and from the
# keyboard: the program on a private Xvfb and a private session bus, its
# accessibility bridge on, driven by boards_atspi.py.
#
#   boards_atspi.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail

program=$1 screenshot=${2:-}
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/xsession.sh"
need_tools Xvfb:xvfb xdotool:xdotool dbus-run-session:dbus import:imagemagick
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "AT-SPI's Python bindings are not installed (Debian package python3-pyatspi)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "the AT-SPI bus is not installed (Debian package at-spi2-core)"

new_session boards-atspi
start_xvfb 1280x1024x24
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
dbus-run-session -- /usr/bin/python3 "$here/boards_atspi.py" "$program" $screenshot
echo "ok: the boards through AT-SPI and the keyboard"
