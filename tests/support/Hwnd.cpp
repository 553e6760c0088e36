/*
 * Thin wrappers over Win32 window calls for inspecting and driving another process's windows.
 * Texts and class names are read into fixed, zero-filled buffers. A process's top-level windows
 * are gathered by EnumWindows, with a Collect record passed through the callback parameter.
 * Children are walked sibling by sibling, and button and close actions are posted or sent as
 * messages.
 */
#include "Hwnd.h"

#include "os/win/Text.h"

namespace support {
namespace {

// What the EnumWindows callback fills: the process to match and the windows found so far.
struct Collect {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOf(HWND window, LPARAM param) {
  auto* collect = reinterpret_cast<Collect*>(param);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid == collect->pid) collect->windows.push_back(window);
  // Returning TRUE keeps the enumeration going over every top-level window.
  return TRUE;
}

}  // namespace

std::string HwndText(HWND window) {
  // Longer captions are cut to fit the buffer, and the zero fill leaves the result empty if the
  // call fails.
  char text[2048] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string HwndTextUtf8(HWND window) {
  wchar_t text[2048] = {};
  ::GetWindowTextW(window, text, 2048);
  return os::win::Narrow(text, CP_UTF8);
}

std::string HwndControlText(HWND control) {
  char text[1024] = {};
  ::SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string HwndClassName(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> HwndTopWindowsOf(DWORD pid) {
  Collect collect{pid, {}};
  ::EnumWindows(CollectOf, reinterpret_cast<LPARAM>(&collect));
  return collect.windows;
}

HWND HwndVisibleWindowOf(DWORD pid, const std::string& caption) {
  HWND found = nullptr;
  for (HWND window : HwndTopWindowsOf(pid)) {
    // When several visible windows share the caption, the last one enumerated is returned, because
    // the loop keeps overwriting found.
    if (::IsWindowVisible(window) && HwndText(window) == caption) found = window;
  }
  return found;
}

std::vector<HWND> HwndChildren(HWND window) {
  std::vector<HWND> children;
  // GW_CHILD gives the first child and GW_HWNDNEXT each next sibling until null, so only direct
  // children are listed.
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

HWND HwndChildWithText(HWND window, const std::string& text) {
  for (HWND child : HwndChildren(window)) {
    if (HwndText(child) == text) return child;
  }
  return nullptr;
}

void HwndPressButton(HWND window, HWND button) {
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void HwndPressCloseBox(HWND window) { ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

// Sent, so this returns only after the button has handled the click.
void HwndClick(HWND button) { ::SendMessageA(button, BM_CLICK, 0, 0); }

bool HwndIsChecked(HWND button) { return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void HwndSetCheck(HWND button, bool checked) {
  ::SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace support
