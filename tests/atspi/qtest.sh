#!/usr/bin/env bash
# A Qt Test executable on a private Xvfb with Qt's AT-SPI bridge switched on
# and a private accessibility bus, for tests that watch the accessibility
# events the bridge would send.
#
#   qtest.sh TEST [ARG...]
#
# A missing tool fails the test: it never skips.
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../xsession.sh"
source "$here/session.sh"
need_tools Xvfb:xvfb
need_atspi

new_session qtest
start_xvfb 1280x1024x24
in_atspi_session "$@"
