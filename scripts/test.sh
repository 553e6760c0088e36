#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds every target
# with warnings as errors and runs every test: the logic in-process under
# sanitizers, then the real program under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"

bash "$root/scripts/bootstrap.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/build.sh" "$MORVANE_BUILD"

. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
make_locales

# One ctest run over the builds: the host tests, the unit tests under
# ThreadSanitizer, each fuzz target for a short while, and the 64-bit build's
# tests under Wine (the unit tests among them), which also cover the 32-bit
# build's programs and package.
printf 'subdirs("host" "tsan" "fuzz/fuzz" "win64")\n' > "$MORVANE_BUILD/CTestTestfile.cmake"
cd "$MORVANE_BUILD"
ctest --output-on-failure -j2
