# cmake -DDEB=<file> -DAPP_ID=<id> -DPROGRAM=<name> -DDEPENDS=<packages> [-DPRINT_MODULE=<path>] -P check-deb.cmake
# The package's control fields and the files it carries; PRINT_MODULE, the
# printing module's place under the prefix, where it is built.
set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
endmacro()
macro(field name var)
    execute_process(COMMAND dpkg-deb --field ${DEB} ${name} OUTPUT_VARIABLE ${var}
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endmacro()

field(Package package)
field(Version version)
field(Depends depends)
field(Recommends recommends)
if(NOT package STREQUAL PROGRAM)
    fail("Package: ${package}")
endif()
if(NOT version STREQUAL "2.0.0.6")
    fail("Version: ${version}")
endif()
# The fonts by name; the libraries as dpkg-shlibdeps found them, the
# printing module's Qt print support too.
string(REPLACE "," ";" wanted "${DEPENDS}")
list(APPEND wanted libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6)
if(PRINT_MODULE)
    list(APPEND wanted libqt6printsupport6)
endif()
foreach(dependency IN LISTS wanted)
    string(STRIP "${dependency}" dependency)
    if(NOT depends MATCHES "(^|, )${dependency}( |,|$)")
        fail("Depends lacks ${dependency}: ${depends}")
    endif()
endforeach()

# A viewer for the help, which Debian has.
if(NOT recommends MATCHES "(^|, )xchm(,|$)")
    fail("Recommends lacks xchm: ${recommends}")
endif()

# Started from its desktop entry, it runs where the help is.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${DEB} COMMAND tar -xO ./usr/share/applications/${APP_ID}.desktop
    OUTPUT_VARIABLE entry COMMAND_ERROR_IS_FATAL ANY)
if(NOT entry MATCHES "\nPath=/usr/share/${PROGRAM}\n")
    fail("the desktop entry does not start the program in /usr/share/${PROGRAM}:\n${entry}")
endif()

execute_process(COMMAND dpkg-deb --contents ${DEB} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
set(module "")
if(PRINT_MODULE)
    set(module usr/${PRINT_MODULE})
endif()
foreach(file
        usr/bin/${PROGRAM}
        usr/share/applications/${APP_ID}.desktop
        usr/share/metainfo/${APP_ID}.metainfo.xml
        usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
        usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
        usr/share/man/man1/${PROGRAM}.1.gz
        usr/share/doc/${PROGRAM}/copyright
        usr/share/doc/${PROGRAM}/NOTICE
        usr/share/doc/${PROGRAM}/changelog.gz
        usr/share/${PROGRAM}/Help.chm
        ${module})
    string(REPLACE "." "\\." pattern "${file}")
    if(NOT contents MATCHES " \\./${pattern}\n")
        fail("the package lacks ${file}")
    endif()
endforeach()
# Files are root's, not the builder's.
string(REPLACE "\n" ";" lines "${contents}")
foreach(line IN LISTS lines)
    if(line AND NOT line MATCHES " root/root ")
        fail("not root's: ${line}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Debian package:\n  ${text}")
endif()
