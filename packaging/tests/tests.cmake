# Checks of the installed files, the Debian package and the Windows resources.
# Tools that are missing make their checks skip, saying which package to install.

# ladevir_tool_test(<name> <tool> <Debian package> COMMAND...)
function(ladevir_tool_test name tool package)
    if(tool)
        add_test(NAME ${name} ${ARGN})
    else()
        add_test(NAME ${name} COMMAND sh -c "echo '${name} needs ${package}: skipped'; exit 77")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

set(checks ${CMAKE_CURRENT_SOURCE_DIR}/tests)
set(stage ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(share ${stage}/usr/share)

# cmake --install into a fresh DESTDIR; the checks below read what lands there.
add_test(NAME install_staged COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGE=${stage} -P ${checks}/stage.cmake)
add_test(NAME install_layout COMMAND ${CMAKE_COMMAND}
    -DSTAGE=${stage} -DAPP_ID=${LADEVIR_APP_ID} -DPROGRAM=${LADEVIR_PROGRAM}
    "-DICON_SIZES=${LADEVIR_ICON_SIZES}"
    "-DPRINT_MODULE=$<$<TARGET_EXISTS:ladevir_print>:${LADEVIR_PRINT_MODULE_DIR}/$<TARGET_FILE_NAME:ladevir_print>>"
    -P ${checks}/check-layout.cmake)

find_program(LADEVIR_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(LADEVIR_APPSTREAMCLI appstreamcli)
ladevir_tool_test(install_desktop_entry "${LADEVIR_DESKTOP_FILE_VALIDATE}" desktop-file-utils
    COMMAND ${LADEVIR_DESKTOP_FILE_VALIDATE} ${share}/applications/${LADEVIR_APP_ID}.desktop)
ladevir_tool_test(install_metainfo "${LADEVIR_APPSTREAMCLI}" appstream
    COMMAND ${LADEVIR_APPSTREAMCLI} validate --no-net --explain ${share}/metainfo/${LADEVIR_APP_ID}.metainfo.xml)
# The whole tree as a software centre sees it: metainfo, desktop entry and icons together.
ladevir_tool_test(install_tree "${LADEVIR_APPSTREAMCLI}" appstream
    COMMAND ${LADEVIR_APPSTREAMCLI} validate-tree --no-net --explain ${stage})

# F1 in the program as its desktop entry starts it, on a real X display.
ladevir_x_test(realwindow_help TIMEOUT 60
    COMMAND ${PROJECT_SOURCE_DIR}/tests/realwindow/help.sh ${stage} ${LADEVIR_APP_ID} ${LADEVIR_HELP_CHM})

set_tests_properties(install_staged PROPERTIES FIXTURES_SETUP staged)
set_tests_properties(install_layout install_desktop_entry install_metainfo install_tree realwindow_help
    PROPERTIES FIXTURES_REQUIRED staged)
# Both exit 0 on warnings; we take none. Notes (appstreamcli's I: and P:,
# such as a plain-http home page) are fine.
set_tests_properties(install_desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ": (error|warning): ")
set_tests_properties(install_metainfo install_tree PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n) *[EW]: ")

# The Debian package, built by CPack into a directory of its own.
set(deb_dir ${CMAKE_CURRENT_BINARY_DIR}/deb)
find_program(LADEVIR_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(LADEVIR_LINTIAN lintian)
ladevir_tool_test(deb_build "${LADEVIR_DPKG_SHLIBDEPS}" dpkg-dev
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${deb_dir} -P ${checks}/build-deb.cmake)
ladevir_tool_test(deb_contents "${LADEVIR_DPKG_SHLIBDEPS}" dpkg-dev
    COMMAND ${CMAKE_COMMAND} -DDEB=${deb_dir}/ladevir.deb -DAPP_ID=${LADEVIR_APP_ID}
    -DPROGRAM=${LADEVIR_PROGRAM} "-DDEPENDS=${CPACK_DEBIAN_PACKAGE_DEPENDS}"
    "-DPRINT_MODULE=$<$<TARGET_EXISTS:ladevir_print>:${LADEVIR_PRINT_MODULE_DIR}/$<TARGET_FILE_NAME:ladevir_print>>"
    -P ${checks}/check-deb.cmake)
ladevir_tool_test(deb_lintian "${LADEVIR_LINTIAN}" lintian
    COMMAND ${LADEVIR_LINTIAN} --fail-on error --info
    ${deb_dir}/ladevir.deb)
set_tests_properties(deb_build PROPERTIES FIXTURES_SETUP deb)
set_tests_properties(deb_contents deb_lintian PROPERTIES FIXTURES_REQUIRED deb)

# The cache the Windows build keeps qtbase and libjpeg-turbo in, with a stand-in build.
add_test(NAME windows_cache COMMAND ${checks}/check-cache.sh)

# The Windows resources, compiled by mingw's windres and read back.
find_program(LADEVIR_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres)
set(awkward_rc ${CMAKE_CURRENT_BINARY_DIR}/windows/awkward/ladevir.rc)
if(LADEVIR_WINDRES AND have_ico)
    find_package(Qt6 REQUIRED COMPONENTS Gui Test)
    # Settings that are hard to write into a .rc: quotes, a backslash, a
    # Cyrillic letter before a hex digit, a character beyond 16 bits.
    set(LADEVIR_AWKWARD_MAKER "ООО \"Ладевир\" Ф1Б")
    set(LADEVIR_AWKWARD_AUTHOR "И. Ф. Бабаев \\ 🚗")
    set(LADEVIR_AWKWARD_HOME_PAGE "http://пример.рф/a;b?c=d")
    ladevir_configure_rc(${awkward_rc}
        "${LADEVIR_AWKWARD_MAKER}" "${LADEVIR_AWKWARD_AUTHOR}" "${LADEVIR_AWKWARD_HOME_PAGE}")
    configure_file(tests/winresources.h.in tests/winresources.h @ONLY)
    ladevir_test(tst_winresources tests/tst_winresources.cpp LIBS Qt6::Gui)
    target_include_directories(tst_winresources PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tests)
    add_dependencies(tst_winresources ladevir_icons)
else()
    ladevir_tool_test(tst_winresources "" "binutils-mingw-w64-i686, librsvg2-bin and icoutils")
endif()
