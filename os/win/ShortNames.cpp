// Short names on their own: the one fact about the volume that AnsiPaths.cpp
// takes from the system, replaceable where a test needs a volume without them.
#include "os/win/AnsiPaths.h"

namespace os::win {

std::wstring ShortName(const WIN32_FIND_DATAW& entry) { return entry.cAlternateFileName; }

}  // namespace os::win
