#pragma once
// The object a window was made for: what its window procedure works on.
#include <windows.h>

namespace os::win {

// The object given to CreateWindowEx as its last argument: kept when the
// window is made (WM_NCCREATE) and returned for that and every later
// message; null for the messages that come before.
template <typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // lpCreateParams leads CREATESTRUCTA and CREATESTRUCTW alike.
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace os::win
