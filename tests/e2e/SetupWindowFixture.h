#pragma once
// The setup window's fixture: a sandbox, a file class for every document
// type and no Explorer entries at the start, and the window found once it
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "DocumentClasses.h"
#include "Hwnd.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "Wait.h"

namespace e2e {

inline constexpr DWORD kWaitMs = 20000;
inline constexpr const char* kSetupCaption = "Morvane v1.3";

// The setup window, once it shows; null when it did not within the time.
inline HWND WaitForSetupWindow(DWORD pid) {
  HWND found = nullptr;
  support::WaitUntil(
      [&] { return (found = support::HwndVisibleWindowOf(pid, kSetupCaption)) != nullptr; },
      kWaitMs);
  return found;
}

inline std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

class SetupWindow : public ::testing::Test {
 protected:
  SetupWindow() { classes_.RemoveEntries(); }

  support::Program Start() { return support::Program::Start(box_, {}); }
  std::string ExistingConverter() {
    const std::string path = box_.DocsDir() + "\\ISiloX.exe";
    support::WriteWholeFile(path, "MZ");
    return path;
  }

  support::DocumentClasses classes_;
  support::Sandbox box_;
};

}  // namespace e2e
