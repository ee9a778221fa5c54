#!/bin/sh
# Runs the save tests in a mount namespace of their own, as any user: with
# a read-only folder and a folder on a file system too small for them,
# both gone when the test ends.
#
#   savefile.sh TEST [ARGS...]
set -eu
exec unshare --map-root-user --mount sh -eu -c '
    readonly=$(mktemp -d) full=$(mktemp -d)
    mount -t tmpfs -o size=1m tmpfs "$readonly"
    echo old >"$readonly/old.pdf"
    mount -o remount,ro "$readonly"
    mount -t tmpfs -o size=64k tmpfs "$full"
    echo old >"$full/old.pdf"
    status=0
    LADEVIR_READONLY_DIR=$readonly LADEVIR_FULL_DIR=$full "$@" || status=$?
    umount "$readonly" "$full"
    rmdir "$readonly" "$full"
    exit $status
' savefile "$@"
