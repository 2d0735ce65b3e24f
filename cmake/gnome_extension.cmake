# The facts of the GNOME Shell extension that the program corvale, the
# extension's JavaScript and the tests must hold alike, written here once:
# corvale's header (app/linux/gnome_session/gnome_extension.h.in), the extension's
# metadata.json and its module extension_states.js are generated from them.
# Included at the top, before every folder that uses them.

# The extension's uuid: its folder's name and the name the shell knows it by.
set(CORVALE_GNOME_EXTENSION_UUID corvale@corvale.example.org)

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
