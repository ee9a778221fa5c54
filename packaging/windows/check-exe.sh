#!/usr/bin/env bash
# The portable folder's ladevir.exe as Windows sees it: a 32-bit GUI program
# whose resources (read back with windres) are the icon, the manifest and the
# version information; and a folder whose programs and DLLs have no symbol
# tables left, whose every DLL is imported by something in it, and whose
# files import nothing beyond themselves and Windows.
#   check-exe.sh FOLDER VERSION WINDRES OBJDUMP
set -euo pipefail
dir=$1 version=$2 windres=$3 objdump=$4
exe=$dir/ladevir.exe
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

kind=$(file -b "$exe")
[[ $kind == "PE32 executable (GUI) Intel 80386"* ]] || fail "ladevir.exe is '$kind'"
echo "ok: $kind"

# windres writes a wide string's non-ASCII characters as \xNNNN.
rc=$("$windres" -i "$exe" -O rc | perl -CS -pe 's/\\x([0-9a-fA-F]{4})/chr(hex($1))/ge')
expect() {
    grep -qF -- "$1" <<<"$rc" || fail "no '$1' in the resources"
}
commas=${version//./, }
expect '"MAINICON" 14 /* RT_GROUP_ICON */'
expect '1 24 /* RT_MANIFEST */'
expect 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect 'requestedExecutionLevel level=""asInvoker""'
expect 'PerMonitorV2, PerMonitor'
expect " FILEVERSION $commas"
expect " PRODUCTVERSION $commas"
expect ' FILEOS 0x4'
expect ' FILETYPE 0x1'
expect 'BLOCK "041904E3"'
expect 'VALUE "Translation", 0x419, 1251'
for field in ProductName FileDescription InternalName OriginalFilename; do
    expect "VALUE \"$field\", L\"Ладевир РФ 2006\""
done
for field in FileVersion ProductVersion; do
    expect "VALUE \"$field\", \"$version\""
done
echo "ok: MAINICON, the manifest (common controls, asInvoker, DPI awareness) and the version information" \
    "($version, Russian, 1251)"

# Imports: Windows' own DLLs are the ones Wine builds in.
system=/usr/lib/i386-linux-gnu/wine/i386-windows
[ -d "$system" ] || fail "$system is missing (Debian: wine32)"
declare -A shipped imported
while read -r f; do shipped[$(basename "${f,,}")]=$f; done < <(find "$dir" -iname '*.dll')
while read -r pe; do
    while read -r dll; do
        dll=${dll,,}
        imported[$dll]=1
        # api-ms-win-* are API sets: names Windows resolves to its own DLLs.
        [ -n "${shipped[$dll]:-}" ] || [ -e "$system/$dll" ] || [[ $dll == api-ms-win-* ]] ||
            fail "$(basename "$pe") imports $dll, which is neither shipped nor part of Windows"
    done < <("$objdump" -p "$pe" | sed -n 's/^\tDLL Name: //p')
done < <(find "$dir" -iname '*.dll' -o -iname '*.exe')
# Shipped stripped: no symbol table in any of them.
while read -r pe; do
    symbols=$("$objdump" -t "$pe" | grep -c '^\[' || true)
    [ "$symbols" -eq 0 ] || fail "$(basename "$pe") still has $symbols symbols"
done < <(find "$dir" -iname '*.dll' -o -iname '*.exe')
for dll in "${!shipped[@]}"; do
    case ${shipped[$dll]} in
    "$dir"/platforms/* | "$dir"/styles/* | "$dir"/ladevir-print.dll) ;; # loaded by name, never imported
    *) [ -n "${imported[$dll]:-}" ] || fail "$dll is shipped but nothing imports it" ;;
    esac
done
echo "ok: ${#shipped[@]} DLLs shipped, all stripped; everything imported is shipped or Windows' own"
