# Runs in cpack after the install rules filled the package's folder: sets
# the package's Depends to what its programs really call, so it installs on
# every system that has those functions (Ubuntu 22.04's libX11 1.7.5, for
# one), not only on the one it was built on.
#
# dpkg-shlibdeps reads the symbol versions each program needs and, through
# each library's symbols file, finds the oldest library package that has
# every function called (glibc's 2.34 comes from __libc_start_main@GLIBC_2.34).
# Left to itself it pins libx11-xcb1 to the build system's own version,
# because that library ships only a shlibs file; shlibs.local beside this
# file gives its real minimum. Every ELF file in the package is read, so a
# program added to the package adds its own needs.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")

file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
set(programs)
foreach(file IN LISTS files)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND programs "${file}")
    endif()
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "deb_depends: no program under ${root}")
endif()

# dpkg-shlibdeps wants a debian/control to stand beside, even an empty one.
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps "-L${CMAKE_CURRENT_LIST_DIR}/shlibs.local" -O ${programs}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substvars ERROR_VARIABLE errors RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT substvars MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "deb_depends: dpkg-shlibdeps failed (${status}): ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" shlibs "${substvars}")
# Whatever packaging.cmake names by hand (a package the programs start
# rather than link) stays, after the libraries.
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${shlibs}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${shlibs}")
endif()
message(STATUS "deb_depends: Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
