#include "os/FileFilter.h"

#include <algorithm>

namespace os {

std::string NulSeparatedFilter(const std::string& filter) {
  std::string list = filter;
  std::replace(list.begin(), list.end(), '|', '\0');
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

}  // namespace os
