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
source "$here/atspi/session.sh"
need_tools Xvfb:xvfb xdotool:xdotool import:imagemagick
need_atspi

new_session boards-atspi
start_xvfb 1280x1024x24
in_atspi_session /usr/bin/python3 "$here/boards_atspi.py" "$program" $screenshot
echo "ok: the boards through AT-SPI and the keyboard"
