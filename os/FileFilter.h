#pragma once
// The filter of a file dialog as the system takes it. Portable.
#include <string>

namespace os {

// "Description|pattern" pairs joined by '|' become the same texts each ended
// by a NUL, with one more NUL after the last: "Exe|*.exe" gives
// "Exe\0*.exe\0\0".
std::string NulSeparatedFilter(const std::string& filter);

}  // namespace os
