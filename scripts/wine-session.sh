# Sourced by the test and demo scripts: a private X display and a fresh
# Wine prefix for one run, both stopped again when the script exits.
# Needs: MORVANE_BUILD (the build folder).

export WINEDEBUG=-all
export WINEARCH=win64
export WINEPREFIX="$MORVANE_BUILD/wineprefix"

start_display() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  MORVANE_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# A pristine prefix without window-manager waits. Its first boot is left to
# finish completely (services and all) before a persistent wineserver, whose
# output cannot hold a pipe of ours open, takes over.
start_wine() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null
  # Debian's Wine looks for its own fonts in the wrong folder; without them
  # "MS Sans Serif" falls back to a wider font.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
  # A copy of it as it is now, for tests that install into a prefix of their own.
  export MORVANE_PRISTINE_PREFIX="$MORVANE_BUILD/wineprefix-pristine"
  rm -rf "$MORVANE_PRISTINE_PREFIX"
  cp -a "$WINEPREFIX" "$MORVANE_PRISTINE_PREFIX"
  wineserver -p >/dev/null 2>&1 </dev/null
  # Services and the desktop process start now, away from any pipe of ours.
  wineboot >/dev/null 2>&1 </dev/null
}

stop_wine_session() {
  WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
  [ -n "${MORVANE_XVFB_PID:-}" ] && kill "$MORVANE_XVFB_PID" >/dev/null 2>&1 || true
}

# Russian and Japanese locales, for Windows-1251 and double-byte (932) file
# names, compiled into the build.
make_locales() {
  export LOCPATH="$MORVANE_BUILD/locale"
  local locale
  for locale in ru_RU ja_JP; do
    if [ ! -d "$LOCPATH/$locale.UTF-8" ]; then
      mkdir -p "$LOCPATH"
      localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 || true
    fi
  done
}
