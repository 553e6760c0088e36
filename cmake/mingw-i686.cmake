# Cross-compiling for i686 Windows with MinGW-w64: the 32-bit release build.
# Its programs use no standard-library threads, so the win32 thread model
# serves and no threads library is linked in; the runtime is linked in
# statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
