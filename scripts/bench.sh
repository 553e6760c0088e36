#!/usr/bin/env bash
# Prints the benchmarks' figures: MorvaneDoc's PalmDOC compression natively
# (an optimised host build of its own), then under Wine the same and a whole
# send beside the converter alone, and the sizes of the 32-bit release
# programs (a build must exist: scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"
[ -x "$MORVANE_BUILD/win64/bin/send_bench.exe" ] || bash "$root/scripts/build.sh" "$MORVANE_BUILD" >/dev/null
cmake -S "$root" -B "$MORVANE_BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DMORVANE_SANITIZE=OFF >/dev/null
cmake --build "$MORVANE_BUILD/bench" -j2 --target palmdoc_bench epub_bench plucker_bench >/dev/null
echo "== PalmDOC compression, native"
"$MORVANE_BUILD/bench/bench/palmdoc_bench"
echo
echo "== An EPUB book to a database, native"
"$MORVANE_BUILD/bench/bench/epub_bench"
echo
echo "== A web page of 1.2 MB with 50 pictures to a Plucker document, native"
"$MORVANE_BUILD/bench/bench/plucker_bench"

echo "32-bit release programs:"
bash "$root/bench/sizes.sh" "$MORVANE_BUILD/win32/bin"
. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
echo
echo "== PalmDOC compression, 64-bit Windows build under Wine"
wine "$MORVANE_BUILD/win64/bin/palmdoc_bench.exe" </dev/null
echo
echo "== An EPUB book to a database, 64-bit Windows build under Wine"
wine "$MORVANE_BUILD/win64/bin/epub_bench.exe" </dev/null
echo
echo "== A send under Wine"
wine "$MORVANE_BUILD/win64/bin/send_bench.exe" </dev/null
