# Reads components.cmake: LADEVIR_COMPONENTS lists the rows' ids, and
# LADEVIR_COMPONENT_<id>_<NAME|FILES|LINKED|PACKAGES|QT_PARTS|NOTICES> each
# row's fields; LADEVIR_NOTICES every notice once. Needs QT_PREFIX,
# JPEG_PREFIX and BUILD_DIR, which the rows' globs name.
set(LADEVIR_COMPONENTS "")
set(LADEVIR_NOTICES "")
macro(ladevir_component id)
    cmake_parse_arguments(LADEVIR_COMPONENT_${id} "" "NAME" "FILES;LINKED;PACKAGES;QT_PARTS;NOTICES" ${ARGN})
    list(APPEND LADEVIR_COMPONENTS ${id})
    list(APPEND LADEVIR_NOTICES ${LADEVIR_COMPONENT_${id}_NOTICES})
    list(REMOVE_DUPLICATES LADEVIR_NOTICES)
endmacro()
include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
