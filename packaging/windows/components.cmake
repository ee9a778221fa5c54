# What the Windows program is made of, and which of the texts in its
# licenses folder (beside ladevir.exe) cover each part. One row each:
#
#   ladevir_component(<id> NAME <name, as licenses\README.txt shows it>
#       [FILES <files of the portable folder>...]
#       [LINKED <globs: inputs of ladevir.exe's link, by their full paths>...]
#       [PACKAGES <Debian packages whose files are linked into ladevir.exe>...]
#       [QT_PARTS <ids of the third-party code Qt's build records in its DLLs>...]
#       NOTICES <files of licenses\>...)
#
# The windows_notices test fails on a file of the folder, an input of the
# link (from its map) or a part compiled into a shipped Qt DLL that no row
# names, and on a notice missing from the folder. Where each notice comes
# from is in ship.cmake. Included by ship.cmake and the test, with
# QT_PREFIX, JPEG_PREFIX and BUILD_DIR set.

ladevir_component(ladevir NAME "${LADEVIR_PRODUCT_NAME} ${PROJECT_VERSION}"
    FILES ladevir.exe ladevir-print.dll qt.conf Help.chm licenses/README.txt
    LINKED "${BUILD_DIR}/*"
    NOTICES Ladevir-copyright.txt Ladevir-NOTICE.txt)

ladevir_component(qt NAME "Qt 6.4.2"
    FILES Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll
    # Import libraries: ladevir.exe calls these DLLs.
    LINKED "${QT_PREFIX}/lib/libQt6Core.a" "${QT_PREFIX}/lib/libQt6Gui.a" "${QT_PREFIX}/lib/libQt6Widgets.a"
    NOTICES Qt.txt LGPL-3.0.txt GPL-3.0.txt)

# Debian's package of it gives the translations' licence.
ladevir_component(qt_translations NAME "Qt 6.4.2: русский перевод"
    FILES translations/qtbase_ru.qm
    NOTICES Qt.txt qt6-translations-copyright.txt GPL-3.0.txt)

# Qt's WinMain, linked into ladevir.exe, is under BSD terms.
ladevir_component(qt_entry_point NAME "Qt 6.4.2: точка входа программы (внутри ladevir.exe)"
    LINKED "${QT_PREFIX}/lib/libQt6EntryPoint.a"
    NOTICES Qt.txt BSD-3-Clause.txt)

ladevir_component(qt_third_party NAME "Qt 6.4.2: код других авторов внутри его DLL"
    QT_PARTS aglfn blake2 doubleconversion easing freetype freetype-bdf freetype-pcf freetype-zlib grayraster
             harfbuzz-ng icc-sRGB-color-profile libpng md4 md4c md5 pcre2 pcre2-sljit rfc6234 sha1 sha3_endian
             sha3_keccak siphash smooth-scaling-algorithm tinycbor unicode-character-database unicode-cldr
             webgradients xserverhelper zlib
    NOTICES Qt-third-party.txt)

ladevir_component(libjpeg_turbo NAME "libjpeg-turbo 2.1.5 (внутри ladevir.exe)"
    LINKED "${JPEG_PREFIX}/lib/libjpeg.a"
    NOTICES libjpeg-turbo-LICENSE.md libjpeg-turbo-README.ijg)

ladevir_component(gcc_runtime NAME "Библиотеки времени выполнения GCC 12"
    FILES libstdc++-6.dll libgcc_s_dw2-1.dll
    PACKAGES gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix-runtime
    NOTICES GCC-runtime-library-exception.txt GPL-3.0.txt)

ladevir_component(winpthreads NAME "mingw-w64: winpthreads"
    FILES libwinpthread-1.dll
    NOTICES winpthreads-COPYING.txt)

# The start-up code and the import libraries of Windows' own DLLs: in every
# program and DLL built with mingw-w64.
ladevir_component(mingw_runtime NAME "mingw-w64: код запуска и библиотеки импорта (в каждом .exe и .dll)"
    PACKAGES mingw-w64-i686-dev
    NOTICES mingw-w64-runtime.txt)
