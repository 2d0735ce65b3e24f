# Windows tests that need a display run under Wine on the test desktop
# (tests/desktop): one Xorg for the whole run, started and stopped by a
# CTest fixture, and taken by one test at a time. The helper program
# wine_desktop is built in tests/e2e/win32.
include_guard(GLOBAL)

set(CORVALE_WIN32_DISPLAY ":20" CACHE STRING "X display for the test desktop of the Windows tests")

# What every one of these tests finds in its environment: the display, and
# a Wine prefix of their own whose desktop process serves that display.
function(corvale_win32_desktop_env test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "DISPLAY=${CORVALE_WIN32_DISPLAY}"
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

# corvale_add_win32_desktop_test(NAME RECTS COMMAND...): lays out the test
# desktop ("L,T,R,B ..." in Windows coordinates), then runs the command
# with DISPLAY on it.
function(corvale_add_win32_desktop_test name rects)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/on_desktop ${rects} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED win32_desktop
    RESOURCE_LOCK win32_desktop
    TIMEOUT 300)
  corvale_win32_desktop_env(${name})
endfunction()
