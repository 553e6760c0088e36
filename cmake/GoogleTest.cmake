# GoogleTest, found one way for every test program, which links
# morvane_gtest (GoogleTest with its main):
#  - the package installed for this compiler, unless cross-compiling (the
#    machine's own libraries are not built for the target);
#  - else built from its sources, MORVANE_GTEST_SOURCE (Debian's googletest
#    package puts them in /usr/src/googletest).
# Host builds need it; a Windows build without it builds no tests.
set(MORVANE_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources, built where no package for this toolchain is installed")

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(TARGET GTest::gtest_main)
  add_library(morvane_gtest INTERFACE)
  target_link_libraries(morvane_gtest INTERFACE GTest::gtest_main)
elseif(EXISTS ${MORVANE_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MORVANE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(morvane_gtest INTERFACE)
  target_link_libraries(morvane_gtest INTERFACE gtest_main)
elseif(WIN32)
  message(STATUS "GoogleTest not found: the tests are not built")
else()
  message(FATAL_ERROR "GoogleTest not found: install it (libgtest-dev) or set MORVANE_GTEST_SOURCE")
endif()
