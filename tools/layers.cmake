# Each layer includes only itself and the layers below it. Our includes name
# their layer ("forms/memo.h", "core/canvas.h"), which is what this reads;
# angle-bracket includes are Qt's, the standard library's and libjpeg's.
#   cmake -P tools/layers.cmake [-DROOT=DIR]
# Every build runs it before compiling (a wrong include fails the build),
# again whenever a file of src/ or tools/signgen/ changes; ROOT, a tree of
# the same shape, is for the suite's check that it catches one.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ROOT)
    get_filename_component(root "${ROOT}" ABSOLUTE)
else()
    get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The program: the catalogue stands on nothing, not even Qt; forms on Qt alone.
set(src_catalogue catalogue)
set(src_forms forms)
set(src_app app forms catalogue)
# The generator: the drawing engine, the drawings the sections share, the
# sections' rows, the window's own pictures, and the run over all of them.
set(tools/signgen_core core)
set(tools/signgen_drawings core drawings)
set(tools/signgen_signs core drawings signs)
set(tools/signgen_window core window)
set(tools/signgen_run core drawings signs window run catalogue)

set(faults "")
foreach(tree_layers IN ITEMS "src:catalogue;forms;app" "tools/signgen:core;drawings;signs;window;run")
    string(REPLACE ":" ";" parts "${tree_layers}")
    list(POP_FRONT parts tree)
    foreach(layer IN LISTS parts)
        file(GLOB_RECURSE files "${root}/${tree}/${layer}/*.h" "${root}/${tree}/${layer}/*.cpp")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
            foreach(line IN LISTS includes)
                file(RELATIVE_PATH where "${root}" "${file}")
                if(line MATCHES "<(Q[^>]*)>" AND layer STREQUAL "catalogue")
                    string(APPEND faults "  ${where}: <${CMAKE_MATCH_1}>, but the catalogue knows no Qt\n")
                endif()
                if(NOT line MATCHES "\"([^\"]*)\"")
                    continue()
                endif()
                set(included "${CMAKE_MATCH_1}")
                # moc's output for the file itself.
                if(included MATCHES "^[^/]+\\.moc$")
                    continue()
                endif()
                string(REGEX MATCH "^[^/]*" top "${included}")
                if(NOT included MATCHES "/" OR NOT top IN_LIST ${tree}_${layer})
                    string(APPEND faults "  ${where}: \"${included}\"\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "includes that run up a layer, or name none:\n${faults}")
endif()
