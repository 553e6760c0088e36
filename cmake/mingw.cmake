# Cross-compiling for Windows with MinGW-w64, for the processor given by
# MORVANE_MINGW_PROCESSOR (x86_64, the default, or i686):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw.cmake -DMORVANE_MINGW_PROCESSOR=i686 ...
# x86_64 builds everything, tests included, with the posix thread model: the
# standard library's threads, which GoogleTest needs. i686 builds the 32-bit
# release programs, which use no standard-library threads: the win32 model
# serves and links no threads library in, which keeps them small. Either way
# the runtime is linked in statically (cmake/Windows.cmake).
set(MORVANE_MINGW_PROCESSOR "x86_64" CACHE STRING "Windows processor to build for: x86_64 or i686")
if(MORVANE_MINGW_PROCESSOR STREQUAL "x86_64")
  set(thread_model posix)
elseif(MORVANE_MINGW_PROCESSOR STREQUAL "i686")
  set(thread_model win32)
else()
  message(FATAL_ERROR "MORVANE_MINGW_PROCESSOR is x86_64 or i686, not ${MORVANE_MINGW_PROCESSOR}")
endif()
# try_compile projects see the choice too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVANE_MINGW_PROCESSOR)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MORVANE_MINGW_PROCESSOR})
set(CMAKE_C_COMPILER ${MORVANE_MINGW_PROCESSOR}-w64-mingw32-gcc-${thread_model})
set(CMAKE_CXX_COMPILER ${MORVANE_MINGW_PROCESSOR}-w64-mingw32-g++-${thread_model})
set(CMAKE_RC_COMPILER ${MORVANE_MINGW_PROCESSOR}-w64-mingw32-windres)
# Libraries (zlib) and their headers come from the MinGW-w64 tree of the
# target, never from the build machine's own; programs from the machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
