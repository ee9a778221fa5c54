#!/usr/bin/env bash
# The installer under Wine, in fresh prefixes of 32-bit and 64-bit Windows:
# asking for no administrator itself; a silent install for one user and for
# all users, each leaving exactly the zip's files (its licenses folder too)
# and its registration; while the installed program runs, a second install
# and the uninstall both refusing with a non-zero status and removing
# nothing; the program started from where it was installed (its window
# appears, Esc ends it with status 0); then the uninstall as Add/Remove
# Programs runs it, leaving drive C, and Temp, as it found them. Also /D=
# for another folder, the installer's run of itself as an administrator for
# all users (a build of it that believes it is none), and on 64-bit Windows
# the 32-bit program's place under Program Files (x86) and WOW6432Node.
#
#   test-installer.sh WINE_RUN SETUP.exe ELEVATION_SETUP.exe QUIET_UNINSTALL.exe ZIP VERSION PUBLISHER
set -euo pipefail

# Wine turns the command line and file names into Windows' text through the
# locale: the Cyrillic folder given to /D= needs a UTF-8 one, whatever the
# caller runs in (CI runs in none).
export LC_ALL=C.UTF-8

wine_run=$1 setup=$2 elevation_setup=$3 quiet_uninstall=$4 zip=$5 version=$6 publisher=$7
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.ladevir.Ladevir'
product='Ладевир РФ 2006'

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/xsession.sh"
new_session installer
need_tools iconv:libc-bin wrestool:icoutils unzip:unzip import:imagemagick compare:imagemagick
export LADEVIR_WINEPREFIX=
trap '[ -z "$LADEVIR_WINEPREFIX" ] || WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true; end_session' EXIT
start_xvfb 1024x768x24
export LADEVIR_WINE_DISPLAY=$DISPLAY
# Nothing from the build on the search path: only what was installed.
export WINEPATH=

wine() { "$wine_run" "$@" 2>>"$work/wine.log"; }
settle() { WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -w; }
# Drive C as a list of paths, without the temporary folders Wine itself churns;
# and those folders apart, where an uninstaller might leave a copy of itself.
drive_c() { (cd "$LADEVIR_WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -path ./windows/temp -prune -o -print | sort); }
temp() { (cd "$LADEVIR_WINEPREFIX/drive_c" && find "users/$(id -un)/Temp" windows/temp | sort); }
# One value of the uninstall key, read back through an export (UTF-16) so
# that Cyrillic survives.
reg_value() {
    local hive=$1 name=$2
    rm -f "$work/key.reg"
    wine reg export "$hive\\$key" 'Z:'"${work//\//\\}"'\key.reg' >/dev/null || return 1
    iconv -f UTF-16LE -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n "s/^\"$name\"=\"\\(.*\\)\"\$/\\1/p" |
        sed 's/\\"/"/g; s/\\\\/\\/g'
}
unix_path() { WINEPREFIX=$LADEVIR_WINEPREFIX winepath -u "$1" 2>/dev/null; }
# A program's manifest asks for no more rights than its user has.
as_invoker() {
    wrestool -x --raw --type=24 "$1" | grep -q 'requestedExecutionLevel level="asInvoker"' ||
        fail "$2 asks for more than its user's rights: $(wrestool -x --raw --type=24 "$1" | grep -o '<requestedExecutionLevel[^>]*>')"
}
# The zip's files, without their folder.
shipped=$(unzip -Z1 "$zip" | sed -n 's|^[^/]*/\(.*[^/]\)$|\1|p' | sort)
[ -n "$shipped" ] || fail "$zip lists no files"

# new_prefix NAME ARCH: a fresh Wine prefix of that Windows (win32 or win64).
new_prefix() {
    [ -z "$LADEVIR_WINEPREFIX" ] || WINEPREFIX=$LADEVIR_WINEPREFIX wineserver -k 2>/dev/null || true
    export LADEVIR_WINEPREFIX="$work/$1" LADEVIR_WINEARCH=$2
    wine wineboot -i >/dev/null 2>&1 || true
    settle
    grep -q "^#arch=$2\$" "$LADEVIR_WINEPREFIX/system.reg" || fail "the prefix $1 is not $2"
}

# uninstall MODE HIVE: the uninstaller as Add/Remove Programs runs it, from
# its QuietUninstallString (run in its folder: _?=); prints its exit status
# once it has done.
uninstall() {
    local quiet status=0
    quiet=$(reg_value "$2" QuietUninstallString) || fail "$1: no QuietUninstallString"
    [[ $quiet == \"*uninstall.exe\"\ /$1\ /S\ _\?=* ]] || fail "$1: QuietUninstallString is '$quiet'"
    wine "$quiet_uninstall" "$2" ru.ladevir.Ladevir >/dev/null || status=$?
    # Its last step ends after it does; with the program still running there is none to wait for.
    [ "$status" -ne 0 ] || settle
    echo "$status"
}

# installed MODE HIVE DIR: what an install for MODE must leave: its
# registration, DIR holding the zip's files and the uninstaller, whose own
# manifest asks for no rights either, and the Start-menu entry.
installed() {
    local mode=$1 hive=$2 want=$3 dir unix
    dir=$(reg_value "$hive" InstallLocation) || fail "$mode: no uninstall entry under $hive"
    [ "$dir" = "$want" ] || fail "$mode: installed into '$dir', not '$want'"
    [ "$(reg_value "$hive" DisplayName)" = "$product" ] || fail "$mode: DisplayName is not '$product'"
    [ "$(reg_value "$hive" DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is not $version"
    [ "$(reg_value "$hive" Publisher)" = "$publisher" ] || fail "$mode: Publisher is not $publisher"
    unix=$(unix_path "$dir")
    local files
    files=$(cd "$unix" && find . -type f | sed 's|^\./||' | sort)
    [ "$files" = "$(printf '%s\nuninstall.exe' "$shipped" | sort)" ] ||
        fail "$mode: $dir holds other files than the zip and the uninstaller: $(diff <(echo "$files") <(echo "$shipped"))"
    as_invoker "$unix/uninstall.exe" "$mode: the uninstaller"
    [ -f "$(menu "$mode")/$product.lnk" ] || fail "$mode: no Start-menu entry in $(menu "$mode")"
    echo "ok: $mode: installed into $dir (the zip's $(wc -l <<<"$shipped") files, licenses\\ too, and the" \
        "uninstaller); registered as '$product' $version by $publisher; Start-menu entry"
}
menu() {
    case $1 in
    CurrentUser) echo "$LADEVIR_WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" ;;
    AllUsers) echo "$LADEVIR_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" ;;
    esac
}
# gone MODE HIVE DIR BEFORE TEMP: after the uninstall, nothing of it is left.
gone() {
    local mode=$1 hive=$2 dir=$3 unix
    unix=$(unix_path "$dir")
    [ ! -e "$unix" ] || fail "$mode: $unix is still there: $(ls -A "$unix")"
    [ ! -e "$(menu "$mode")/$product.lnk" ] || fail "$mode: the Start-menu entry is still there"
    ! reg_value "$hive" InstallLocation >/dev/null 2>&1 || fail "$mode: the uninstall entry is still there"
    [ "$4" = "$(drive_c)" ] || fail "$mode: drive C differs after the uninstall: $(diff <(echo "$4") <(drive_c))"
    [ "$5" = "$(temp)" ] || fail "$mode: Temp differs after the uninstall: $(diff <(echo "$5") <(temp))"
}

# start_installed DIR WHAT: the installed program, by its Windows path, from
# another current directory; waits for its window.
start_installed() {
    screen_shot "$work/before.png"
    start_app "$work" "$wine_run" "$1\\ladevir.exe"
    wait_window window "$2"
    expect_title "$window" "$product" "$2"
    # Wine activates a window as it shows it, before it paints; the click
    # comes before the key all the same.
    wait_drawn "$window" "$work/before.png" "$2"
}
# help_from_menu DIR: the program as its Start-menu entry starts it, through
# Wine's shell, which runs it in the entry's working folder, the install
# folder; there F1 has Wine's own help viewer open the installed Help.chm
# (Wine's log of the processes started shows it), whose window shows the
# contents tree (saved to LADEVIR_HELP_SCREENSHOT, if set). The viewer is
# closed, then the program. Neither is a child of ours: both are found by
# their window class.
help_from_menu() {
    local dir=$1 log="$work/menu.log" viewer main help
    screen_shot "$work/before.png"
    WINEDEBUG=fixme-all,+process "$wine_run" start /unix "$(menu CurrentUser)/$product.lnk" 2>"$log" ||
        fail "the Start-menu entry did not start: $(tail -n5 "$log")"
    wait_until 20 "the program's window from the Start-menu entry did not appear" class_window main ladevir.exe
    expect_title "$main" "$product" "the program started from the Start-menu entry"
    wait_drawn "$main" "$work/before.png" "the program started from the Start-menu entry"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    screen_shot "$work/before-help.png"
    xdotool key F1
    # As Wine logs a command line: with its backslashes and quotes escaped.
    viewer=$(sed 's/[\\"]/\\&/g' <<<"\"C:\\windows\\hh.exe\" \"$dir\\Help.chm\"")
    wait_until 20 "F1: no help viewer started on $dir\\Help.chm" grep -qF "cmdline L\"$viewer\"" "$log"
    wait_until 20 "F1: the help viewer showed no window" class_window help hh.exe
    wait_drawn "$help" "$work/before-help.png" "the help viewer"
    echo "ok: CurrentUser: started from the Start-menu entry, F1 -> hh.exe $dir\\Help.chm, its window shown"
    if [ -n "${LADEVIR_HELP_SCREENSHOT:-}" ]; then
        show_contents "$help"
        screen_shot "$LADEVIR_HELP_SCREENSHOT"
        echo "ok: the help viewer's screenshot: $LADEVIR_HELP_SCREENSHOT"
    fi
    wine taskkill /im hh.exe >/dev/null || fail "the help viewer could not be asked to close"
    wait_unmapped "$help" "the help viewer, asked to close," 20
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    xdotool key Escape
    wait_unmapped "$main" "the program started from the Start-menu entry, after Esc," 20
    settle
}
# show_contents WINDOW: the help viewer's contents tree opened out, for the
# picture: once the viewer has stopped painting (its picture the same five
# times running), a click on the root's box, 20,90 in the window.
show_contents() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    still=0
    wait_until 20 "the help viewer did not stop painting" painted "$1"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 20)) $((Y + 90)) click 1
    wait_changed "$1" "$work/still.png" "a click on the help's contents tree"
}
painted() {
    window_shot "$1" "$work/shot.png"
    if [ -f "$work/still.png" ] && same_pixels "$work/shot.png" "$work/still.png"; then
        still=$((still + 1))
    else
        still=0
        mv "$work/shot.png" "$work/still.png"
    fi
    [ "$still" -ge 5 ]
}

# close_installed WHAT: Esc ends it with status 0.
close_installed() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    xdotool key Escape
    wait_exit "$app" 20 "$1, after Esc,"
    [ "$exit_status" -eq 0 ] || fail "$1 ended with status $exit_status$(app_said)"
}

as_invoker "$setup" "the installer"
echo "ok: the installer asks for no administrator's rights itself"

new_prefix win32 win32
before=$(drive_c) temp_before=$(temp)
for mode in CurrentUser AllUsers; do
    case $mode in
    CurrentUser)
        hive=HKCU
        dir="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Ladevir"
        ;;
    AllUsers)
        hive=HKLM
        dir='C:\Program Files\Ladevir'
        ;;
    esac
    wine "$setup" /S "/$mode" || fail "$mode: the silent install failed"
    settle
    installed $mode $hive "$dir"
    [ $mode != CurrentUser ] || help_from_menu "$dir"

    start_installed "$dir" "$mode: the installed program's window"
    # While it runs, neither a second install nor the uninstall touches it.
    status=0
    wine "$setup" /S "/$mode" || status=$?
    [ "$status" -ne 0 ] || fail "$mode: installing again while the program ran succeeded"
    status=$(uninstall $mode $hive)
    [ "$status" -ne 0 ] || fail "$mode: the uninstall while the program ran succeeded"
    installed $mode $hive "$dir" >/dev/null
    echo "ok: $mode: while the program ran, the silent install and uninstall ended with status $status and" \
        "removed nothing"
    close_installed "$mode: the installed program"
    echo "ok: $mode: the installed program started, showed its window and ended on Esc with status 0"

    status=$(uninstall $mode $hive)
    [ "$status" -eq 0 ] || fail "$mode: the silent uninstall ended with status $status"
    gone $mode $hive "$dir" "$before" "$temp_before"
    echo "ok: $mode: the silent uninstall left nothing behind, in Temp neither"
done

# Another folder, named on the command line. NSIS reads /D= unquoted, and
# Wine quotes an argument with a space: so a name without one.
dir='C:\Ладевир-2006\Программа'
wine "$setup" /S /CurrentUser "/D=$dir" || fail "/D: the silent install failed"
settle
installed CurrentUser HKCU "$dir" >/dev/null
[ "$(uninstall CurrentUser HKCU)" -eq 0 ] || fail "/D: the silent uninstall failed"
rmdir "$(unix_path 'C:\Ладевир-2006')" # made by the install, not the uninstaller's to remove
gone CurrentUser HKCU "$dir" "$before" "$temp_before"
echo "ok: /D: installed into $dir, and uninstalled from there"

# For all users without an administrator's rights: the installer and the
# uninstaller run themselves again as one, and end with its status.
dir='C:\Program Files\Ladevir'
wine "$elevation_setup" /S /AllUsers || fail "elevation: the silent install for all users failed"
settle
installed AllUsers HKLM "$dir" >/dev/null
start_installed "$dir" "elevation: the installed program's window"
status=0
wine "$elevation_setup" /S /AllUsers || status=$?
[ "$status" -ne 0 ] || fail "elevation: installing again while the program ran succeeded"
close_installed "elevation: the installed program"
[ "$(uninstall AllUsers HKLM)" -eq 0 ] || fail "elevation: the silent uninstall failed"
gone AllUsers HKLM "$dir" "$before" "$temp_before"
echo "ok: elevation: run again as an administrator, the installer installed for all users (and ended with" \
    "status $status while the program ran), the uninstaller removed it all"

# 64-bit Windows: the 32-bit program goes to Program Files (x86), its
# registration to the 32-bit view of the registry.
new_prefix win64 win64
before=$(drive_c) temp_before=$(temp)
dir='C:\Program Files (x86)\Ladevir'
wine "$setup" /S /AllUsers || fail "64-bit: the silent install failed"
settle
installed AllUsers HKLM "$dir" >/dev/null
reg64() { WINEPREFIX=$LADEVIR_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg query "$1" /v InstallLocation 2>/dev/null; }
reg64 "HKLM\\Software\\WOW6432Node\\${key#Software\\}" | grep -qF "$dir" ||
    fail "64-bit: no registration under HKLM\\Software\\WOW6432Node"
! reg64 "HKLM\\$key" >/dev/null || fail "64-bit: registered in the 64-bit view of the registry"
start_installed "$dir" "64-bit: the installed program's window"
close_installed "64-bit: the installed program"
[ "$(uninstall AllUsers HKLM)" -eq 0 ] || fail "64-bit: the silent uninstall failed"
gone AllUsers HKLM "$dir" "$before" "$temp_before"
echo "ok: 64-bit: installed for all users into $dir, registered under WOW6432Node, started, and uninstalled"
