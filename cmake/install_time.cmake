# Helpers the install rules call while they install (from install(CODE)),
# so that they see the prefix and DESTDIR the install was given.
# An install script runs with no policies set; these functions ask for
# today's (IN_LIST among them).
cmake_policy(VERSION 3.25)

# corvale_autostart_dir(OUT SYSCONFDIR): where the X11 autostart entry
# goes. XDG autostart looks in $XDG_CONFIG_DIRS/autostart, /etc/xdg unless
# the session says otherwise, and never in PREFIX/etc: an install into the
# system's own prefixes (/usr, /usr/local) puts the entry in /etc/xdg, so
# corvale starts at the next X11 log-on; any other prefix keeps it in its
# own etc. An absolute SYSCONFDIR (a package's build names /etc) wins.
function(corvale_autostart_dir out sysconfdir)
  if(NOT IS_ABSOLUTE "${sysconfdir}")
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
      set(sysconfdir /etc)
    else()
      set(sysconfdir "${CMAKE_INSTALL_PREFIX}/${sysconfdir}")
    endif()
  endif()
  set(${out} "${sysconfdir}/xdg/autostart" PARENT_SCOPE)
endfunction()

# An install straight onto a system (no DESTDIR) lists, after its files,
# the folders it made, deepest first, in install_manifest.txt, so that
#   xargs rm -d < install_manifest.txt
# removes every file and folder it made and no folder that was there
# before. corvale_folders_begin(OLD_MANIFEST FOLDER...) runs before the
# first file is installed and notes which of those folders (relative to
# the prefix, or absolute) and their parents are missing, or were listed
# by an earlier install in OLD_MANIFEST (a second install keeps them).
# corvale_folders_end() adds those that now exist to the manifest.
function(corvale_folders_begin old_manifest)
  set(made)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(listed)
    if(EXISTS "${old_manifest}")
      file(STRINGS "${old_manifest}" listed)
    endif()
    foreach(folder IN LISTS ARGN)
      if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
      endif()
      cmake_path(NORMAL_PATH folder)
      string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
      while(NOT EXISTS "${folder}" OR "${folder}" IN_LIST listed)
        list(APPEND made "${folder}")
        cmake_path(GET folder PARENT_PATH folder)
      endwhile()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY corvale_made_folders "${made}")
endfunction()

function(corvale_folders_end)
  get_property(made GLOBAL PROPERTY corvale_made_folders)
  set(folders)
  foreach(folder IN LISTS made)
    if(IS_DIRECTORY "${folder}")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  # A folder sorts after its parents, so descending is deepest first.
  list(SORT folders ORDER DESCENDING)
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} ${folders} PARENT_SCOPE)
endfunction()
