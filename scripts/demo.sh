#!/usr/bin/env bash
# The main job end to end, as a user meets it: installs Morvane's package
# (with its own converter, MorvaneDoc.exe) and stand-ins for the handheld
# desktop and the word processor in a fresh Wine prefix, sends the sample
# documents through Explorer's "Morvane" entry, shows where each database
# landed and what it holds, sends a page with pictures once more as a
# Plucker document, and uninstalls the package again. It builds only what it
# runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MORVANE_BUILD="$root/build"

bash "$root/scripts/bootstrap.sh" --demo
bash "$root/scripts/build.sh" --demo "$MORVANE_BUILD" >/dev/null

. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_display
start_wine
make_locales

bin="$MORVANE_BUILD/win64/bin"
package=$(ls "$MORVANE_BUILD"/win64/Morvane-*-x64.msi | head -n 1)
drive_c="$WINEPREFIX/drive_c"
app='C:\Program Files\Morvane'
palm='C:\Program Files\Palm'
# users.dat lists the handheld user "Demo" (id 3138288777) with the folder "Handheld".
install_dir="$drive_c/Program Files/Palm/Handheld/Install"

# A word processor brings the class of ".doc" files, which a fresh prefix lacks.
wine reg add 'HKCR\.doc' /ve /t REG_SZ /d Word.Document.8 /f >/dev/null 2>&1 </dev/null
wine "$bin/WordStandin.exe" /regserver </dev/null
echo "Installing $(basename "$package") into $app: Morvane.exe, template.ixl, MorvaneDoc.exe and"
echo "Morvane.ini with no converter (no ISiloX.exe anywhere: Morvane uses MorvaneDoc.exe)"
wine msiexec /i "$(winepath -w "$package")" /qn </dev/null
mkdir -p "$drive_c/samples"
cp -r "$root"/samples/* "$drive_c/samples/"
# A small EPUB 3 book the project makes (tests/morvanedoc/data/make-fixtures.py).
cp "$root/tests/morvanedoc/data/epub3.epub" "$drive_c/samples/Three chapters.epub"
wine "$bin/handheld_desktop.exe" lay "$palm" Demo --listed Demo 3138288777 Handheld </dev/null

# Sends one sample through Explorer's "Morvane" entry, then reports the database
# the install tool queued for the handheld, as pdbinfo reads it: for PalmDOC
# its name, text records, text length and bookmarks; for Plucker its records,
# pictures with their sizes, links and bookmarks. Shown from the ANSI code page
# it was sent under.
send() {
  local name=$1 codepage=$2; shift 2
  echo
  echo "Sending C:\\samples\\$name"
  before=$(ls "$install_dir")
  env "$@" timeout 150 wine "$bin/explorer_verb.exe" Morvane "C:\\samples\\$name" </dev/null
  comm -13 <(echo "$before") <(ls "$install_dir") | while IFS= read -r db; do
    echo "  landed: $palm\\Handheld\\Install\\$db"
    echo "          ($install_dir/$db)"
    wine "$bin/pdbinfo.exe" "C:\\Program Files\\Palm\\Handheld\\Install\\$db" </dev/null |
      tr -d '\r' | iconv -f "$codepage" -t UTF-8 | sed 's/^/  /'
  done
  wine "$bin/handheld_desktop.exe" show </dev/null | tr -d '\r' | grep '^Install' |
    sed 's/^/  HotSync pending-install flag: /' || echo "  no HotSync pending-install flag set"
}

send "Tom & Jerry.html" CP1252
send "Quarterly report.rtf" CP1252
send "Мой отчёт.html" CP1251 LC_ALL=ru_RU.UTF-8 LOCPATH="$LOCPATH"
send "Three chapters.epub" CP1252

echo
echo "Choosing \"Pictures and links, for the Plucker viewer\" (DocumentFormat=Plucker in Morvane.ini)"
printf 'DocumentFormat=Plucker\r\n' >>"$drive_c/Program Files/Morvane/Morvane.ini"
send "Field notes.html" CP1252

echo
echo "Uninstalling $(basename "$package")"
wine msiexec /x "$(winepath -w "$package")" /qn </dev/null
if [ -e "$drive_c/Program Files/Morvane" ] ||
   wine reg query 'HKCR\htmlfile\shell\Morvane' >/dev/null 2>&1 </dev/null ||
   wine reg query 'HKCR\SystemFileAssociations\.epub\shell\Morvane' >/dev/null 2>&1 </dev/null; then
  echo "  the uninstall left $app or an Explorer entry behind" >&2
  exit 1
fi
echo "  $app and the Explorer entries are gone"
