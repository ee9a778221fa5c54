# Compiles the help: each source with the build's names and version put in,
# in Windows' Cyrillic code page (the help viewer reads the contents and the
# index in the code page of the file's language, Russian), then chmcmd.
#   cmake -DSOURCE=<help/> -DWORK=<folder> -DOUT=<Help.chm> -DCHMCMD=<chmcmd> -DICONV=<iconv>
#         -DPAGES=<page;...> -DLADEVIR_PRODUCT_NAME=<name> -DPROJECT_VERSION=<version> -P build.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

list(JOIN PAGES "\n" LADEVIR_HELP_FILES)
string(APPEND LADEVIR_HELP_FILES "\nstyle.css")
set(files ${PAGES} style.css Help.hhc Help.hhk Help.hhp)
foreach(file IN LISTS files)
    set(source ${SOURCE}/${file})
    if(file STREQUAL "Help.hhp")
        set(source ${SOURCE}/Help.hhp.in)
    endif()
    file(READ ${source} text)
    string(CONFIGURE "${text}" text @ONLY)
    # The sources say what they are written in; the compiled pages, what they have become.
    string(REPLACE "charset=utf-8" "charset=windows-1251" text "${text}")
    file(WRITE ${WORK}/${file}.utf8 "${text}")
    # A character the code page lacks stops the build; in a page, write it as an entity (&rarr;).
    execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 ${WORK}/${file}.utf8
        OUTPUT_FILE ${WORK}/${file} ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "help/${file} has a character Windows-1251 lacks: ${error}")
    endif()
    file(REMOVE ${WORK}/${file}.utf8)
endforeach()

execute_process(COMMAND ${CHMCMD} --no-html-scan Help.hhp
    WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK}/Help.chm)
    message(FATAL_ERROR "chmcmd failed (${failed}):\n${said}")
endif()
file(RENAME ${WORK}/Help.chm ${OUT})
