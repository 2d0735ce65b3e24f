# The facts of the GNOME Shell extension that the program corvale, the
# extension's JavaScript and the tests must hold alike, written here once:
# corvale's headers (app/linux/gnome_session/gnome_extension.h.in,
# app/linux/monitor_letters.h.in), the extension's metadata.json, its
# modules extension_states.js and extension_facts.js, and its entry linker
# link_entry.sh are generated from them; the test scripts read them from
# here.
# Included at the top, before every folder that uses them.

# The extension's uuid: its folder's name and the name the shell knows it by.
set(CORVALE_GNOME_EXTENSION_UUID corvale@corvale.example.org)

# The GNOME Shell releases the extension serves (its metadata's
# shell-version); corvale switches it on only in one of these.
set(CORVALE_GNOME_SHELL_VERSIONS 43 44 45 46 47 48 49 50 51)

# The first of them that loads extensions as ES modules; the older ones
# load the legacy scripts.
set(CORVALE_GNOME_FIRST_MODULE_SHELL 45)

# The child's program name: the file the build makes and the extension
# starts, and the name (comm) corvale --show and the preferences look for
# among the shell's children.
set(CORVALE_GNOME_CHILD_NAME corvale-gnome)

# Where the extension says whether its child runs, for the preferences and
# corvale --show: one line in a file of the user's runtime folder, named
# PREFIX<the shell's pid>SUFFIX.
set(CORVALE_GNOME_STATE_FILE_PREFIX "${CORVALE_GNOME_CHILD_NAME}-")
set(CORVALE_GNOME_STATE_FILE_SUFFIX ".state")

# The monitors' names in corvale --show and the preferences' drawing, in
# the order given; a monitor past the last has CORVALE_UNNAMED_MONITOR.
set(CORVALE_MONITOR_LETTERS "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
set(CORVALE_UNNAMED_MONITOR "?")

# The extension's state as GNOME Shell reports it (its ExtensionState
# numbers, the same from GNOME 43 on, with 7 and 8 added in 46), in the
# words corvale --show and the preferences' state line both use; any
# other number reads as CORVALE_GNOME_UNKNOWN_STATE.
set(CORVALE_GNOME_EXTENSION_STATES
  "1=switched on and running"
  "2=switched off"
  "3=failed to load"
  "4=not made for this GNOME Shell version"
  "6=installed, not switched on"
  "7=being switched off"
  "8=being switched on")
set(CORVALE_GNOME_UNKNOWN_STATE "in an unknown state")

# The versions as a C++ initialiser (43, 44, ...) and as metadata.json's
# list ("43", "44", ...).
list(JOIN CORVALE_GNOME_SHELL_VERSIONS ", " CORVALE_GNOME_SHELL_VERSIONS_CXX)
list(TRANSFORM CORVALE_GNOME_SHELL_VERSIONS PREPEND "\"" OUTPUT_VARIABLE quoted_versions)
list(TRANSFORM quoted_versions APPEND "\"")
list(JOIN quoted_versions ", " CORVALE_SHELL_VERSIONS_JSON)
list(GET CORVALE_GNOME_SHELL_VERSIONS 0 CORVALE_GNOME_OLDEST_SHELL)

# The table as C++ and JavaScript initialisers: {1, "words"}, ... and
# [1, 'words'], ...
set(CORVALE_GNOME_EXTENSION_STATES_CXX)
set(CORVALE_GNOME_EXTENSION_STATES_JS)
foreach(entry IN LISTS CORVALE_GNOME_EXTENSION_STATES)
  if(NOT entry MATCHES "^([0-9]+)=([^\"'\\\\]+)$")
    message(FATAL_ERROR "CORVALE_GNOME_EXTENSION_STATES: '${entry}' is not NUMBER=WORDS without quotes")
  endif()
  string(APPEND CORVALE_GNOME_EXTENSION_STATES_CXX "    {${CMAKE_MATCH_1}, \"${CMAKE_MATCH_2}\"},\n")
  string(APPEND CORVALE_GNOME_EXTENSION_STATES_JS "    [${CMAKE_MATCH_1}, '${CMAKE_MATCH_2}'],\n")
endforeach()
