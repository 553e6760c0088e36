/*
 * Reads and writes keys of an INI file through the system's private-profile functions. Every call
 * names the file afresh, so no state is kept between calls.
 */
#include "os/Profile.h"

#include <windows.h>

namespace os {

std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback,
                          unsigned bufferSize) {
  std::string value(bufferSize, '\0');
  const DWORD length = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(),
                                                  value.data(), bufferSize, file.c_str());
  // The length returned excludes the terminating null and never exceeds bufferSize - 1, so a
  // longer value comes back cut. Resizing drops the unused zeros.
  value.resize(length);
  return value;
}

int ReadIniInt(const std::string& file, const std::string& section, const std::string& key,
               int fallback) {
  return static_cast<int>(
      ::GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, file.c_str()));
}

bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
         FALSE;
}

}  // namespace os
