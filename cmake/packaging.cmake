# The Debian package: `cpack` in a build folder makes zorviclock_<version>_<arch>.deb from the
# install rules. Library dependencies come from dpkg-shlibdeps; the rest are what the clock
# needs at run time without linking to it.
set(CPACK_GENERATOR DEB CACHE STRING "CPack generators")
set(CPACK_PACKAGE_NAME zorviclock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
set(CPACK_PACKAGE_CONTACT "${ZORVI_MAINTAINER}" CACHE STRING "Maintainer field of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinnable analog desktop clock with a Chinese calendar page")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "One small frameless window stays above the other windows and shows either\n"
    "an analog clock face with moving hands, shaped like the face and its hands,\n"
    "or a calendar page: a month grid or a tear-off day page with the Chinese\n"
    "lunar date and the day's festival. It offers six skins at four sizes and\n"
    "the user's own from a skins folder, slides off the screen edge and back,\n"
    "and can chime every hour.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin is loaded, not linked; the calendar pages need a CJK font; the
# festival texts are unpacked by tar and gzip through the shell. Both are always installed,
# so they carry the versions the clock is tested with, as Debian asks of such dependencies.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wqy-zenhei | fonts-noto-cjk, tar (>= 1.34), gzip (>= 1.12)")
# The hourly chime plays through the first of these that is installed; without any it is silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-bin | pulseaudio-utils | ffmpeg | mpg123")

# What Debian asks of every package besides the program: the copyright in its machine-readable
# form, the changelog and a manual page for each command, the last two compressed
# reproducibly (gzip -9n). They are made when the build folder is configured, from the
# project's version and release day.
include(GNUInstallDirs)
set(ZORVI_DOC_BUILD ${CMAKE_BINARY_DIR}/package-docs)
execute_process(COMMAND date -u -d ${ZORVI_RELEASE_DATE} -R OUTPUT_VARIABLE ZORVI_RELEASE_DAY
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(source docs/package/changelog docs/man/zorviclock.1 docs/man/zorviclock-lunar.1)
    get_filename_component(name ${source} NAME)
    configure_file(${PROJECT_SOURCE_DIR}/${source}.in ${ZORVI_DOC_BUILD}/${name} @ONLY)
    execute_process(COMMAND gzip -9nkf ${ZORVI_DOC_BUILD}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# How to make a skin, for the makers the manual page points to.
configure_file(${PROJECT_SOURCE_DIR}/docs/skins.md ${ZORVI_DOC_BUILD}/skins.md COPYONLY)
execute_process(COMMAND gzip -9nkf ${ZORVI_DOC_BUILD}/skins.md COMMAND_ERROR_IS_FATAL ANY)
install(FILES docs/package/copyright ${ZORVI_DOC_BUILD}/changelog.gz ${ZORVI_DOC_BUILD}/skins.md.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZORVI_DOC_BUILD}/zorviclock.1.gz ${ZORVI_DOC_BUILD}/zorviclock-lunar.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
