#!/usr/bin/env bash
# Runs a Windows program (the arguments) under Wine in a fresh prefix of its
# own: a copy of the test run's pristine prefix (MORVANE_PRISTINE_PREFIX,
# made by scripts/wine-session.sh), or a new one. Its wineserver is stopped
# and the prefix removed afterwards.
set -euo pipefail
prefix=$(mktemp -d "${TMPDIR:-/tmp}/morvane-prefix.XXXXXX")
cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX="$prefix"
if [ -n "${MORVANE_PRISTINE_PREFIX:-}" ] && [ -d "$MORVANE_PRISTINE_PREFIX/drive_c" ]; then
  cp -a "$MORVANE_PRISTINE_PREFIX/." "$prefix/"
else
  wineboot -i >/dev/null 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
fi
# A persistent wineserver, whose output cannot hold a pipe of ours open.
wineserver -p >/dev/null 2>&1 </dev/null
wine "$@" </dev/null
