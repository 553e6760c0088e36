#pragma once
// Windows of other programs, looked at and worked from outside as a user
// would: texts, classes, children, buttons and the close box.
#include <windows.h>

#include <string>
#include <vector>

namespace support {

// The caption or text GetWindowText gives (not another process's edit text).
std::string HwndText(HWND window);
// The same in UTF-8, whatever the code page lacks.
std::string HwndTextUtf8(HWND window);
// The text the control itself answers WM_GETTEXT with: an edit's content too.
std::string HwndControlText(HWND control);
std::string HwndClassName(HWND window);

// The process's top-level windows, visible or not.
std::vector<HWND> HwndTopWindowsOf(DWORD pid);
// The process's visible top-level window with this caption, if it shows one.
HWND HwndVisibleWindowOf(DWORD pid, const std::string& caption);
// The children in Z order, which is the tab order.
std::vector<HWND> HwndChildren(HWND window);
// The first child whose text is `text`; null when none has it.
HWND HwndChildWithText(HWND window, const std::string& text);

// Presses the button of `window` as a mouse click on it does.
void HwndPressButton(HWND window, HWND button);
// Presses the window's close box.
void HwndPressCloseBox(HWND window);
// Clicks the button itself, as the mouse does: a radio button is checked
// and the others of its group cleared, and its window is told.
void HwndClick(HWND button);
bool HwndIsChecked(HWND button);
void HwndSetCheck(HWND button, bool checked);

}  // namespace support
