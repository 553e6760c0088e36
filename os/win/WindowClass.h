#pragma once
// The window classes of the program's own windows.
#include <windows.h>

namespace os::win {

// Registers class `name` in this module, with the program's icon (the
// system's application icon when `iconResource` is 0 or missing), the arrow
// cursor and the button-face background. A class already registered is left
// as it is. Throws std::runtime_error when the system refuses it.
void RegisterWindowClass(const char* name, WNDPROC procedure, int iconResource);

}  // namespace os::win
