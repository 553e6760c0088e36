// A volume without short names, as NTFS can be set up: no entry has one.
#include "os/win/AnsiPaths.h"

namespace os::win {

std::wstring ShortName(const WIN32_FIND_DATAW&) { return {}; }

}  // namespace os::win
