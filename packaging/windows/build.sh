# The Windows build, sourced by ./dev: a 32-bit ladevir.exe cross-built with
# mingw-w64 against a qtbase and a libjpeg-turbo that are themselves built
# here from Debian's source packages, then proven under Wine.
#
# Needs from dev: ROOT, JOBS, as_root, apt_update and install_packages.
# Everything built lands in WIN_BUILD and stays there between runs.

WIN_BUILD=${LADEVIR_WINDOWS_BUILD_DIR:-$ROOT/build-windows}
WIN_TRIPLET=i686-w64-mingw32
WIN_TOOLCHAIN=$ROOT/packaging/windows/$WIN_TRIPLET.cmake

# Windows-only: they need the i386 architecture and the source entries first.
WINDOWS_PACKAGES=(
    g++-mingw-w64-i686-posix nasm dpkg-dev
    wine wine32:i386 fonts-wine
    nsis unzip openbox
    qt6-base-dev-tools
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

# The version of a source package that matches the host's Qt tools: moc, rcc
# and uic must be the very version of the qtbase built for Windows.
host_version() { dpkg-query -W -f='${Version}' "$1"; }

# windows_source PACKAGE VERSION: Debian's source, with Debian's patches
# applied, unpacked once under WIN_BUILD/src; prints the directory.
windows_source() {
    local package=$1 version=$2 dir="$WIN_BUILD/src/$1"
    if [ "$(cat "$dir/.version" 2>/dev/null)" != "$version" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq "$package=$version" >&2) ||
            { echo "apt-get source $package=$version failed" >&2; exit 1; }
        echo "$version" >"$dir/.version"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# windows_cmake_dep NAME SOURCE FLAGS...: configure, build and install a
# library for Windows into WIN_BUILD/NAME once; again only if the source or
# the flags change, and then only what they touch.
windows_cmake_dep() {
    local name=$1 source=$2
    shift 2
    local prefix="$WIN_BUILD/$name" build="$WIN_BUILD/$name-build"
    local want
    want=$(printf '%s\n' "$source" "$@" | sha256sum | cut -c1-16)
    [ "$(cat "$prefix/.built" 2>/dev/null)" = "$want" ] && return 0
    echo "Building $name for Windows ($(basename "$source")); this takes a while once"
    rm -rf "$prefix"
    local log="$WIN_BUILD/$name-build.log"
    if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        cmake --build "$build" -j"$(jobs_for_build)" && cmake --install "$build"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "building $name failed; the whole log: $log" >&2
        exit 1
    fi
    echo "$want" >"$prefix/.built"
}

windows_jpeg() {
    local source
    source=$(windows_source libjpeg-turbo "$(host_version libjpeg62-turbo-dev)")
    windows_cmake_dep jpeg "$source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
        -DREQUIRE_SIMD=ON -DWITH_JPEG8=OFF
}

# A lean qtbase: Core, Gui, Widgets and Test, the windows, offscreen and
# minimal platforms and the Windows styles. Its own zlib, png, freetype,
# harfbuzz and pcre2. The program decodes with libjpeg-turbo itself and ships
# no image plugin; Qt's JPEG plugin, on our libjpeg-turbo, is there for the
# tests that write their own damaged pictures with it.
QT_WINDOWS_FLAGS=(
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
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

windows_qt() {
    local source
    source=$(windows_source qt6-base "$(host_version qt6-base-dev-tools)")
    windows_cmake_dep qt "$source" "${QT_WINDOWS_FLAGS[@]}" -DCMAKE_PREFIX_PATH="$WIN_BUILD/jpeg"
    # Qt's own Russian texts are the same files on every platform: Debian's,
    # where this Qt looks for them.
    mkdir -p "$WIN_BUILD/qt/translations"
    cp -u /usr/share/qt6/translations/qtbase_ru.qm "$WIN_BUILD/qt/translations/"
}

# ladevir.exe, the portable zip and the installer, from the same sources as
# the Linux program; with the tests built for Windows.
windows_app() {
    local app="$WIN_BUILD/app"
    cmake -S "$ROOT" -B "$app" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DCMAKE_PREFIX_PATH="$WIN_BUILD/qt;$WIN_BUILD/jpeg" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$app" -j"$(jobs_for_build)"
}

windows_build() {
    windows_install
    mkdir -p "$WIN_BUILD"
    windows_jpeg
    windows_qt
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
