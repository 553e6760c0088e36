#pragma once
// The stand-ins' logs: each program appends a line per thing it did, and the
// tests read the file back.
#include <windows.h>

#include <string>
#include <string_view>

#include "os/win/Handle.h"

namespace standins {

// Appends `text` to the file at `path`, made when missing. FILE_APPEND_DATA
// keeps each write at the end even when several programs log at once.
// False when it could not be written whole.
inline bool AppendToLog(const std::wstring& path, std::string_view text) {
  const os::win::FileHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
             FALSE &&
         written == text.size();
}

}  // namespace standins
