#pragma once
// A program's message boxes, found, read and answered from outside, and
// runs of a program to its end with every box on the way answered.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Program.h"

namespace support {

struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  std::string textUtf8;              // the same as shown, in UTF-8
  std::vector<std::string> buttons;  // as shown, accelerators removed: "OK", "Yes", "No"
  bool hasIcon = false;              // an icon is shown (the program only uses the error icon)
};

// Waits, polling, for a visible message box (dialog class "#32770") of the
// process; nothing when none came within the time.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, DWORD milliseconds);
// Presses the button with this id (IDOK, IDYES, IDNO) in the box.
void Answer(const MessageBoxInfo& box, int buttonId);

// What a run to the end showed, and whether it ended within its time.
struct RunOutcome {
  std::vector<MessageBoxInfo> shown;
  bool ended = false;
};
// Waits up to `limitMs` for the program to end, answering each box with the
// next of `answers` (IDOK when none is left) and waiting for it to go.
RunOutcome AnswerUntilEnd(Program& program, std::vector<int> answers, DWORD limitMs);
// Waits for a program that should show nothing to end. What went wrong, if
// anything: a box it showed (answered OK, its text given), or no end.
std::string WaitForQuietEnd(Program& program, DWORD limitMs);
// Waits for the process's visible window with this caption, answering OK
// to any box that comes before it; null when none came within the time.
HWND WaitForWindowAnsweringBoxes(DWORD pid, const std::string& caption, DWORD limitMs);

}  // namespace support
