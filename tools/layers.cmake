# Each layer includes only itself and the layers below it: the catalogue
# nothing (not even Qt), forms the catalogue never, and neither of them the
# app. Includes name their layer ("forms/memo.h"), which is what this reads.
#   cmake -P tools/layers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# layer FOLDER ALLOWED-REGEX: every #include in src/FOLDER must match.
set(faults "")
function(layer folder allowed)
    file(GLOB_RECURSE sources "${root}/src/${folder}/*.cpp" "${root}/src/${folder}/*.h")
    foreach(f IN LISTS sources)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" what "${line}")
            if(NOT what MATCHES "${allowed}")
                file(RELATIVE_PATH rel "${root}" "${f}")
                list(APPEND faults "${rel}: ${what}")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The standard library is <name> without a capital Q.
layer(catalogue "^(\"catalogue/[^\"]+\"|<[^Q][^>]*>)")
layer(forms "^(\"forms/[^\"]+\"|\"[^/\"]+\\.moc\"|<[^>]+>)")
layer(app "^(\"(app|forms|catalogue)/[^\"]+\"|\"[^/\"]+\\.moc\"|<[^>]+>)")

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes that break the layering:\n  ${text}")
endif()
