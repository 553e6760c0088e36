#!/usr/bin/env bash
# Fails, naming the files, when a C++ source is not formatted as .clang-format
# says. Fuzz seeds and regressions are inputs kept byte for byte, not sources.
# Usage: scripts/check-format.sh   (fix with: clang-format -i FILE...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files and new ones not yet added; ignored ones (the builds) left out.
  mapfile -t listed < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
                          ':!:fuzz/corpus/**' ':!:fuzz/regressions/**')
  sources=()
  for file in "${listed[@]}"; do
    [ -f "$file" ] && sources+=("$file")  # not one deleted but not yet committed
  done
else
  mapfile -t sources < <(find . -path ./build -prune -o -path ./fuzz/corpus -prune \
                           -o -path ./fuzz/regressions -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-format: the files above are not formatted; run clang-format -i on them" >&2
  exit 1
fi
echo "check-format: ${#sources[@]} C++ sources formatted"
