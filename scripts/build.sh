#!/usr/bin/env bash
# Builds everything, warnings as errors: the host logic and tests (once more
# under ThreadSanitizer), Morvane with its stand-ins for 64-bit and 32-bit
# Windows, and the installer package of each.
# Usage: scripts/build.sh [--demo] [build folder]
#   --demo  only what the demo runs: the 64-bit programs, stand-ins, pdbinfo
#           and package
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo_only=""
if [ "${1:-}" = "--demo" ]; then
  demo_only=yes
  shift
fi
build=${1:-$root/build}
mingw=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw.cmake" -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON)

# 64-bit: configured alike for the demo and the tests.
configure_win64() {
  # Where the bootstrap found that the machine runs 32-bit code, it installed
  # wine32, whose 32-bit windows paint: the whole suite runs on the 32-bit build.
  local x86_windows=OFF
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" && x86_windows=ON
  cmake -S "$root" -B "$build/win64" "${mingw[@]}" -DMORVANE_MINGW_PROCESSOR=x86_64 \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DMORVANE_X86_BUILD="$build/win32" \
        -DMORVANE_X86_WINDOWS=$x86_windows >/dev/null
}

if [ -n "$demo_only" ]; then
  configure_win64
  cmake --build "$build/win64" -j2 --target Morvane MorvaneDoc standin_instapp handheld_desktop \
        explorer_verb standin_word pdbinfo msi
  exit 0
fi

cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=Debug -DMORVANE_WERROR=ON >/dev/null
cmake --build "$build/host" -j2
# The unit tests once more, under ThreadSanitizer: the auto-confirm watcher
# runs on a thread of its own beside the test.
cmake -S "$root" -B "$build/tsan" -DCMAKE_BUILD_TYPE=Debug -DMORVANE_WERROR=ON -DMORVANE_TSAN=ON >/dev/null
cmake --build "$build/tsan" -j2
# The fuzz targets, with clang's libFuzzer (the tests run each for a while).
CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -DMORVANE_FUZZ=ON -DMORVANE_WERROR=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/fuzz" --target fuzz_all -j2
# 64-bit: everything, for the tests under Wine, which also test the 32-bit
# build's programs and package.
configure_win64
cmake --build "$build/win64" -j2
cmake --build "$build/win64" -j2 --target msi
# 32-bit: the release programs and their package.
cmake -S "$root" -B "$build/win32" "${mingw[@]}" -DMORVANE_MINGW_PROCESSOR=i686 >/dev/null
cmake --build "$build/win32" -j2 --target Morvane MorvaneDoc msi
