#pragma once
// The system's file-open dialog.
#include <windows.h>

#include <optional>
#include <string>

namespace os::win {

// Modal to `owner`. `filter` is "Description|pattern" pairs joined by '|';
// `fileName` is the name proposed at first. The chosen full path, or nothing
// when the dialog was cancelled.
std::optional<std::string> AskFileToOpen(HWND owner, const std::string& filter,
                                         const std::string& fileName);

}  // namespace os::win
