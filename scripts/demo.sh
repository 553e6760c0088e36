#!/usr/bin/env bash
# The main job end to end: installs Morvane with stand-ins for the converter,
# the handheld desktop and the word processor in a fresh Wine prefix, sends
# the sample documents as Explorer would, and shows where each database landed.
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

echo "Installing into $app, with the converter under C:\\Program Files\\iSiloX"
mkdir -p "$drive_c/Morvane" "$drive_c/Program Files/iSiloX" "$drive_c/samples"
cp "$bin/Morvane.exe" "$bin/template.ixl" "$drive_c/Morvane/"
cp "$bin/ISiloX.exe" "$drive_c/Program Files/iSiloX/"
cp "$root"/samples/* "$drive_c/samples/"
printf '[Options]\r\nISiloPath=C:\\Program Files\\iSiloX\\ISiloX.exe\r\n' > "$drive_c/Morvane/Morvane.ini"
wine "$bin/handheld_desktop.exe" lay "$palm" Demo --listed Demo 3138288777 Handheld </dev/null
wine "$bin/WordStandin.exe" /regserver </dev/null

# Sends one sample as Explorer's menu entry does, then reports the database
# the install tool queued for the handheld.
send() {
  local name=$1; shift
  echo
  echo "Sending C:\\samples\\$name"
  before=$(ls "$install_dir")
  env "$@" timeout 120 wine 'C:\Morvane\Morvane.exe' "C:\\samples\\$name" </dev/null
  comm -13 <(echo "$before") <(ls "$install_dir") | while IFS= read -r db; do
    echo "  landed: $palm\\Handheld\\Install\\$db"
    echo "          ($install_dir/$db)"
    echo "  $("$MORVANE_BUILD/host/morvanedoc/pdbinfo" "$install_dir/$db")"
  done
  wine "$bin/handheld_desktop.exe" show </dev/null | tr -d '\r' | grep '^Install' |
    sed 's/^/  HotSync pending-install flag: /' || echo "  no HotSync pending-install flag set"
}

send "Tom & Jerry.html"
send "Quarterly report.rtf"
send "Мой отчёт.html" LC_ALL=ru_RU.UTF-8 LOCPATH="$LOCPATH"
