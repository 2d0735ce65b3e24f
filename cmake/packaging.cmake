# CPack settings for the Debian package, given to cpack by scripts/release:
#   CORVALE_BUILD_DIR=DIR cpack --config cmake/packaging.cmake -B OUT
# DIR is a Linux build configured with CMAKE_INSTALL_PREFIX=/usr and
# CMAKE_INSTALL_SYSCONFDIR=/etc; its install rules fill the package.
set(CORVALE_BUILD_DIR "$ENV{CORVALE_BUILD_DIR}")
if(NOT EXISTS "${CORVALE_BUILD_DIR}/CMakeCache.txt")
  message(FATAL_ERROR "set CORVALE_BUILD_DIR to a configured Linux release build")
endif()
get_filename_component(CORVALE_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(STRINGS "${CORVALE_BUILD_DIR}/CMakeCache.txt" version_line
     REGEX "^CMAKE_PROJECT_VERSION:STATIC=")
string(REGEX REPLACE "^[^=]*=" "" CPACK_PACKAGE_VERSION "${version_line}")

set(CPACK_GENERATOR DEB)
set(CPACK_CMAKE_GENERATOR Ninja)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CORVALE_BUILD_DIR};corvale;ALL;/")
set(CPACK_PACKAGE_NAME corvale)
set(CPACK_PACKAGE_FILE_NAME "corvale-${CPACK_PACKAGE_VERSION}-Linux")
set(CPACK_SYSTEM_NAME Linux)
set(CPACK_PACKAGE_VENDOR "The Corvale authors")
set(CPACK_PACKAGE_CONTACT "The Corvale authors <corvale@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carries the mouse cursor across monitor edges and corners")
set(CPACK_RESOURCE_FILE_LICENSE "${CORVALE_SOURCE_DIR}/LICENSE")
# The install rules write /usr/... and /etc/... under DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The man page and changelog gzipped, the copyright added, every file and
# folder with Debian's modes and the commit's time.
# deb_depends.cmake then sets Depends from what the programs call.
set(CPACK_PRE_BUILD_SCRIPTS "${CORVALE_SOURCE_DIR}/packaging/linux/deb_staging.cmake"
                            "${CORVALE_SOURCE_DIR}/packaging/linux/deb_depends.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Off: CPack's own dpkg-shlibdeps run would pin libx11-xcb1 to this
# system's version; deb_depends.cmake runs it with the real minimums.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PACKAGE_DESCRIPTION
"On a desktop with monitors of different sizes or offsets, the X server
stops the pointer where a move would leave every monitor, so it gets caught
at edges and in corners. Corvale watches the pointer while the mouse moves
(every 100 ms by default, and at once for a push into a corner, through
pointer barriers); when it stands on an edge of its monitor with another
monitor just beyond, it moves the pointer across. At rest it does nothing.
.
It has no window and prints nothing while it runs; corvale --show reports
what it sees and does. It starts at every X11 log-on through
/etc/xdg/autostart; its settings are words on its command line. On GNOME
Shell under Wayland its GNOME Shell extension does the work.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CORVALE_SOURCE_DIR}/packaging/linux/conffiles")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The GNOME Shell extension's entry links follow the installed shell.
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
     "${CORVALE_SOURCE_DIR}/packaging/linux/postinst"
     "${CORVALE_SOURCE_DIR}/packaging/linux/prerm"
     "${CORVALE_SOURCE_DIR}/packaging/linux/triggers")
