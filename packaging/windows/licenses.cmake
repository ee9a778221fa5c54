# The Windows program's licenses folder: every notice components.cmake
# names, from the qtbase and libjpeg-turbo builds (and through them from
# Debian's sources and packages) or written here, and README.txt, the list
# of what is under which. As Windows' Notepad reads them, every file is
# UTF-8 with a byte-order mark and CRLF line ends.
#   cmake -DOUT=<dir> -DQT_PREFIX=<dir> -DJPEG_PREFIX=<dir> -DBUILD_DIR=<dir> -DSOURCE_DIR=<dir>
#         -DLADEVIR_PRODUCT_NAME=<name> -DPROJECT_VERSION=<version> -DAUTHOR=<name> -DMAKER=<name>
#         -DHOME_PAGE=<address> -P licenses.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/component-table.cmake)

set(ours ${QT_PREFIX}/share/ladevir)
string(ASCII 239 187 191 bom)

# write_notice(<name> <text>)
function(write_notice name text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}\n")
    file(WRITE ${OUT}/${name}.new "${bom}${text}")
    file(RENAME ${OUT}/${name}.new ${OUT}/${name})
endfunction()

# copy_notice(<name> <file>)
function(copy_notice name file)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${name}: ${file} is missing (was Qt built by packaging/windows/build.sh?)")
    endif()
    file(READ "${file}" text)
    write_notice(${name} "${text}")
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Ours.
write_notice(Ladevir-copyright.txt "\
${LADEVIR_PRODUCT_NAME}, version ${PROJECT_VERSION}
© 2006 ${AUTHOR}
${MAKER}, ${HOME_PAGE}

Все права принадлежат автору. Разрешения копировать, изменять или передавать
эту программу автор не давал; пока он его не даст, действуют только те права,
которые даёт сам закон.

All rights reserved by the author. No licence to copy, change or pass on this
program has been stated; until the author states one, only the rights that the
law itself gives apply.

The sign pictures and icons are the author's own drawings. Some of their
pictograms are adapted from icon sets; the sets, their authors and their
licences (among them the attribution that Creative Commons Attribution 3.0
asks for) are listed in Ladevir-NOTICE.txt.
")
copy_notice(Ladevir-NOTICE.txt ${SOURCE_DIR}/NOTICE)

# Qt: what it is, its source and how it was built (recorded by the build).
file(STRINGS ${ours}/source.txt record)
set(qt_package "")
set(qt_translations "")
set(qt_compiler "")
set(qt_configure "")
set(qt_toolchain "")
foreach(line IN LISTS record)
    if(line MATCHES "^package: (.*)$")
        set(qt_package "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^translations: (.*)$")
        set(qt_translations "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^compiler: (.*)$")
        set(qt_compiler "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^configure: (.*)$")
        string(APPEND qt_configure "      ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^toolchain: (.*)$")
        string(APPEND qt_toolchain "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(NOT qt_package MATCHES "^([^ ]+) ([^ ]+)$")
    message(FATAL_ERROR "${ours}/source.txt names no source package")
endif()
set(qt_source "${CMAKE_MATCH_1}")
set(qt_version "${CMAKE_MATCH_2}")
if(NOT qt_translations MATCHES "^([^ ]+) ([^ ]+) from ([^ ]+) ([^ ]+)$")
    message(FATAL_ERROR "${ours}/source.txt names no translations package")
endif()
set(tr_package "${CMAKE_MATCH_1}")
set(tr_version "${CMAKE_MATCH_2}")
set(tr_source "${CMAKE_MATCH_3}")
set(tr_source_version "${CMAKE_MATCH_4}")
set(qt_files "")
foreach(file IN LISTS LADEVIR_COMPONENT_qt_FILES)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND qt_files "    ${file}\n")
endforeach()
write_notice(Qt.txt "\
Qt 6.4.2

${qt_files}
are Qt 6.4.2: libraries and plugins of its module qtbase. Qt is Copyright
(C) The Qt Company Ltd. and other contributors. These files are used under
the GNU Lesser General Public License version 3 (LGPL-3.0.txt), which adds
its permissions to the GNU General Public License version 3 (GPL-3.0.txt).
Qt's entry point (src/entrypoint/qtentrypoint_win.cpp), linked into
ladevir.exe, is under the BSD 3-Clause licence (BSD-3-Clause.txt). The
third-party code Qt compiles into these DLLs, with its notices, is in
Qt-third-party.txt.

translations\\qtbase_ru.qm is Qt's own Russian translation, from its module
qttranslations 6.4.2, Copyright (C) The Qt Company Ltd.; Debian's package of
it states its licence as the GNU General Public License version 3 with The
Qt Company GPL Exception 1.0 (qt6-translations-copyright.txt, Debian's
copyright file of that package, and GPL-3.0.txt).

ladevir.exe uses the DLLs as shared libraries: they may be replaced with
another build of Qt 6.4 placed in the same folder.

Their source, exactly: Debian's source package ${qt_source}, version
${qt_version}, with Debian's patches as dpkg-source applies them:
    apt-get source ${qt_source}=${qt_version}
    https://snapshot.debian.org/package/${qt_source}/${qt_version}/
The translation is the file of Debian's binary package ${tr_package}
${tr_version}, built from the source package ${tr_source} ${tr_source_version}:
    apt-get source ${tr_source}=${tr_source_version}
    https://snapshot.debian.org/package/${tr_source}/${tr_source_version}/

The DLLs were built with Debian's mingw-w64 cross compiler
(${qt_compiler}), configured with CMake so:
    cmake -S <the unpacked source> -B <build>
${qt_configure}
then built and installed with cmake --build and cmake --install. The
toolchain file i686-w64-mingw32.cmake it names reads:
${qt_toolchain}")
copy_notice(qt6-translations-copyright.txt /usr/share/doc/qt6-translations-l10n/copyright)
copy_notice(LGPL-3.0.txt ${ours}/LICENSES/LGPL-3.0-only.txt)
copy_notice(GPL-3.0.txt ${ours}/LICENSES/GPL-3.0-only.txt)
copy_notice(BSD-3-Clause.txt ${ours}/LICENSES/BSD-3-Clause.txt)

# The third-party code in the shipped Qt DLLs, as the Qt build recorded it.
set(qt_dlls "")
foreach(file IN LISTS LADEVIR_COMPONENT_qt_FILES)
    if(file MATCHES "\\.dll$")
        get_filename_component(name ${file} NAME)
        list(APPEND qt_dlls ${name})
    endif()
endforeach()
file(STRINGS ${ours}/attributions.tsv rows)
set(ids "")
foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 library)
    list(GET fields 1 id)
    list(GET fields 4 notice)
    if(library IN_LIST qt_dlls)
        list(APPEND ids ${id})
        list(APPEND in_${id} ${library})
        set(notice_${id} ${notice})
    endif()
endforeach()
list(REMOVE_DUPLICATES ids)
list(SORT ids CASE INSENSITIVE)
set(parts "\
Third-party code in Qt's DLLs

Qt's build compiles the code below into the Qt DLLs shipped with
${LADEVIR_PRODUCT_NAME}, as its own dependency graph records it (sources and
the headers they include). For each: the DLLs it is in, who holds its
copyright, its licence and the licence's text, as Qt's source has them.
")
foreach(id IN LISTS ids)
    list(REMOVE_DUPLICATES in_${id})
    list(JOIN in_${id} ", " dlls)
    file(READ ${ours}/${notice_${id}} text)
    string(APPEND parts "\n${id}: in ${dlls}\n========================================================================\n${text}")
endforeach()
write_notice(Qt-third-party.txt "${parts}")

copy_notice(libjpeg-turbo-LICENSE.md ${JPEG_PREFIX}/share/doc/libjpeg-turbo/LICENSE.md)
copy_notice(libjpeg-turbo-README.ijg ${JPEG_PREFIX}/share/doc/libjpeg-turbo/README.ijg)
copy_notice(GCC-runtime-library-exception.txt ${ours}/runtime/gcc-runtime-library-exception.txt)
copy_notice(winpthreads-COPYING.txt ${ours}/runtime/winpthreads-COPYING)
copy_notice(mingw-w64-runtime.txt ${ours}/runtime/mingw-w64-runtime.txt)

# README.txt: what is under which, as the table says, one file a line: short
# lines, for the installer's licence page too.
set(readme "\
${LADEVIR_PRODUCT_NAME}, версия ${PROJECT_VERSION}: из чего состоит программа

В этой папке — уведомления и тексты лицензий всех частей
программы. Для каждой части указаны её файлы рядом с ladevir.exe
и тексты в этой папке, которые к ней относятся. Откуда взят
исходный код Qt и как собраны его библиотеки, сказано в Qt.txt.
")
foreach(id IN LISTS LADEVIR_COMPONENTS)
    string(APPEND readme "\n${LADEVIR_COMPONENT_${id}_NAME}\n")
    set(label "    файлы:")
    foreach(file IN LISTS LADEVIR_COMPONENT_${id}_FILES)
        string(REPLACE "/" "\\" file "${file}")
        string(APPEND readme "${label} ${file}\n")
        set(label "          ")
    endforeach()
    list(JOIN LADEVIR_COMPONENT_${id}_NOTICES ", " notices)
    string(APPEND readme "    тексты: ${notices}\n")
endforeach()
write_notice(README.txt "${readme}")

foreach(notice IN LISTS LADEVIR_NOTICES)
    if(NOT EXISTS ${OUT}/${notice})
        message(FATAL_ERROR "components.cmake names ${notice}, which licenses.cmake does not write")
    endif()
endforeach()
