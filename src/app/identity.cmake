# The program's names, in one place, beside the build settings header that
# hands them to the code (buildsettings.h.in); packaging/ and bench/ read them
# from here too. The first four are cache entries a packager may set.
set(LADEVIR_HOME_PAGE "http://www.example.com/" CACHE STRING "The maker's home page (an http address ending in a slash)")
set(LADEVIR_AUTHOR_EMAIL "author@example.com" CACHE STRING "The author's e-mail address")
set(LADEVIR_MAKER_NAME "Maker" CACHE STRING "The maker's name, shown after \"Автор: \" in the about box")
set(LADEVIR_AUTHOR_NAME "Author" CACHE STRING "The author's name")

# The window's title and the name the desktop and the installer show.
set(LADEVIR_PRODUCT_NAME "Ладевир РФ 2006")
# The executable, and the X11 window class, which the desktop entry's
# StartupWMClass repeats.
set(LADEVIR_PROGRAM ladevir)
# One id names the desktop entry, the icons, the metainfo and the Windows
# uninstall key; the program hands it to Qt as its desktop file name.
set(LADEVIR_APP_ID ru.ladevir.Ladevir)
