#!/usr/bin/env bash
# The windows as a screen reader sees them, through AT-SPI on a private bus
# (desktop.py holds the cases).
#
#   desktop.sh PROGRAM
#
# A missing tool fails the test: it never skips.
set -euo pipefail

program=$1
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/../xsession.sh"
source "$here/session.sh"
need_tools Xvfb:xvfb
need_atspi

new_session atspi
fake_xdg_open "$work/bin" "$work/calls"
start_xvfb 1280x1024x24
in_atspi_session /usr/bin/python3 "$here/desktop.py" "$program"
