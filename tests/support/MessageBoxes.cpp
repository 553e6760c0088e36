/*
 * Finds message boxes by polling a process's top-level windows for a visible dialog of class
 * #32770. It reads the caption, button labels, icon and text from the dialog's children, and
 * answers by posting WM_COMMAND with a button id. AnswerUntilEnd loops until the program exits,
 * answering boxes in turn. WaitForQuietEnd treats any box as a failure, and
 * WaitForWindowAnsweringBoxes clears boxes until the wanted window shows.
 */
#include "MessageBoxes.h"

#include <algorithm>

#include "Hwnd.h"
#include "Wait.h"

namespace support {
namespace {

// How long to wait for an answered box to close, so the next poll does not find and record the
// same box again.
constexpr DWORD kBoxGoneMs = 5000;

HWND VisibleBoxOf(DWORD pid) {
  for (HWND window : HwndTopWindowsOf(pid)) {
    // Only the first visible dialog found is returned; any other one is left for a later poll.
    if (::IsWindowVisible(window) && HwndClassName(window) == "#32770") return window;
  }
  return nullptr;
}

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM param) {
  auto* box = reinterpret_cast<MessageBoxInfo*>(param);
  if (!::IsWindowVisible(child)) return TRUE;
  const std::string cls = HwndClassName(child);
  if (cls == "Button") {
    std::string text = HwndText(child);
    // Ampersands marking accelerators are removed, so "&Yes" reads "Yes".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    box->buttons.push_back(text);
  } else if (cls == "Static") {
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
      box->hasIcon = box->hasIcon || ::SendMessageA(child, STM_GETICON, 0, 0) != 0;
    } else if (::GetDlgCtrlID(child) == 0xFFFF || box->text.empty()) {
      box->text = HwndText(child);
      box->textUtf8 = HwndTextUtf8(child);
    }
  }
  return TRUE;
}

MessageBoxInfo ReadBox(HWND window) {
  ::Sleep(50);  // let the box finish laying out its controls
  MessageBoxInfo box;
  box.window = window;
  box.caption = HwndText(window);
  ::EnumChildWindows(window, ReadBoxChild, reinterpret_cast<LPARAM>(&box));
  return box;
}

}  // namespace

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, DWORD milliseconds) {
  HWND found = nullptr;
  if (!WaitUntil([&] { return (found = VisibleBoxOf(pid)) != nullptr; }, milliseconds))
    return std::nullopt;
  return ReadBox(found);
}

void Answer(const MessageBoxInfo& box, int buttonId) {
  ::PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box.window, buttonId)));
}

RunOutcome AnswerUntilEnd(Program& program, std::vector<int> answers, DWORD limitMs) {
  RunOutcome outcome;
  const ULONGLONG deadline = ::GetTickCount64() + limitMs;
  // The process is polled every 20 ms; ended holds the last wait's result, so it stays false when
  // the deadline breaks the loop.
  while (!(outcome.ended = program.WaitForExit(20))) {
    if (::GetTickCount64() > deadline) break;
    // A zero wait makes this a single look for a box, not a wait.
    if (auto found = WaitForMessageBox(program.Pid(), 0)) {
      outcome.shown.push_back(*found);
      Answer(*found, answers.empty() ? IDOK : answers.front());
      // Answers are used up in order, e.g. {IDYES} answers the first box Yes and every later one
      // OK.
      if (!answers.empty()) answers.erase(answers.begin());
      WaitUntil([&] { return !::IsWindow(found->window); }, kBoxGoneMs);
    }
  }
  return outcome;
}

std::string WaitForQuietEnd(Program& program, DWORD limitMs) {
  std::string problem = "it did not end";
  WaitUntil(
      [&] {
        if (program.WaitForExit(0)) {
          problem.clear();
          return true;
        }
        // A box counts as the failure: it is answered OK so the program can go on, and its text
        // becomes the problem.
        if (const auto box = WaitForMessageBox(program.Pid(), 0)) {
          Answer(*box, IDOK);
          problem = "it showed \"" + box->text + "\"";
          return true;
        }
        return false;
      },
      limitMs, 100);
  // problem keeps "it did not end" when the time runs out with neither an exit nor a box.
  return problem;
}

HWND WaitForWindowAnsweringBoxes(DWORD pid, const std::string& caption, DWORD limitMs) {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        // Each poll clears at most one box before checking for the window.
        if (const auto box = WaitForMessageBox(pid, 0)) Answer(*box, IDOK);
        return (window = HwndVisibleWindowOf(pid, caption)) != nullptr;
      },
      limitMs);
  return window;
}

}  // namespace support
