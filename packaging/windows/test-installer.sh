#!/usr/bin/env bash
# The installer in a fresh Wine prefix, for one user and then for all users:
# a silent install, the program started from where it was installed (its
# window appears, Esc ends it with status 0), the uninstaller registered as
# Add/Remove Programs reads it, then a silent uninstall that leaves the
# prefix's drive C as it found it.
#
#   test-installer.sh WINE_RUN SETUP.exe VERSION PUBLISHER
set -euo pipefail

wine_run=$1 setup=$2 version=$3 publisher=$4
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.ladevir.Ladevir'
product='Ладевир РФ 2006'

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/xsession.sh"
new_session installer
need_tools iconv:libc-bin import:imagemagick compare:imagemagick
export LADEVIR_WINEPREFIX="$work/prefix"
trap 'WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true; end_session' EXIT
start_xvfb 1024x768x24
export LADEVIR_WINE_DISPLAY=$DISPLAY
# Nothing from the build on the search path: only what was installed.
export WINEPATH=

wine() { "$wine_run" "$@" 2>>"$work/wine.log"; }
settle() { WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -w; }
# Drive C as a list of paths, without the temporary folders Wine itself churns.
drive_c() { (cd "$LADEVIR_WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort); }
# One value of the uninstall key, read back through an export (UTF-16) so
# that Cyrillic survives.
reg_value() {
    local hive=$1 name=$2
    rm -f "$work/key.reg"
    wine reg export "$hive\\$key" 'Z:'"${work//\//\\}"'\key.reg' >/dev/null || return 1
    iconv -f UTF-16LE -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n "s/^\"$name\"=\"\\(.*\\)\"\$/\\1/p" |
        sed 's/\\"/"/g; s/\\\\/\\/g'
}

wine wineboot -i >/dev/null 2>&1 || true
settle
before=$(drive_c)

for mode in CurrentUser AllUsers; do
    case $mode in
    CurrentUser) hive=HKCU ;;
    AllUsers) hive=HKLM ;;
    esac
    wine "$setup" /S "/$mode" || fail "$mode: the silent install failed"
    settle
    dir=$(reg_value $hive InstallLocation) || fail "$mode: no uninstall entry under $hive"
    [ "$(reg_value $hive DisplayName)" = "$product" ] || fail "$mode: DisplayName is not '$product'"
    [ "$(reg_value $hive DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is not $version"
    [ "$(reg_value $hive Publisher)" = "$publisher" ] || fail "$mode: Publisher is not $publisher"
    quiet=$(reg_value $hive QuietUninstallString)
    echo "ok: $mode: installed into $dir; registered as '$product' $version by $publisher"
    unix_dir=$(WINEPREFIX=$LADEVIR_WINEPREFIX winepath -u "$dir" 2>/dev/null)
    [ -f "$unix_dir/ladevir.exe" ] || fail "$mode: no ladevir.exe in $unix_dir"

    case $mode in
    CurrentUser) menu="$LADEVIR_WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" ;;
    AllUsers) menu="$LADEVIR_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" ;;
    esac
    [ -f "$menu/$product.lnk" ] || fail "$mode: no Start-menu entry in $menu"
    echo "ok: $mode: Start-menu entry $menu/$product.lnk"

    # Started from where it was installed, from another current directory.
    screen_shot "$work/before.png"
    start_app "$work" "$wine_run" "$unix_dir/ladevir.exe"
    wait_window window "$mode: the installed program's window"
    expect_title "$window" "$product" "$mode: the installed program's window"
    # Wine activates a window as it shows it, before it paints; the click
    # comes before the key all the same.
    wait_drawn "$window" "$work/before.png" "$mode: the installed program's window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    xdotool key Escape
    wait_exit "$app" 20 "$mode: the installed program, after Esc,"
    [ "$exit_status" -eq 0 ] || fail "$mode: the installed program ended with status $exit_status$(app_said)"
    echo "ok: $mode: the installed program started, showed its window and ended on Esc with status 0"

    # The uninstaller as Add/Remove Programs runs it quietly.
    [[ $quiet == *uninstall.exe\"* ]] || fail "$mode: QuietUninstallString is '$quiet'"
    wine "$dir\\uninstall.exe" "/$mode" /S || fail "$mode: the silent uninstall failed"
    settle
    [ ! -e "$unix_dir" ] || fail "$mode: $unix_dir is still there: $(ls -A "$unix_dir")"
    [ ! -e "$menu/$product.lnk" ] || fail "$mode: the Start-menu entry is still there"
    ! reg_value $hive InstallLocation >/dev/null 2>&1 || fail "$mode: the uninstall entry is still there"
    after=$(drive_c)
    [ "$before" = "$after" ] || fail "$mode: drive C differs after the uninstall: $(diff <(echo "$before") <(echo "$after"))"
    echo "ok: $mode: the silent uninstall left nothing behind"
done
