#!/usr/bin/env bash
# Installs what building and testing Morvane needs on a Debian machine.
# Idempotent: packages already present are not fetched again. Extra package
# names may be given as arguments.
#   bootstrap.sh --demo   only what the demo needs: the 64-bit programs and
#                         package, Wine and a display (no tests, no 32-bit Wine)
set -euo pipefail

demo_only=""
if [ "${1:-}" = "--demo" ]; then
  demo_only=yes
  shift
fi

# libstb-dev: the picture decoder morvanedoc/picture/ compiles in; g++: the
# icon drawer, which runs on the build machine.
packages=(cmake make g++ mingw-w64 wine wine64 fonts-wine xvfb xauth x11-utils locales
          wixl libz-mingw-w64-dev libstb-dev "$@")
# The tests: GoogleTest, the fuzzers' clang, the format check, the host's zlib,
# the package reader and netpbm's palmtopnm (an outside reader of Palm bitmaps).
[ -n "$demo_only" ] ||
  packages+=(googletest libgtest-dev msitools clang libclang-rt-dev clang-format zlib1g-dev netpbm)

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=""
apt_update() {
  [ -n "$updated" ] || $sudo_cmd apt-get update -q
  updated=yes
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# 32-bit Windows programs. Where this machine runs 32-bit Linux code, as
# tried with Debian's static i386 busybox (downloaded and unpacked, never
# installed), wine32 gives a full 32-bit Wine whose windows paint.
# Elsewhere they run in wine64's WoW64 mode once the i386 PE DLLs of the
# same Wine sit beside its own: they come out of libwine:i386, likewise only
# unpacked, since wine32 would bring a 32-bit Linux loader the kernel
# cannot run. Whichever was chosen is found again on the next run.
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/i386-windows
scratch=$(mktemp -d)
chmod 755 "$scratch"  # apt-get download writes as its own user
trap 'rm -rf "$scratch"' EXIT

add_i386_architecture() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo_cmd dpkg --add-architecture i386
    updated=""
  fi
  apt_update
}

runs_32bit_linux_code() {
  (cd "$scratch" && apt-get download -q busybox-static:i386) >/dev/null 2>&1 &&
    dpkg-deb -x "$scratch"/busybox-static_*_i386.deb "$scratch/busybox" &&
    "$scratch/busybox/bin/busybox" true >/dev/null 2>&1
}

[ -z "$demo_only" ] || exit 0
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" &&
   [ ! -e "$wine_dlls/kernel32.dll" ]; then
  add_i386_architecture
  if runs_32bit_linux_code; then
    echo "bootstrap: this machine runs 32-bit code: installing wine32"
    $sudo_cmd apt-get install -y -q --no-install-recommends wine32:i386
  else
    echo "bootstrap: this machine runs no 32-bit code: 32-bit programs in WoW64 mode"
    wine_version=$(dpkg-query -W -f='${Version}' libwine)
    (cd "$scratch" && apt-get download -q "libwine:i386=$wine_version")
    dpkg-deb -x "$scratch"/libwine_*_i386.deb "$scratch/root"
    $sudo_cmd mkdir -p "$wine_dlls"
    $sudo_cmd cp -a "$scratch/root/usr/lib/i386-linux-gnu/wine/i386-windows/." "$wine_dlls/"
  fi
fi
