# The named layouts of tests/support/layouts.txt, for CMake.
include_guard(GLOBAL)


# corvale_named_layout(NAME VAR): VAR = that layout's monitors, "L,T,R,B ...".
function(corvale_named_layout name var)
  set(layouts_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layouts.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layouts_file})
  file(STRINGS ${layouts_file} lines REGEX "^${name}[ \t]")
  list(LENGTH lines found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "layout '${name}' is not in ${layouts_file}")
  endif()
  string(REGEX REPLACE "^${name}[ \t]+" "" rects "${lines}")
  string(STRIP "${rects}" rects)
  set(${var} "${rects}" PARENT_SCOPE)
endfunction()

# corvale_write_layouts_header(FILE): a header with one constant a layout,
# kLayout1 for layout1 and so on.
function(corvale_write_layouts_header file)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layouts.txt lines REGEX "^[a-z]")
  set(text "// Made by CMake from tests/support/layouts.txt; edit that file.\n#pragma once\n\nnamespace corvale::layouts {\n\n")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[a-z0-9]+" name "${line}")
    corvale_named_layout(${name} rects)
    string(SUBSTRING ${name} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(APPEND text "inline constexpr const char* k${first}${rest} = \"${rects}\";\n")
  endforeach()
  string(APPEND text "\n}  // namespace corvale::layouts\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
