# Settings shared by every Windows target: ANSI API, a lean <windows.h>,
# and a runtime linked in statically so the programs run on a bare system.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
if(MINGW)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Small release programs: optimised for size, each function and datum in a
  # section of its own so that the linker drops what nothing uses, stripped.
  add_compile_options("$<$<CONFIG:Release>:-Os;-ffunction-sections;-fdata-sections>")
  add_link_options("$<$<CONFIG:Release>:-Wl,--gc-sections;-s>")
elseif(MSVC)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)  # program, stand-ins and tests side by side

# The release programs that are shipped: besides the flags above, an uncaught
# exception ends them without the runtime's verbose report, whose C++ name
# demangler would be the largest part of a small program (a GUI program has
# no console to print it on anyway).
function(morvane_shipped_program target)
  if(MINGW)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(symbol_prefix "_")  # i686 C symbols carry a leading underscore
    endif()
    target_link_options(${target} PRIVATE
      "$<$<CONFIG:Release>:-Wl,--defsym,${symbol_prefix}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${symbol_prefix}abort>")
  endif()
endfunction()
