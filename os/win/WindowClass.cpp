/*
 * Each call first checks whether the class already exists in this module, so registering it for
 * every window of that class is harmless. Icons are loaded at the system's large and small icon
 * sizes.
 */
#include "os/win/WindowClass.h"

#include <stdexcept>

namespace os::win {
namespace {

// The program's icon at `size` pixels, or the system's application icon.
HICON LoadProgramIcon(int resource, int size) {
  HICON icon = nullptr;
  if (resource != 0) {
    // With LR_SHARED the system owns the icon, so it is never destroyed here, and a repeated load
    // returns the same handle.
    icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource),
                                           IMAGE_ICON, size, size, LR_SHARED));
  }
  return icon ? icon : ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
}

}  // namespace

void RegisterWindowClass(const char* name, WNDPROC procedure, int iconResource) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (::GetClassInfoExA(instance, name, &existing)) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadProgramIcon(iconResource, ::GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = LoadProgramIcon(iconResource, ::GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  // A class names a system brush by its color index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name;
  if (!::RegisterClassExA(&windowClass)) throw std::runtime_error("cannot register window class");
}

}  // namespace os::win
