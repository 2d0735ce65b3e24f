# Cross-build for 64-bit Windows: Debian's clang targeting mingw-w64, with
# lld as the linker and the mingw-w64 headers, import libraries and C++
# runtime. Clang, unlike GCC, compiles structured exception handling
# (__try/__except), which is how a fault inside a tick is caught.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(corvale_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${corvale_triple})
set(CMAKE_CXX_COMPILER_TARGET ${corvale_triple})
set(CMAKE_RC_COMPILER ${corvale_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${corvale_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows programs built here run under Wine, also when CTest runs them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Clang 14 does not recognise Debian's GCC folder name ("12-posix") and so
# misses libstdc++ and libgcc: name them. The test programs need them; the
# program itself uses neither.
file(GLOB corvale_gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${corvale_triple}/*-posix)
if(NOT corvale_gcc_dirs)
  message(FATAL_ERROR "No /usr/lib/gcc/${corvale_triple}/*-posix: install g++-mingw-w64-x86-64-posix")
endif()
list(SORT corvale_gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET corvale_gcc_dirs 0 corvale_gcc_dir)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
  ${corvale_gcc_dir}/include/c++
  ${corvale_gcc_dir}/include/c++/${corvale_triple}
  ${corvale_gcc_dir}/include/c++/backward)

# One section per function lets the linker drop what nothing calls; every
# program links its runtimes in, so it needs only Windows' own DLLs.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -static -L${corvale_gcc_dir} -Wl,--gc-sections")
# Debian's libgcc unwinder for C++ exceptions (the tests) runs on
# winpthreads, which the clang driver does not name; a program that throws
# nothing never pulls it in.
set(CMAKE_CXX_STANDARD_LIBRARIES "-lpthread")
