#include "os/MessageBox.h"

#include <windows.h>

namespace os {

int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  // Owned by the active window of this thread (the setup window when it is
  // open), so the box is modal to it; in send mode there is none.
  return ::MessageBoxA(::GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

}  // namespace os
