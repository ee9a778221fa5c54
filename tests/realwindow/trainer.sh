#!/usr/bin/env bash
# «Проверить себя…» played by the keyboard under a window manager (openbox
# on Xvfb), watched through AT-SPI on a private bus: trainer.py holds the
# steps.
#
#   trainer.sh PROGRAM [SHOTS]
#
# With SHOTS, screenshots of the round are left there. A missing tool fails
# the test: it never skips.
set -euo pipefail

program=$1 shots=${2:-}
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/../xsession.sh"
source "$here/../atspi/session.sh"
need_tools Xvfb:xvfb xdotool:xdotool xprop:x11-utils xwininfo:x11-utils import:imagemagick compare:imagemagick \
    setpriv:util-linux
need_atspi

new_session trainer
start_xvfb 1280x1024x24
start_openbox
in_atspi_session /usr/bin/python3 "$here/trainer.py" "$program" $shots
