/*
 * Finds, lists and reads the system's top-level windows. Each window is passed as a WindowId,
 * which converts to and from HWND by a plain cast.
 */
#include "os/TopWindows.h"

#include <windows.h>

#include <vector>

namespace os {
namespace {

HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
WindowId ToId(HWND window) { return reinterpret_cast<WindowId>(window); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

WindowId FindTopWindow(const std::string& title) {
  return ToId(::FindWindowA(nullptr, title.c_str()));
}

WindowId ForegroundWindow() { return ToId(::GetForegroundWindow()); }

std::string WindowTitle(WindowId window, int maxCount) {
  std::string title(static_cast<std::size_t>(maxCount), '\0');
  // The system copies at most maxCount - 1 characters plus a null and returns the count copied. It
  // returns 0 for an empty title or on failure.
  const int length = ::GetWindowTextA(ToHwnd(window), title.data(), maxCount);
  title.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return title;
}

void ForEachTopWindow(const std::function<bool(WindowId)>& visit) {
  // Collected first, so no exception from `visit` can cross the system's
  // callback.
  std::vector<HWND> windows;
  ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    if (!visit(ToId(window))) return;
  }
}

// The key is posted, not sent, so the call returns without waiting for the window to handle it.
void PostEnterKey(WindowId window) {
  ::PostMessageA(ToHwnd(window), WM_KEYDOWN, VK_RETURN, 0x000D0000);
}

}  // namespace os
