# Run by CPack on the staged package tree, before it is packed: strips the
# program and the printing module as Debian's own tools do, dropping the
# compiler's notes too.
find_program(strip NAMES strip REQUIRED)
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
file(GLOB_RECURSE modules ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/lib/*.so)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${strip} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(module IN LISTS modules)
    execute_process(COMMAND ${strip} --strip-unneeded --remove-section=.comment --remove-section=.note ${module}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
