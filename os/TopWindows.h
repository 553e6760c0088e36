#pragma once
// Top-level windows of other programs.
#include <cstdint>
#include <functional>
#include <string>

namespace os {

using WindowId = std::uintptr_t;  // 0: no window
inline constexpr WindowId kNoWindow = 0;

// The top-level window with exactly this title, any class.
WindowId FindTopWindow(const std::string& title);
WindowId ForegroundWindow();

// The window's title read with a buffer of `maxCount` characters, the
// terminator included.
std::string WindowTitle(WindowId window, int maxCount);

// Calls `visit` for every top-level window while it returns true.
void ForEachTopWindow(const std::function<bool(WindowId)>& visit);

// Posts an Enter key-down to the window, as a user's key press would arrive.
void PostEnterKey(WindowId window);

}  // namespace os
