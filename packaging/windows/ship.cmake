# The two ways the Windows program ships, both named with the version:
#   ladevir-<version>-win32.zip        the portable folder, zipped
#   ladevir-<version>-win32-setup.exe  an NSIS installer of the same files
# Included from packaging/CMakeLists.txt in a Windows build.

# Their names and places are set in windows.cmake, for the tests too.

# What ladevir.exe loads beyond Windows itself (the Windows tests check it).
set(files "$<TARGET_FILE:ladevir>=ladevir.exe")
foreach(qt Core Gui Widgets)
    list(APPEND files "$<TARGET_FILE:Qt6::${qt}>=$<TARGET_FILE_NAME:Qt6::${qt}>")
endforeach()
list(APPEND files
    "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>=platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>"
    "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>=styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>")
list(APPEND files "${QT6_INSTALL_PREFIX}/translations/qtbase_ru.qm=translations/qtbase_ru.qm")
foreach(dll IN LISTS LADEVIR_RUNTIME_DLL_PATHS)
    get_filename_component(name ${dll} NAME)
    list(APPEND files "${dll}=${name}")
endforeach()

add_custom_command(OUTPUT ${LADEVIR_PORTABLE_DIR}/ladevir.exe ${CMAKE_BINARY_DIR}/portable/files.nsh
    COMMAND ${CMAKE_COMMAND} -DOUT=${LADEVIR_PORTABLE_DIR} -DSTRIP=${CMAKE_STRIP} "-DFILES=${files}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/stage.cmake
    DEPENDS ladevir ${CMAKE_CURRENT_SOURCE_DIR}/windows/stage.cmake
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
    add_custom_command(OUTPUT ${LADEVIR_SETUP}
        # makensis reads its arguments through the locale: in C or POSIX it
        # cannot take the copyright sign, so it gets a UTF-8 one whatever ours is.
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                ${LADEVIR_MAKENSIS} -V2 -INPUTCHARSET UTF8
                "-DPRODUCT=${LADEVIR_PRODUCT_NAME}" -DAPP_ID=${LADEVIR_APP_ID}
                -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${LADEVIR_MAKER_NAME}" "-DCOPYRIGHT=© 2006 ${LADEVIR_AUTHOR_NAME}" "-DHOMEPAGE=${LADEVIR_HOME_PAGE}"
                -DSTAGE=${CMAKE_BINARY_DIR}/portable -DICON=${LADEVIR_ICO} -DOUTFILE=${LADEVIR_SETUP}
                ${CMAKE_CURRENT_SOURCE_DIR}/windows/ladevir.nsi
        DEPENDS ${LADEVIR_PORTABLE_DIR}/ladevir.exe ${CMAKE_CURRENT_SOURCE_DIR}/windows/ladevir.nsi ${LADEVIR_ICO}
        VERBATIM)
    list(APPEND outputs ${LADEVIR_SETUP})
else()
    message(STATUS "makensis not found (Debian: nsis): no installer")
endif()
add_custom_target(ladevir_ship ALL DEPENDS ${outputs})
