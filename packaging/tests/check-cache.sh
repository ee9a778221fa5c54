#!/usr/bin/env bash
# The cache the Windows build keeps its libraries in (packaging/windows/build.sh),
# with a stand-in for the build: two clones asking for the same entry at once
# build it once and both use it; the entry appears whole, never half-made;
# another key makes another entry; a failed build leaves none, and says where
# its log is. And the real keys hold no path of the clone (where apt knows
# Debian's sources).
#   check-cache.sh
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
JOBS=1
source "$ROOT/packaging/windows/build.sh"

# A build that takes a while and counts itself.
slow_build() {
    local prefix=$1 stage=$2
    echo "[1/2] building"
    sleep 3
    mkdir -p "$stage$prefix"
    echo "$4" >"$stage$prefix/library"
    echo built >>"$XDG_CACHE_HOME/builds"
}
failing_build() {
    echo "the compiler says no"
    return 1
}
builds() { cat "$XDG_CACHE_HOME/builds" 2>/dev/null | wc -l; }

(cache_entry lib "key one" slow_build first >"$XDG_CACHE_HOME/one" 2>"$XDG_CACHE_HOME/one.err") &
sleep 1
(cache_entry lib "key one" slow_build second >"$XDG_CACHE_HOME/two" 2>"$XDG_CACHE_HOME/two.err") &
sleep 1
entry=$WIN_CACHE/lib-$(sha256sum <<<"key one" | cut -c1-16)
[ ! -e "$entry" ] || fail "the entry is there while it is still being built"
wait
[ "$(cat "$XDG_CACHE_HOME/one")" = "$entry" ] || fail "the first clone got '$(cat "$XDG_CACHE_HOME/one")'"
[ "$(cat "$XDG_CACHE_HOME/two")" = "$entry" ] || fail "the second clone got '$(cat "$XDG_CACHE_HOME/two")'"
[ "$(builds)" -eq 1 ] || fail "built $(builds) times for two clones"
[ "$(cat "$entry/library")" = first ] || fail "the entry holds '$(cat "$entry/library")'"
[ "$(cat "$entry/key.txt")" = "key one" ] || fail "key.txt holds '$(cat "$entry/key.txt")'"
grep -q 'Waiting for another build of lib' "$XDG_CACHE_HOME/two.err" || fail "the second clone did not say it waits"
echo "ok: two clones at once: one build, both use its entry, which appeared whole"

[ "$(cache_entry lib "key one" slow_build again)" = "$entry" ] && [ "$(builds)" -eq 1 ] ||
    fail "an entry that exists was built again"
other=$(cache_entry lib "key two" slow_build other 2>/dev/null)
[ "$other" != "$entry" ] && [ "$(cat "$other/library")" = other ] && [ "$(builds)" -eq 2 ] ||
    fail "another key did not make another entry"
echo "ok: an entry is reused; another key makes another"

status=0
(cache_entry lib "key three" failing_build >/dev/null 2>"$XDG_CACHE_HOME/three.err") || status=$?
[ "$status" -ne 0 ] || fail "a failed build succeeded"
[ ! -e "$WIN_CACHE/lib-$(sha256sum <<<"key three" | cut -c1-16)" ] || fail "a failed build left an entry"
grep -q 'the compiler says no' "$XDG_CACHE_HOME/three.err" && grep -q 'the whole log: ' "$XDG_CACHE_HOME/three.err" ||
    fail "a failed build did not show its log: $(cat "$XDG_CACHE_HOME/three.err")"
echo "ok: a failed build leaves no entry and shows its log"

if apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -q '^Version:'; then
    jpeg=$(jpeg_key_text) qt=$(qt_key_text "$WIN_CACHE/jpeg-0123456789abcdef")
    [[ $jpeg != *"$ROOT"* && $qt != *"$ROOT"* && $qt != *"$WIN_CACHE"* ]] || fail "a key names the clone's path"
    echo "ok: the keys of libjpeg-turbo and qtbase hold no path"
else
    echo "apt knows no Debian sources here: the real keys are not checked"
fi
