# Windows tests that need a display run under Wine on the test desktop
# (tests/desktop): one Xorg for the whole run, on the display that
# "desktop up" hands out, started and stopped by a CTest fixture and taken
# by one test at a time.
include_guard(GLOBAL)

# Keeps Wine in step with the test desktop's layout.
add_executable(wine_desktop ${CMAKE_CURRENT_LIST_DIR}/wine_desktop.cpp)
target_link_options(wine_desktop PRIVATE -municode)
target_link_libraries(wine_desktop PRIVATE corvale_warnings)

# A stand-in for the Windows desktop window, for the tests only: mouse
# events reach Windows programs under Wine only over a window of Wine's.
add_executable(stand_in_desktop ${CMAKE_CURRENT_LIST_DIR}/stand_in_desktop.cpp)
target_link_options(stand_in_desktop PRIVATE -municode)
target_link_libraries(stand_in_desktop PRIVATE gdi32 corvale_warnings)

# What every one of these tests finds in its environment: the folder where
# the fixture writes the display it was handed (and keeps the desktop's
# state), and a Wine prefix of their own whose desktop process serves that
# display.
function(corvale_win32_desktop_env test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "CORVALE_WINE_SESSION=${CMAKE_BINARY_DIR}/wine-desktop"
    "CORVALE_DESKTOP_STATE=${CMAKE_BINARY_DIR}/wine-desktop/state"
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix"
    "WINEDEBUG=-all"
    "CORVALE_WINE_DESKTOP=$<TARGET_FILE:wine_desktop>")
endfunction()

foreach(step start stop)
  add_test(NAME win32_desktop_${step} COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop_session ${step})
  corvale_win32_desktop_env(win32_desktop_${step})
endforeach()
set_tests_properties(win32_desktop_start PROPERTIES FIXTURES_SETUP win32_desktop)
set_tests_properties(win32_desktop_stop PROPERTIES FIXTURES_CLEANUP win32_desktop)

# corvale_add_win32_desktop_test(NAME LAYOUT COMMAND...): lays out the test
# desktop (a name from tests/support/layouts.txt, or "L,T,R,B ..." in
# Windows coordinates), then runs the command on it.
function(corvale_add_win32_desktop_test name layout)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/on_desktop ${layout} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED win32_desktop
    RESOURCE_LOCK win32_desktop
    TIMEOUT 300)
  corvale_win32_desktop_env(${name})
endfunction()
