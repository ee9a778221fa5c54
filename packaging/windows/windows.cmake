# A Windows build (a cross build with mingw-w64): where the runtime DLLs
# are, and how the tests run under Wine.

# The mingw runtime DLLs, in a folder of their own: the sysroot's whole lib
# folder holds DLLs (zlib1.dll) that would shadow Wine's own.
set(LADEVIR_RUNTIME_DLLS libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
set(LADEVIR_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
foreach(dll IN LISTS LADEVIR_RUNTIME_DLLS)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    file(COPY ${path} DESTINATION ${LADEVIR_RUNTIME_DIR})
    list(APPEND LADEVIR_RUNTIME_DLL_PATHS ${path})
endforeach()

# What ships (packaging/windows/ship.cmake makes them).
set(LADEVIR_PORTABLE_NAME ladevir-${PROJECT_VERSION}-win32)
set(LADEVIR_PORTABLE_DIR ${CMAKE_BINARY_DIR}/portable/${LADEVIR_PORTABLE_NAME})
set(LADEVIR_ZIP ${CMAKE_BINARY_DIR}/${LADEVIR_PORTABLE_NAME}.zip)
set(LADEVIR_SETUP ${CMAKE_BINARY_DIR}/${LADEVIR_PORTABLE_NAME}-setup.exe)
set(LADEVIR_ELEVATION_SETUP ${CMAKE_BINARY_DIR}/packaging/windows/elevation-test-setup.exe)

if(NOT LADEVIR_BUILD_TESTS)
    return()
endif()

# CTest starts every test program through wine-run, which uses a Wine prefix
# inside the build tree.
find_program(LADEVIR_WINE wine DOC "Wine (Debian: wine, wine32)")
if(NOT LADEVIR_WINE)
    message(FATAL_ERROR "The Windows build's tests need Wine (Debian: wine, wine32); or -DLADEVIR_BUILD_TESTS=OFF")
endif()

# Windows paths on Wine's drive Z:, the root of the Linux file system.
function(ladevir_wine_path var path)
    string(REPLACE "/" "\\" path "${path}")
    set(${var} "Z:${path}" PARENT_SCOPE)
endfunction()
ladevir_wine_path(runtime "${LADEVIR_RUNTIME_DIR}")
ladevir_wine_path(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(LADEVIR_WINEPATH "${qt_bin};${runtime}")
set(LADEVIR_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(LADEVIR_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${LADEVIR_WINE_RUN} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LADEVIR_WINE_RUN})

# Qt's own windows platform, on an X display that the wine_session fixture
# gives the whole run (packaging/windows/tests.cmake): on Wine's null display
# driver it cannot create windows, and Qt's offscreen platform on Windows
# finds no fonts. One test at a time on that display, since they wait for
# their windows to be active and would take the focus from each other. The
# soak storm is shorter here: the full one runs in both Linux suites.
set(LADEVIR_TEST_ENVIRONMENT "WINEQT_QPA_PLATFORM=windows;LADEVIR_SOAK_EVENTS=5000")
set(LADEVIR_TEST_PROPERTIES FIXTURES_REQUIRED wine_session RESOURCE_LOCK wine_display)
