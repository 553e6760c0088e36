/*
 * Shows a window that stands for a word processor's export prompt and counts the Enter keys it
 * gets. RunExportWindow creates the window with a WindowState, and HandleMessage, reached through
 * ExportWindowProc, updates that state. PumpUntil keeps dispatching messages until the state says
 * done, the deadline passes or WM_QUIT arrives.
 */
#include "ExportWindow.h"

#include <algorithm>
#include <limits>

#include "os/win/Handle.h"
#include "os/win/WindowObject.h"

namespace word_standin {
namespace {

constexpr wchar_t kWindowClass[] = L"WordStandinExportWindow";
constexpr DWORD kDuplicateKeyWindowMs = 300;
constexpr ULONGLONG kNoDeadline = std::numeric_limits<ULONGLONG>::max();

struct WindowState {
  int enters = 0;
  bool closed = false;
};

// Messages for which WindowObject yields no state go straight to DefWindowProcW.
LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = os::win::WindowObject<WindowState>(window, message, lParam);
  if (state && message == WM_KEYDOWN && wParam == VK_RETURN) {
    ++state->enters;
    return 0;
  }
  if (state && message == WM_CLOSE) {
    state->closed = true;  // the wait loop ends and destroys the window
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Catches every exception so none crosses back into the system that called the window procedure; a
// message that threw gives 0.
LRESULT CALLBACK ExportWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

bool RegisterWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ExportWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  // A class already registered in the process counts as success.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Dispatches every queued message; false once WM_QUIT shows up, which is
// posted again so the server's own loop still sees it.
bool DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

template <typename Done>
void PumpUntil(ULONGLONG deadline, Done done) {
  while (DispatchPending() && !done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return;
    // The wait is capped below INFINITE, so an absent deadline (kNoDeadline) waits long but never
    // becomes an endless wait; MWMO_INPUTAVAILABLE also returns when input is already queued.
    const ULONGLONG wait = std::min<ULONGLONG>(deadline - now, INFINITE - 1);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

ULONGLONG DeadlineAfter(std::optional<DWORD> milliseconds) {
  return milliseconds ? GetTickCount64() + *milliseconds : kNoDeadline;
}

}  // namespace

std::optional<int> RunExportWindow(std::optional<DWORD> timeoutMs) {
  static const bool kClassRegistered = RegisterWindowClass();
  if (!kClassRegistered) return std::nullopt;
  // state must outlive the window: declared first, it is destroyed after the WindowHandle.
  WindowState state;
  const os::win::WindowHandle window(CreateWindowExW(
      0, kWindowClass, kExportWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 360,
      120, nullptr, nullptr, GetModuleHandleW(nullptr), &state));
  if (!window) return std::nullopt;
  ShowWindow(window.Get(), SW_SHOWNORMAL);
  SetForegroundWindow(window.Get());
  PumpUntil(DeadlineAfter(timeoutMs), [&] { return state.enters > 0 || state.closed; });
  if (state.enters > 0) {
    PumpUntil(DeadlineAfter(kDuplicateKeyWindowMs), [] { return false; });
  }
  // Gives 0 when the window was closed, the time ran out or WM_QUIT came before any Enter.
  return state.enters;
}

}  // namespace word_standin
