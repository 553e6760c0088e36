#pragma once
// String and number values in the registry. Keys are given relative to the root; a
// leading backslash is allowed.
#include <cstdint>
#include <string>

namespace os {

enum class RegRoot { ClassesRoot, CurrentUser };

// Opens the key for reading (never creates it) and reads a string value;
// an empty `valueName` is the key's default value. False when the key cannot
// be opened or the value is absent or not a string.
bool ReadRegString(RegRoot root, const std::string& key, const std::string& valueName,
                   std::string& value);

// Opens the key for writing, creating missing keys, and writes a REG_SZ value.
bool WriteRegString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& value);

// Like ReadRegString, for a REG_DWORD value.
bool ReadRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                  std::uint32_t& value);

// Like WriteRegString, for a REG_DWORD value.
bool WriteRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                   std::uint32_t value);

// Deletes the key with all its subkeys. False when it could not.
bool DeleteRegTree(RegRoot root, const std::string& key);

}  // namespace os
