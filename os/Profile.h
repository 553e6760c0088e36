#pragma once
// INI files through the system's profile-string functions.
#include <string>

namespace os {

// Reads a string value into a buffer of `bufferSize` characters, the
// terminator included, so at most bufferSize - 1 characters come back.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback, unsigned bufferSize);

int ReadIniInt(const std::string& file, const std::string& section, const std::string& key,
               int fallback);

bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace os
