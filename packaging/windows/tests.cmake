# The Windows build's checks of what ships: the executable as Windows sees
# it, and the installer under Wine. Included from packaging/CMakeLists.txt.

# The display and prefix the tests under Wine share (wine-session.sh).
set(session ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-session.sh)
add_test(NAME wine_session_start COMMAND ${session} start ${LADEVIR_WINE_RUN} ${LADEVIR_WINEPREFIX})
add_test(NAME wine_session_stop COMMAND ${session} stop ${LADEVIR_WINE_RUN} ${LADEVIR_WINEPREFIX})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 120)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)
add_test(NAME windows_exe
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-exe.sh ${LADEVIR_PORTABLE_DIR}
            ${PROJECT_VERSION} ${CMAKE_RC_COMPILER} ${CMAKE_OBJDUMP})
# Where Qt's platform cannot start: the program's own box, in Russian.
find_package(Qt6 REQUIRED COMPONENTS Test)
ladevir_test(tst_startfailure_win ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_startfailure_win.cpp)
target_compile_definitions(tst_startfailure_win PRIVATE "LADEVIR_PORTABLE_DIR=\"${LADEVIR_PORTABLE_DIR}\"")
add_dependencies(tst_startfailure_win ladevir_ship)

# Every file of the zip, input of the program's link and part of the Qt
# DLLs has its notice (components.cmake).
add_test(NAME windows_notices
    COMMAND ${CMAKE_COMMAND} -DZIP=${LADEVIR_ZIP} -DPORTABLE=${LADEVIR_PORTABLE_DIR} -DMAP=${LADEVIR_LINK_MAP}
            -DQT_PREFIX=${QT_PREFIX} -DJPEG_PREFIX=${JPEG_PREFIX} -DBUILD_DIR=${BUILD_DIR}
            "-DLADEVIR_PRODUCT_NAME=${LADEVIR_PRODUCT_NAME}" -DPROJECT_VERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-notices.cmake)
if(LADEVIR_MAKENSIS)
    # The uninstall as Add/Remove Programs starts it.
    add_executable(quiet-uninstall tests/quiet-uninstall.cpp)
    ladevir_warnings(quiet-uninstall)
    # It runs with nothing of the build on the search path.
    target_link_options(quiet-uninstall PRIVATE -static)
    add_test(NAME windows_installer
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/test-installer.sh ${LADEVIR_WINE_RUN} ${LADEVIR_SETUP}
                ${LADEVIR_ELEVATION_SETUP} $<TARGET_FILE:quiet-uninstall> ${LADEVIR_ZIP} ${PROJECT_VERSION}
                ${LADEVIR_MAKER_NAME})
    set_tests_properties(windows_installer PROPERTIES TIMEOUT 900
        ENVIRONMENT "LADEVIR_HELP_SCREENSHOT=${CMAKE_BINARY_DIR}/screenshot-help-wine.png")
endif()
