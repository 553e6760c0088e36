#!/usr/bin/env bash
# The main job end to end: installs Morvane with its own converter,
# MorvaneDoc.exe, and stand-ins for the handheld desktop and the word
# processor in a fresh Wine prefix, sends the sample documents as Explorer
# would, and shows where each database landed and what it holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"

bash "$root/scripts/bootstrap.sh"
bash "$root/scripts/build.sh" "$MORVANE_BUILD" >/dev/null

. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
make_russian_locale

bin="$MORVANE_BUILD/win64/bin"
drive_c="$WINEPREFIX/drive_c"
app='C:\Morvane'
palm='C:\Program Files\Palm'
# users.dat lists the handheld user "Demo" (id 3138288777) with the folder "Handheld".
install_dir="$drive_c/Program Files/Palm/Handheld/Install"

echo "Installing into $app: Morvane.exe, template.ixl and MorvaneDoc.exe, no settings"
echo "(no converter configured and no ISiloX.exe anywhere: Morvane uses $app\\MorvaneDoc.exe)"
mkdir -p "$drive_c/Morvane" "$drive_c/samples"
cp "$bin/Morvane.exe" "$bin/template.ixl" "$bin/MorvaneDoc.exe" "$drive_c/Morvane/"
cp "$root"/samples/* "$drive_c/samples/"
# A small EPUB 3 book the project makes (morvanedoc/tests/data/make-fixtures.py).
cp "$root/morvanedoc/tests/data/epub3.epub" "$drive_c/samples/Three chapters.epub"
wine "$bin/handheld_desktop.exe" lay "$palm" Demo --listed Demo 3138288777 Handheld </dev/null
wine "$bin/WordStandin.exe" /regserver </dev/null

# Sends one sample as Explorer's menu entry does, then reports the database
# the install tool queued for the handheld: its name, text records, text
# length and bookmarks, shown from the ANSI code page it was sent under.
send() {
  local name=$1 codepage=$2; shift 2
  echo
  echo "Sending C:\\samples\\$name"
  before=$(ls "$install_dir")
  # Explorer starts the program in the document's folder.
  (cd "$drive_c/samples" && env "$@" timeout 120 wine 'C:\Morvane\Morvane.exe' "C:\\samples\\$name" </dev/null)
  comm -13 <(echo "$before") <(ls "$install_dir") | while IFS= read -r db; do
    echo "  landed: $palm\\Handheld\\Install\\$db"
    echo "          ($install_dir/$db)"
    "$MORVANE_BUILD/host/tools/pdbinfo/pdbinfo" "$install_dir/$db" | iconv -f "$codepage" -t UTF-8 | sed 's/^/  /'
  done
  wine "$bin/handheld_desktop.exe" show </dev/null | tr -d '\r' | grep '^Install' |
    sed 's/^/  HotSync pending-install flag: /' || echo "  no HotSync pending-install flag set"
}

send "Tom & Jerry.html" CP1252
send "Quarterly report.rtf" CP1252
send "Мой отчёт.html" CP1251 LC_ALL=ru_RU.UTF-8 LOCPATH="$LOCPATH"
send "Three chapters.epub" CP1252
