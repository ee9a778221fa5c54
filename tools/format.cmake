# The style check, and the fix, over one list of files: every C++ source and
# header git tracks. Needs no build:
#   cmake -P tools/format.cmake           fails on any drift from .clang-format
#   cmake -DFIX=ON -P tools/format.cmake  rewrites the files that drift
# The build's format-check and format targets run the same.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

find_program(CLANG_FORMAT clang-format)
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is not installed (Debian package clang-format)")
endif()
find_program(GIT git)
execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY "${root}" OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT GIT OR NOT status EQUAL 0)
    message(FATAL_ERROR "the files to check are the ones git tracks: run this in a git checkout")
endif()
string(REPLACE "\n" ";" listed "${listed}")
# A file deleted but not yet committed is no longer there to check.
set(files "")
foreach(f IN LISTS listed)
    if(NOT f STREQUAL "" AND EXISTS "${root}/${f}")
        list(APPEND files "${f}")
    endif()
endforeach()
if(NOT files)
    return()
endif()

if(FIX)
    execute_process(COMMAND ${CLANG_FORMAT} -i ${files} WORKING_DIRECTORY "${root}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "clang-format -i failed")
    endif()
    return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY "${root}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the files above drift from .clang-format; "
        "cmake -DFIX=ON -P tools/format.cmake (or the build's format target) puts them right")
endif()
