#pragma once
// String values in the registry. Keys are given relative to the root; a
// leading backslash is allowed.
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

// Deletes the key with all its subkeys. False when it could not.
bool DeleteRegTree(RegRoot root, const std::string& key);

}  // namespace os
