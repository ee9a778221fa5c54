# cmake -DSTAGE=<dir> -DAPP_ID=<id> -DPROGRAM=<name> -DICON_SIZES=<sizes> [-DPRINT_MODULE=<path>] -P check-layout.cmake
cmake_minimum_required(VERSION 3.25)
# What a staged install must hold, and that the pictures and archives in it
# are what their names say.
set(usr ${STAGE}/usr)
set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

foreach(file
        bin/${PROGRAM}
        share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/scalable/apps/${APP_ID}.svg
        share/man/man1/${PROGRAM}.1.gz
        share/doc/${PROGRAM}/copyright
        share/doc/${PROGRAM}/changelog.gz
        share/doc/${PROGRAM}/NOTICE
        share/${PROGRAM}/Help.chm
        ${PRINT_MODULE})
    if(NOT EXISTS ${usr}/${file})
        fail("missing: ${file}")
    endif()
endforeach()

foreach(size IN LISTS ICON_SIZES)
    set(png ${usr}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${png})
        fail("missing: the ${size} pixel icon")
        continue()
    endif()
    # PNG signature, then the IHDR chunk: width and height, big-endian.
    file(READ ${png} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    string(SUBSTRING "${head}" 32 8 width)
    string(SUBSTRING "${head}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        fail("the ${size}x${size} icon is ${width}x${height} (signature ${signature})")
    endif()
endforeach()

foreach(gz share/man/man1/${PROGRAM}.1.gz share/doc/${PROGRAM}/changelog.gz)
    if(EXISTS ${usr}/${gz})
        # gzip magic, deflate, no flags (no file name) and a zero time stamp.
        file(READ ${usr}/${gz} head LIMIT 8 HEX)
        if(NOT head STREQUAL "1f8b080000000000")
            fail("${gz} is not a gzip file without a time stamp: ${head}")
        endif()
    endif()
endforeach()

# The help is a compiled help file, with its magic.
if(EXISTS ${usr}/share/${PROGRAM}/Help.chm)
    file(READ ${usr}/share/${PROGRAM}/Help.chm head LIMIT 4 HEX)
    if(NOT head STREQUAL "49545346") # ITSF
        fail("share/${PROGRAM}/Help.chm is no compiled help file: it begins with '${head}'")
    endif()
endif()

# The desktop entry names the icon and the program that are installed, and
# starts it in the help's folder, where F1 finds Help.chm.
file(STRINGS ${usr}/share/applications/${APP_ID}.desktop entry)
foreach(expected "Icon=${APP_ID}" "Exec=${PROGRAM}" "StartupWMClass=${PROGRAM}" "Path=/usr/share/${PROGRAM}")
    if(NOT expected IN_LIST entry)
        fail("the desktop entry lacks ${expected}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "install layout:\n  ${text}")
endif()
