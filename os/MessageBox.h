#pragma once
// Modal message boxes. The flag and answer values are the system's own.
#include <string>

namespace os {

inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconError = 0x10;

inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows the box owned by the program's main window, if any, and returns the
// button pressed; 0 when it cannot be shown, or when the program runs where
// no one could see it and answer.
int ShowMessage(const std::string& text, const std::string& caption, unsigned flags);

}  // namespace os
