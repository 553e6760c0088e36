#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each of them.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
# Prints executions, coverage and crashes per target. An input that fails
# is kept as build/fuzz/fuzz/<target>-crash-*: once fixed, copy it into
# fuzz/regressions/<target>/, where the host tests replay it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=${1:-60}
shift || true

bash "$root/scripts/bootstrap.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMORVANE_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j2 >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$exe" _fuzz)"); done
fi

printf '%-12s %12s %8s %8s %8s\n' target executions seconds coverage crashes
failed=0
for name in "${targets[@]}"; do
  found="$build/fuzz/found/$name"
  mkdir -p "$found"
  log="$build/fuzz/$name.log"
  start=$(date +%s)
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" \
      "$found" "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name" >"$log" 2>&1 || failed=1
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  crashes=$(find "$build/fuzz" -maxdepth 1 -name "$name-*" -type f | wc -l)
  printf '%-12s %12s %8s %8s %8s\n' "$name" "${runs:-?}" "$elapsed" "${cov:-?}" "$crashes"
done
exit $failed
