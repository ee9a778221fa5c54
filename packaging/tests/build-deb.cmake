# cmake -DBUILD_DIR=<build> -DOUT=<dir> -P build-deb.cmake
# Builds the Debian package with CPack into <dir>, as <dir>/ladevir.deb.
file(REMOVE_RECURSE ${OUT})
execute_process(
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${status}")
endif()
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()
file(RENAME ${debs} ${OUT}/ladevir.deb)
