#!/usr/bin/env bash
# Builds everything: the host logic and tests, and Morvane with its
# stand-ins for 64-bit and 32-bit Windows. Usage: scripts/build.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build/host" -j2
for arch in x86_64 i686; do
  dir="$build/win64"; [ "$arch" = i686 ] && dir="$build/win32"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
  cmake --build "$dir" -j2
done
