#!/usr/bin/env bash
# The program as a screen reader speaks it: Orca on a private Xvfb under
# openbox, a private session and accessibility bus, speech going nowhere but
# Orca's log (speech.py holds the steps).
#
#   speech.sh PROGRAM
#
# A missing tool fails the test: it never skips.
set -euo pipefail

program=$1
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/../xsession.sh"
source "$here/session.sh"
need_tools Xvfb:xvfb orca:orca speech-dispatcher:speech-dispatcher espeak-ng:espeak-ng setpriv:util-linux
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    fail "speech-dispatcher has no eSpeak NG module (Debian package speech-dispatcher-espeak-ng)"
need_atspi

new_session speech
start_xvfb 1280x1024x24
start_openbox
private_home
status=0
in_atspi_session /usr/bin/python3 "$here/speech.py" "$program" "$work" || status=$?
# LADEVIR_KEEP_LOG=FILE keeps Orca's whole log there.
[ -z "${LADEVIR_KEEP_LOG:-}" ] || cp "$work/orca-debug.log" "$LADEVIR_KEEP_LOG"
if [ "$status" != 0 ]; then
    echo "--- the end of Orca's log:" >&2
    tail -n 60 "$work/orca-debug.log" >&2 || true
    exit "$status"
fi
echo "ok: the program as a screen reader speaks it"
