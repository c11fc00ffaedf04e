# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix
# thread flavour, whose static winpthreads gives the search its threads):
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake
#
# clang compiles and links, against mingw-w64's headers, C++ library and
# libgcc. mingw-w64's g++ emulates thread-local storage with a call per
# access, which made the search five times slower; clang uses Windows' own.
# Debian's clang 16 rather than its default 14: it reloads the thread's
# storage address less often, and "vorpent.exe bench" took 0.95 of the
# time (median of 16 paired runs under wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_GCC x86_64-w64-mingw32-g++-posix)

# Where mingw-w64's g++ keeps its C++ headers and libraries: clang looks
# for them under a plain version number, and Debian's folder is "12-posix".
execute_process(COMMAND ${MINGW_GCC} -print-file-name=include/c++
                OUTPUT_VARIABLE MINGW_CXX_HEADERS OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_DIRECTORY "${MINGW_CXX_HEADERS}")
  message(FATAL_ERROR "${MINGW_GCC} not found: install g++-mingw-w64-x86-64-posix")
endif()
get_filename_component(MINGW_GCC_LIBS "${MINGW_CXX_HEADERS}/../.." ABSOLUTE)

find_program(MINGW_CLANG NAMES clang++-16 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${MINGW_CLANG})
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLE})
# In variables of their own, so that a CMAKE_CXX_FLAGS or
# CMAKE_EXE_LINKER_FLAGS given on the command line (tools/release.sh gives
# both) adds to them instead of taking them away.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${MINGW_CXX_HEADERS} ${MINGW_CXX_HEADERS}/${MINGW_TRIPLE})
set(CMAKE_CXX_STANDARD_LIBRARIES "-L${MINGW_GCC_LIBS}" CACHE STRING "mingw-w64's C++ library and libgcc" FORCE)
set(CMAKE_AR ${MINGW_TRIPLE}-ar)
set(CMAKE_RANLIB ${MINGW_TRIPLE}-ranlib)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
