#!/usr/bin/env bash
# Takes a picture of the setup window: starts a private X display and a
# scratch Wine prefix, runs Morvane.exe without arguments from a sandbox
# folder, and writes the window, cropped, to docs/setup-window.png.
# Usage: scripts/screenshot-setup.sh [Windows build folder, default build/win64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win64}
output="$root/docs/setup-window.png"
caption="Morvane v1.3"

exe="$build/bin/Morvane.exe"
[ -f "$exe" ] || exe="$build/Morvane.exe"
if [ ! -f "$exe" ]; then
  echo "no Morvane.exe in $build (build it first: scripts/build.sh)" >&2
  exit 1
fi

# What the picture needs besides the usual tools: ImageMagick's import.
bash "$root/scripts/bootstrap.sh" imagemagick

work=$(mktemp -d)
export MORVANE_BUILD="$work"
. "$root/scripts/wine-session.sh"
trap 'stop_wine_session; rm -rf "$work"' EXIT
start_display
start_wine
# A fresh prefix has no file class for ".doc": the Explorer entry could not
# be written and its error box would come first.
wine reg add 'HKCR\.doc' /ve /t REG_SZ /d Word.Document.8 /f >/dev/null 2>&1 </dev/null

app="$work/sandbox/app"
mkdir -p "$app"
cp "$exe" "$app/Morvane.exe"
template="$(dirname "$exe")/template.ixl"
[ -f "$template" ] && cp "$template" "$app/"

(cd "$app" && wine Morvane.exe >/dev/null 2>&1 </dev/null &)

geometry=""
for _ in $(seq 1 120); do
  info=$(xwininfo -name "$caption" 2>/dev/null || true)
  if grep -q "IsViewable" <<<"$info"; then
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    geometry="${w}x${h}+${x}+${y}"
    break
  fi
  sleep 0.5
done
if [ -z "$geometry" ]; then
  echo "the window \"$caption\" did not appear" >&2
  exit 1
fi
sleep 1  # let every control paint

mkdir -p "$(dirname "$output")"
import -window root -crop "$geometry" +repage "$output"
echo "wrote $output ($geometry)"
