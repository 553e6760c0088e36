# The host tests' sanitizers: AddressSanitizer and UBSan, or, in a build of
# its own (they cannot be combined), ThreadSanitizer, which watches the
# auto-confirm watcher's thread and the test thread beside it. Windows
# builds run their tests unsanitized.
option(MORVANE_SANITIZE "Build host tests with AddressSanitizer and UBSan" ON)
option(MORVANE_TSAN "Build only the unit tests, with ThreadSanitizer (host)" OFF)
function(morvane_sanitize target)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  if(MORVANE_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  elseif(MORVANE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
