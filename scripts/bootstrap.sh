#!/usr/bin/env bash
# Installs what building and testing Morvane needs on a Debian machine.
# Idempotent: packages already present are not fetched again. Extra package
# names may be given as arguments.
set -euo pipefail

packages=(cmake make g++ mingw-w64 wine wine64 fonts-wine xvfb xauth x11-utils locales googletest libgtest-dev
          clang libclang-rt-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
