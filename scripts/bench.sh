#!/usr/bin/env bash
# Prints the send benchmark's figures (a build must exist: scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"
[ -x "$MORVANE_BUILD/win64/bin/send_bench.exe" ] || bash "$root/scripts/build.sh" "$MORVANE_BUILD" >/dev/null
. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
wine "$MORVANE_BUILD/win64/bin/send_bench.exe" </dev/null
