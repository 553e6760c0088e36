#!/usr/bin/env bash
# Prints the size of each shipped program of a release build's bin folder
# (stripped as built). With --limit BYTES, fails when one is larger.
# Usage: bench/sizes.sh BIN_FOLDER [--limit BYTES]
set -euo pipefail
bin=$1
limit=${3:-}
status=0
for program in Morvane.exe MorvaneDoc.exe; do
  size=$(stat -c %s "$bin/$program")
  printf '%-16s %7d bytes (%d KB)\n' "$program" "$size" $(((size + 1023) / 1024))
  if [ -n "$limit" ] && [ "$size" -gt "$limit" ]; then
    echo "$program is larger than $limit bytes" >&2
    status=1
  fi
done
exit $status
