# The Debian package: `cpack` in a build folder makes zorviclock_<version>_<arch>.deb from the
# install rules. Library dependencies come from dpkg-shlibdeps; the rest are what the clock
# needs at run time without linking to it.
set(CPACK_GENERATOR DEB CACHE STRING "CPack generators")
set(CPACK_PACKAGE_NAME zorviclock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zorviclock maintainers <maintainers@zorviclock.invalid>"
    CACHE STRING "Maintainer field of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinnable analog desktop clock with a Chinese calendar page")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "One small frameless window stays above the other windows and shows either\n"
    "an analog clock face with moving hands, shaped like the face and its hands,\n"
    "or a calendar page: a month grid or a tear-off day page with the Chinese\n"
    "lunar date and the day's festival. It offers five skins at four sizes,\n"
    "slides off the screen edge and back, and can chime every hour.")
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

include(CPack)
