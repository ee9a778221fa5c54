# cmake -DROOT=tools/signgen -P layers.cmake: fails when a file of the
# generator includes one of ours from a layer above its own. Angle-bracket
# includes are Qt's, the standard library's and libjpeg's, and are not ours.
cmake_minimum_required(VERSION 3.20)

if(NOT ROOT)
    get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
endif()

# What each layer may include: itself and what lies below it.
set(allowed_core core)
set(allowed_drawings core drawings)
set(allowed_signs core drawings signs)
set(allowed_window core window)
set(allowed_run core drawings signs window run catalogue)

set(faults "")
foreach(layer core drawings signs window run)
    file(GLOB files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
            string(REGEX MATCH "^[^/]*" top "${included}")
            if(NOT included MATCHES "/" OR NOT top IN_LIST allowed_${layer})
                file(RELATIVE_PATH where ${ROOT} ${file})
                string(APPEND faults "  ${where} includes \"${included}\"\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "an include runs up a layer (or names no layer):\n${faults}")
endif()
