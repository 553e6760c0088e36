#!/usr/bin/env bash
# Builds everything: the host logic and tests, Morvane with its stand-ins for
# 64-bit and 32-bit Windows, and the installer package of each.
# Usage: scripts/build.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build/host" -j2
# The fuzz targets, with clang's libFuzzer (the tests run each for a while).
CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -DMORVANE_FUZZ=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/fuzz" --target fuzz_all -j2
# 64-bit: everything, for the tests under Wine, which also test the 32-bit
# build's programs and package.
cmake -S "$root" -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DMORVANE_X86_BUILD="$build/win32" >/dev/null
cmake --build "$build/win64" -j2
cmake --build "$build/win64" -j2 --target msi
# 32-bit: the release programs and their package.
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" -j2 --target Morvane MorvaneDoc msi
