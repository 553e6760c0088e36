#!/usr/bin/env bash
# Builds everything: the host logic and tests, and Morvane with its
# stand-ins for 64-bit and 32-bit Windows. Usage: scripts/build.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build/host" -j2
# 64-bit: everything, for the tests under Wine.
cmake -S "$root" -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$build/win64" -j2
# 32-bit: the release programs, compiled and linked (this kernel cannot run them).
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" -j2 --target Morvane MorvaneDoc
