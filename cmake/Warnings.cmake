# The warnings every target of the project compiles with; CI (scripts/build.sh)
# makes them errors.
option(MORVANE_WERROR "Treat warnings as errors" OFF)
function(morvane_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- $<$<BOOL:${MORVANE_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                             $<$<BOOL:${MORVANE_WERROR}>:-Werror>)
    # GCC 12 reports std::string concatenation at -O2 as overlapping memcpy
    # (a known false positive).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
endfunction()
