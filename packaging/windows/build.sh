# The Windows build, sourced by ./dev: a 32-bit ladevir.exe cross-built with
# mingw-w64 against a qtbase and a libjpeg-turbo that are themselves built
# here from Debian's source packages, then proven under Wine.
#
# Needs from dev: ROOT, JOBS, as_root, apt_update and install_packages.
# The program's build lands in WIN_BUILD, inside the clone. qtbase and
# libjpeg-turbo are built once per machine into WIN_CACHE, outside any clone:
# each under a key made of everything that goes into it (source packages and
# their Debian patches, flags, compilers, the recipe below), so that every
# clone with the same key shares them and a changed key builds anew.

WIN_BUILD=${LADEVIR_WINDOWS_BUILD_DIR:-$ROOT/build-windows}
WIN_CACHE=${XDG_CACHE_HOME:-${HOME:?}/.cache}/ladevir/windows
WIN_TRIPLET=i686-w64-mingw32
WIN_TOOLCHAIN=$ROOT/packaging/windows/$WIN_TRIPLET.cmake

# Windows-only: they need the i386 architecture and the source entries first.
WINDOWS_PACKAGES=(
    g++-mingw-w64-i686-posix nasm dpkg-dev
    wine wine32:i386 wine64 fonts-wine
    nsis unzip openbox
    qt6-base-dev-tools python3
)

# Debian's archive as a source of sources: a deb-src twin of every deb entry
# of the configured archive, in a file of our own.
windows_add_sources() {
    local list=/etc/apt/sources.list.d/ladevir-deb-src.sources
    [ -e "$list" ] || [ -e "${list%.sources}.list" ] && return 1
    grep -qsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources &&
        return 1
    local stanzas=''
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        stanzas=$(sed -n 's/^Types: *deb$/Types: deb-src/; /^#/d; p' /etc/apt/sources.list.d/debian.sources)
    elif [ -e /etc/apt/sources.list ]; then
        stanzas=$(sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list)
        list=/etc/apt/sources.list.d/ladevir-deb-src.list
    fi
    [ -n "$stanzas" ] || { echo "no Debian archive configured in apt's sources" >&2; exit 1; }
    echo "Adding Debian's source entries: $list"
    printf '%s\n' "$stanzas" | as_root tee "$list" >/dev/null
}

windows_install() {
    local changed=0
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "Adding the i386 architecture (for wine32)"
        as_root dpkg --add-architecture i386
        changed=1
    fi
    windows_add_sources && changed=1
    [ "$changed" -eq 0 ] || apt_update
    install_packages "build and test the Windows program" "${WINDOWS_PACKAGES[@]}"
}

jobs_for_build() { echo "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"; }

# The installed version of a package. Sources are taken at the versions of
# the host's packages: moc, rcc and uic must be the very version of the
# qtbase built for Windows.
host_version() { dpkg-query -W -f='${Version}' "$1"; }

# source_files PACKAGE VERSION: the checksums and names of a source
# package's files (its .dsc, upstream tarball and Debian's changes with
# the patches), from apt's lists: nothing is downloaded.
source_files() {
    local lines
    lines=$(apt-cache showsrc --only-source "$1" 2>/dev/null | awk -v version="$2" '
        /^$/ { version_ok = 0; sums = 0; next }
        /^Version: / { version_ok = ($2 == version) }
        /^[^ ]/ { sums = ($1 == "Checksums-Sha256:"); next }
        sums && version_ok { print $1, $3 }' | sort -u)
    [ -n "$lines" ] || { echo "apt knows no source of $1 $2 (is a deb-src entry missing?)" >&2; exit 1; }
    echo "$lines"
}

# windows_source PACKAGE VERSION DIR: Debian's source with Debian's patches
# applied, unpacked into DIR; prints the source tree.
windows_source() {
    local package=$1 version=$2 dir=$3
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package=$version" >&2) ||
        { echo "apt-get source $package=$version failed" >&2; exit 1; }
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# The tools whose versions go into every key: a new compiler or runtime
# builds the libraries anew.
windows_toolchain_id() {
    local p
    for p in g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix-runtime mingw-w64-i686-dev \
        binutils-mingw-w64-i686 cmake ninja-build nasm; do
        echo "$p $(host_version "$p")"
    done
    sha256sum <"$WIN_TOOLCHAIN"
}

# A duration in seconds as minutes and seconds.
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# Ninja's last [done/total] in a log, or its last line before ninja starts.
log_progress() {
    local step
    step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$1" 2>/dev/null | tail -n1)
    [ -n "$step" ] && { echo "$step"; return; }
    tail -n1 "$1" 2>/dev/null | cut -c1-60
}

# report_progress LABEL LOG START PARENT: every 30 s a line of LOG's
# progress, until it is killed or the shell PARENT ends.
report_progress() {
    local label=$1 log=$2 start=$3 parent=$4 i=0
    while kill -0 "$parent" 2>/dev/null; do
        sleep 1 >/dev/null 2>&1 </dev/null
        i=$((i + 1))
        [ $((i % 30)) -eq 0 ] || continue
        echo "  $label: $(log_progress "$log") after $(minutes $((SECONDS - start)))"
    done
}

# cache_entry NAME KEY-TEXT BUILDER ARGS...: prints WIN_CACHE/NAME-KEY, an
# installed library, building it first unless it is there. KEY-TEXT is
# everything the result depends on; its hash names the entry, and the text
# itself is kept in it (key.txt). BUILDER is called as BUILDER PREFIX STAGE
# WORK ARGS...: it installs for PREFIX under the DESTDIR STAGE, using WORK for
# sources and build trees; the finished entry is then moved into place in
# one rename, so that an entry that exists is complete. A lock serialises
# the clones that want the same entry: the second waits, then finds it made.
cache_entry() {
    local name=$1 key_text=$2 builder=$3
    shift 3
    local key
    key=$(sha256sum <<<"$key_text" | cut -c1-16)
    local prefix="$WIN_CACHE/$name-$key"
    [ -e "$prefix/key.txt" ] && { echo "$prefix"; return 0; }

    mkdir -p "$WIN_CACHE/logs" "$WIN_CACHE/work"
    local lock="$WIN_CACHE/$name-$key.lock" log="$WIN_CACHE/logs/$name-$key.log" fd reporter me=$BASHPID
    exec {fd}>"$lock"
    if ! flock -n "$fd"; then
        echo "Waiting for another build of $name into the cache ($lock); its log: $log" >&2
        report_progress "$name (another build)" "$log" "$SECONDS" "$me" >&2 &
        reporter=$!
        flock "$fd"
        kill "$reporter" 2>/dev/null
        wait "$reporter" 2>/dev/null || true
    fi
    if [ ! -e "$prefix/key.txt" ]; then
        local work="$WIN_CACHE/work/$name-$key" start=$SECONDS
        rm -rf "$work"
        mkdir -p "$work/stage"
        echo "Building $name for Windows into $prefix, once for every clone here;" \
            "$(jobs_for_build) jobs, progress every 30 s; log: $log" >&2
        report_progress "$name" "$log" "$start" "$me" >&2 &
        reporter=$!
        if ! "$builder" "$prefix" "$work/stage" "$work" "$@" >"$log" 2>&1; then
            kill "$reporter" 2>/dev/null
            wait "$reporter" 2>/dev/null || true
            tail -n 40 "$log" >&2
            echo "building $name failed; the whole log: $log (work tree kept in $work)" >&2
            exit 1
        fi
        kill "$reporter" 2>/dev/null
        wait "$reporter" 2>/dev/null || true
        printf '%s\n' "$key_text" >"$work/stage$prefix/key.txt"
        mv -T "$work/stage$prefix" "$prefix"
        rm -rf "$work"
        echo "Built $name in $(minutes $((SECONDS - start)))" >&2
    fi
    exec {fd}>&-
    echo "$prefix"
}

# cmake_library PREFIX STAGE WORK SOURCE FLAGS...: the usual configure,
# build and install, for Windows.
cmake_library() {
    local prefix=$1 stage=$2 work=$3 source=$4
    shift 4
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        cmake --build "$work/build" -j"$(jobs_for_build)" &&
        DESTDIR="$stage" cmake --install "$work/build"
}

JPEG_WINDOWS_FLAGS=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON -DWITH_JPEG8=OFF)

# build_jpeg PREFIX STAGE WORK VERSION: a static libjpeg-turbo with its SIMD
# code; its install has its licence and the IJG's README (share/doc).
build_jpeg() {
    local source
    source=$(windows_source libjpeg-turbo "$4" "$3/src") &&
        cmake_library "$1" "$2" "$3" "$source" "${JPEG_WINDOWS_FLAGS[@]}"
}

# A lean qtbase: Core, Gui, Widgets, PrintSupport and Test, the windows, offscreen and
# minimal platforms and the Windows styles. Its own zlib, png, freetype,
# harfbuzz and pcre2. The program decodes with libjpeg-turbo itself and ships
# no image plugin; Qt's JPEG plugin, on our libjpeg-turbo, is there for the
# tests that write their own damaged pictures with it.
QT_WINDOWS_FLAGS=(
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=ON
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=ON
    -DFEATURE_jpeg=ON -DFEATURE_gif=OFF
    # Without OpenGL the windows platform needs dynamicgl off too, or it fails to compile.
    -DFEATURE_dynamicgl=OFF
    # Debian's tarball lacks the wintab headers this needs.
    -DFEATURE_tabletevent=OFF
)

# build_qt PREFIX STAGE WORK VERSION JPEG: qtbase against the libjpeg-turbo
# in JPEG; then what its licences need, into share/ladevir of the install:
# the record of its source and flags, Qt's licence texts, the notices of the
# third-party code each of its DLLs compiles in (read from the build's own
# dependency graph) and those of the mingw runtime it links.
build_qt() {
    local prefix=$1 stage=$2 work=$3 version=$4 jpeg=$5 source
    source=$(windows_source qt6-base "$version" "$work/src") &&
        cmake_library "$prefix" "$stage" "$work" "$source" "${QT_WINDOWS_FLAGS[@]}" -DCMAKE_PREFIX_PATH="$jpeg" ||
        return 1
    local out="$stage$prefix"
    # Qt's own Russian texts are the same files on every platform: Debian's,
    # where this Qt looks for them.
    mkdir -p "$out/translations" "$out/share/ladevir" &&
        cp /usr/share/qt6/translations/qtbase_ru.qm "$out/translations/" || return 1
    {
        echo "package: qt6-base $version"
        dpkg-query -W -f='translations: ${Package} ${Version} from ${source:Package} ${source:Version}\n' \
            qt6-translations-l10n
        echo "compiler: g++-mingw-w64-i686-posix $(host_version g++-mingw-w64-i686-posix)"
        printf 'configure: %s\n' "-G Ninja" -DCMAKE_TOOLCHAIN_FILE=$WIN_TRIPLET.cmake -DCMAKE_BUILD_TYPE=Release \
            "${QT_WINDOWS_FLAGS[@]}" "-DCMAKE_PREFIX_PATH=<libjpeg-turbo $(host_version libjpeg62-turbo-dev)>"
        sed 's/^/toolchain: /' "$WIN_TOOLCHAIN"
    } >"$out/share/ladevir/source.txt" &&
        python3 "$ROOT/packaging/windows/qt-notices.py" "$source" "$work/build" "$out/share/ladevir" &&
        windows_runtime_notices "$work" "$out/share/ladevir/runtime"
}

# The mingw runtime's notices: winpthreads' COPYING and the runtime's own
# (its start-up code is in every program and DLL), from Debian's source of
# the very mingw-w64 installed; the GCC runtime library exception from
# Debian's copyright of the GCC runtime.
windows_runtime_notices() {
    local work=$1 out=$2 version tarball
    version=$(host_version mingw-w64-i686-dev)
    mkdir -p "$work/mingw-w64" "$out"
    (cd "$work/mingw-w64" && apt-get source -qq --download-only "mingw-w64=$version") || return 1
    tarball=$(find "$work/mingw-w64" -name 'mingw-w64_*.orig.tar.*' ! -name '*.asc' | head -n1)
    [ -n "$tarball" ] || { echo "no upstream tarball of mingw-w64 $version" >&2; return 1; }
    tar -xf "$tarball" -C "$work/mingw-w64" --wildcards --no-anchored --strip-components=1 \
        'mingw-w64-libraries/winpthreads/COPYING' 'COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt' &&
        cp "$work/mingw-w64/mingw-w64-libraries/winpthreads/COPYING" "$out/winpthreads-COPYING" &&
        cp "$work/mingw-w64/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt" "$out/mingw-w64-runtime.txt" ||
        return 1
    sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/ of the license of GCC\.$/p' \
        /usr/share/doc/gcc-mingw-w64-i686-posix-runtime/copyright >"$out/gcc-runtime-library-exception.txt"
    [ "$(grep -c . "$out/gcc-runtime-library-exception.txt")" -gt 20 ] &&
        tail -n1 "$out/gcc-runtime-library-exception.txt" | grep -q 'license of GCC\.$' ||
        { echo "no GCC runtime library exception in gcc-mingw-w64-i686-posix-runtime's copyright" >&2; return 1; }
    echo "mingw-w64 $version" >"$out/source.txt"
}

# The texts of the cache's keys: everything each entry is made from, and no
# path of the clone. qt_key_text takes the libjpeg-turbo entry it builds on.
jpeg_key_text() {
    local version
    version=$(host_version libjpeg62-turbo-dev)
    echo "libjpeg-turbo $version"
    source_files libjpeg-turbo "$version"
    windows_toolchain_id
    declare -f build_jpeg cmake_library windows_source
    printf 'flag %s\n' "${JPEG_WINDOWS_FLAGS[@]}"
}
qt_key_text() {
    local version
    version=$(host_version qt6-base-dev-tools)
    echo "qt6-base $version"
    source_files qt6-base "$version"
    echo "on ${1##*/}"
    echo "qt6-translations-l10n $(host_version qt6-translations-l10n)"
    windows_toolchain_id
    declare -f build_qt cmake_library windows_source windows_runtime_notices
    sha256sum <"$ROOT/packaging/windows/qt-notices.py"
    printf 'flag %s\n' "${QT_WINDOWS_FLAGS[@]}"
}

# The cache's entries: libjpeg-turbo, then qtbase on it.
windows_libraries() {
    local key
    key=$(jpeg_key_text)
    WIN_JPEG=$(cache_entry jpeg "$key" build_jpeg "$(host_version libjpeg62-turbo-dev)")
    key=$(qt_key_text "$WIN_JPEG")
    WIN_QT=$(cache_entry qtbase "$key" build_qt "$(host_version qt6-base-dev-tools)" "$WIN_JPEG")
}

# ladevir.exe, the portable zip and the installer, from the same sources as
# the Linux program; with the tests built for Windows.
windows_app() {
    local app="$WIN_BUILD/app"
    # A tree configured on another entry of the cache keeps that Qt's places
    # in its CMake cache: configured anew on this one.
    if [ -f "$app/CMakeCache.txt" ] && ! grep -qF "$WIN_QT/" "$app/CMakeCache.txt"; then
        rm -f "$app/CMakeCache.txt"
    fi
    # The preset's settings, with the places of this machine's libraries.
    (cd "$ROOT" && LADEVIR_WINDOWS_QT=$WIN_QT LADEVIR_WINDOWS_JPEG=$WIN_JPEG \
        cmake --preset windows -B "$app" "$@" >/dev/null)
    cmake --build "$app" -j"$(jobs_for_build)"
}

windows_build() {
    windows_install
    windows_libraries
    mkdir -p "$WIN_BUILD"
    windows_app "$@"
    local app="$WIN_BUILD/app" version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$app/CMakeCache.txt")
    echo "Windows program: $app/src/ladevir.exe"
    echo "Portable zip:    $app/ladevir-$version-win32.zip"
    echo "Installer:       $app/ladevir-$version-win32-setup.exe"
}

# The Windows part of ./dev test: the Windows build's own suite, under Wine.
windows_test() {
    windows_build
    # One at a time: Wine's tests proved unreliable beside one another, even on
    # displays and prefixes of their own.
    ctest --test-dir "$WIN_BUILD/app" --output-on-failure -j1
}
