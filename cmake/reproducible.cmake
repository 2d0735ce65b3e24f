# Byte-identical rebuilds: the same commit gives the same programs, whatever
# folder it is built in and whenever. Compilers already take __DATE__ and
# __TIME__ from SOURCE_DATE_EPOCH; what is left is the source path, which
# reaches __FILE__ and debug information, and the time stamp the linker
# writes into a Windows program's header.
include_guard(GLOBAL)

# Paths in the output read relative to the top of the tree. C and C++ only:
# the resource compiler takes no such option.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>")

# GNU ld and lld's MinGW driver both take --no-insert-timestamp, which
# leaves the PE header's TimeDateStamp at 0.
if(WIN32)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
