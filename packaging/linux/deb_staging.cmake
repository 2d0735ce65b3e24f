# Runs in cpack after the install rules filled the package's folder and
# before the package is made: adds what Debian asks of every package and
# makes the folder's bytes depend on the source alone.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(here "${CMAKE_CURRENT_LIST_DIR}")
set(doc "${root}/usr/share/doc/corvale")
if(NOT EXISTS "${root}/usr/bin/corvale")
  message(FATAL_ERROR "deb_staging: no usr/bin/corvale under ${root}")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "deb_staging: ${ARGN} failed (${status})")
  endif()
endfunction()

# Debian strips the compiler's notes too (.comment names the compiler).
run(strip --remove-section=.comment --remove-section=.note "${root}/usr/bin/corvale")

file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${here}/copyright" "${doc}/copyright")
file(COPY_FILE "${here}/changelog" "${doc}/changelog")
# -n keeps the name and time out of the gzip header.
run(gzip -9nf "${doc}/changelog" "${root}/usr/share/man/man1/corvale.1")

# 0755 for folders and the program, 0644 for everything else, whatever the
# umask; every time stamp at SOURCE_DATE_EPOCH.
run(find "${root}" -type d -exec chmod 0755 {} +)
run(find "${root}" -type f -exec chmod 0644 {} +)
run(chmod 0755 "${root}/usr/bin/corvale")
# The GNOME child and the extension's entry linker run as programs.
file(GLOB libexec_programs "${root}/usr/libexec/corvale/*")
if(libexec_programs)
  run(chmod 0755 ${libexec_programs})
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  run(find "${root}" -exec touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +)
endif()
