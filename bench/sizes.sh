#!/usr/bin/env bash
# Prints the size of each shipped program of a release build's bin folder
# (stripped as built). With --limit PROGRAM=BYTES (repeatable), fails when
# that program is larger.
# Usage: bench/sizes.sh BIN_FOLDER [--limit PROGRAM=BYTES]...
set -euo pipefail
bin=$1
shift
declare -A limits=()
while [ $# -gt 0 ]; do
  case $1 in
    --limit) limits[${2%%=*}]=${2#*=}; shift 2 ;;
    *) echo "sizes.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
status=0
for program in Morvane.exe MorvaneDoc.exe; do
  size=$(stat -c %s "$bin/$program")
  printf '%-16s %7d bytes (%d KB)\n' "$program" "$size" $(((size + 1023) / 1024))
  limit=${limits[$program]:-}
  if [ -n "$limit" ] && [ "$size" -gt "$limit" ]; then
    echo "$program is larger than $limit bytes" >&2
    status=1
  fi
done
exit $status
