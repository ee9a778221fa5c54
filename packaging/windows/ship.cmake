# The two ways the Windows program ships, both named with the version:
#   ladevir-<version>-win32.zip        the portable folder, zipped
#   ladevir-<version>-win32-setup.exe  an NSIS installer of the same files
# Included from packaging/CMakeLists.txt in a Windows build.

# Their names and places are set in windows.cmake, for the tests too.

# What ladevir.exe loads beyond Windows itself (the Windows tests check it).
# The print module and the Qt it needs are loaded at the first print only.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
set(files "$<TARGET_FILE:ladevir>=ladevir.exe" "$<TARGET_FILE:ladevir_print>=$<TARGET_FILE_NAME:ladevir_print>")
foreach(qt Core Gui Widgets PrintSupport)
    list(APPEND files "$<TARGET_FILE:Qt6::${qt}>=$<TARGET_FILE_NAME:Qt6::${qt}>")
endforeach()
list(APPEND files
    "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>=platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>"
    "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>=styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>")
list(APPEND files "${QT6_INSTALL_PREFIX}/translations/qtbase_ru.qm=translations/qtbase_ru.qm")
# The help beside the program: F1 names it bare, so Windows looks for it in
# the current folder, which the Start-menu entry makes this one.
list(APPEND files "${LADEVIR_HELP_CHM}=Help.chm")
foreach(dll IN LISTS LADEVIR_RUNTIME_DLL_PATHS)
    get_filename_component(name ${dll} NAME)
    list(APPEND files "${dll}=${name}")
endforeach()

# The licenses folder: the notices components.cmake names, written by
# licenses.cmake from what the Qt and libjpeg-turbo builds recorded.
set(QT_PREFIX ${QT6_INSTALL_PREFIX})
get_target_property(jpeg_library JPEG::JPEG IMPORTED_LOCATION_RELEASE)
if(NOT jpeg_library)
    get_target_property(jpeg_library JPEG::JPEG IMPORTED_LOCATION)
endif()
get_filename_component(JPEG_PREFIX "${jpeg_library}" DIRECTORY)
get_filename_component(JPEG_PREFIX "${JPEG_PREFIX}" DIRECTORY)
set(BUILD_DIR ${CMAKE_BINARY_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/component-table.cmake)
set(LADEVIR_LICENSES_DIR ${CMAKE_BINARY_DIR}/licenses)
set(license_files "")
foreach(notice IN LISTS LADEVIR_NOTICES ITEMS README.txt)
    list(APPEND license_files ${LADEVIR_LICENSES_DIR}/${notice})
    list(APPEND files "${LADEVIR_LICENSES_DIR}/${notice}=licenses/${notice}")
endforeach()
set(windows ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(OUTPUT ${license_files}
    COMMAND ${CMAKE_COMMAND} -DOUT=${LADEVIR_LICENSES_DIR} -DQT_PREFIX=${QT_PREFIX} -DJPEG_PREFIX=${JPEG_PREFIX}
            -DBUILD_DIR=${BUILD_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            "-DLADEVIR_PRODUCT_NAME=${LADEVIR_PRODUCT_NAME}" -DPROJECT_VERSION=${PROJECT_VERSION}
            "-DAUTHOR=${LADEVIR_AUTHOR_NAME}" "-DMAKER=${LADEVIR_MAKER_NAME}" "-DHOME_PAGE=${LADEVIR_HOME_PAGE}"
            -P ${windows}/licenses.cmake
    DEPENDS ${windows}/licenses.cmake ${windows}/components.cmake ${windows}/component-table.cmake
            ${PROJECT_SOURCE_DIR}/NOTICE ${QT_PREFIX}/share/ladevir/source.txt
            ${QT_PREFIX}/share/ladevir/attributions.tsv
    VERBATIM)

add_custom_command(OUTPUT ${LADEVIR_PORTABLE_DIR}/ladevir.exe ${CMAKE_BINARY_DIR}/portable/files.nsh
    COMMAND ${CMAKE_COMMAND} -DOUT=${LADEVIR_PORTABLE_DIR} -DSTRIP=${CMAKE_STRIP} "-DFILES=${files}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/stage.cmake
    DEPENDS ladevir ladevir_print ladevir_help ${LADEVIR_HELP_CHM} ${CMAKE_CURRENT_SOURCE_DIR}/windows/stage.cmake ${license_files}
    VERBATIM)
add_custom_command(OUTPUT ${LADEVIR_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${LADEVIR_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${LADEVIR_ZIP} --format=zip ${LADEVIR_PORTABLE_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/portable
    DEPENDS ${LADEVIR_PORTABLE_DIR}/ladevir.exe
    VERBATIM)

find_program(LADEVIR_MAKENSIS makensis DOC "NSIS (Debian: nsis)")
set(outputs ${LADEVIR_ZIP})
if(LADEVIR_MAKENSIS)
    # ladevir_installer(<output> <makensis option>...)
    function(ladevir_installer output)
        add_custom_command(OUTPUT ${output}
            # makensis reads its arguments through the locale: in C or POSIX it
            # cannot take the copyright sign, so it gets a UTF-8 one whatever ours is.
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                    ${LADEVIR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${ARGN}
                    "-DPRODUCT=${LADEVIR_PRODUCT_NAME}" -DAPP_ID=${LADEVIR_APP_ID} -DVERSION=${PROJECT_VERSION}
                    "-DPUBLISHER=${LADEVIR_MAKER_NAME}" "-DCOPYRIGHT=© 2006 ${LADEVIR_AUTHOR_NAME}"
                    "-DHOMEPAGE=${LADEVIR_HOME_PAGE}" -DSTAGE=${CMAKE_BINARY_DIR}/portable
                    -DPORTABLE=${LADEVIR_PORTABLE_DIR} -DICON=${LADEVIR_ICO} -DOUTFILE=${output}
                    ${CMAKE_CURRENT_SOURCE_DIR}/windows/ladevir.nsi
            DEPENDS ${LADEVIR_PORTABLE_DIR}/ladevir.exe ${CMAKE_CURRENT_SOURCE_DIR}/windows/ladevir.nsi ${LADEVIR_ICO}
            VERBATIM)
    endfunction()
    ladevir_installer(${LADEVIR_SETUP})
    list(APPEND outputs ${LADEVIR_SETUP})
    if(LADEVIR_BUILD_TESTS)
        # The same installer for the tests under Wine, which cannot be
        # anything but an administrator there: this one believes it is not,
        # until it has run itself again as one.
        ladevir_installer(${LADEVIR_ELEVATION_SETUP} -DTEST_ELEVATION)
        list(APPEND outputs ${LADEVIR_ELEVATION_SETUP})
    endif()
else()
    message(STATUS "makensis not found (Debian: nsis): no installer")
endif()
add_custom_target(ladevir_ship ALL DEPENDS ${outputs})
