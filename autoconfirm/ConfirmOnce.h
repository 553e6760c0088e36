#pragma once
// Confirming a window the way a user would, by pressing Enter in it, and
// only once: the watcher of the word processor's export windows and the
// install tool's loop each choose which windows to confirm and keep their
// own list of those already confirmed.
#include <vector>

#include "os/TopWindows.h"

// Presses Enter in `window` unless `pressed` lists it, and then lists it.
// True when it pressed.
bool ConfirmOnce(os::WindowId window, std::vector<os::WindowId>& pressed);
