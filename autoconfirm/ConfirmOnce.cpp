#include "autoconfirm/ConfirmOnce.h"

#include <algorithm>

bool ConfirmOnce(os::WindowId window, std::vector<os::WindowId>& pressed) {
  if (std::find(pressed.begin(), pressed.end(), window) != pressed.end()) return false;
  os::PostEnterKey(window);
  pressed.push_back(window);
  return true;
}
