#!/usr/bin/env bash
# Prints the send benchmark's figures and the sizes of the 32-bit release
# programs (a build must exist: scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"
[ -x "$MORVANE_BUILD/win64/bin/send_bench.exe" ] || bash "$root/scripts/build.sh" "$MORVANE_BUILD" >/dev/null
echo "32-bit release programs:"
bash "$root/bench/sizes.sh" "$MORVANE_BUILD/win32/bin"
. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
wine "$MORVANE_BUILD/win64/bin/send_bench.exe" </dev/null
