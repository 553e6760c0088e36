#pragma once
// Registry values and keys in any root and view, read and written the plain
// way so that the program's own registry code is checked, not reused.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace support {

// A key: its root, its path below the root, and the registry view
// (KEY_WOW64_64KEY, KEY_WOW64_32KEY; 0 for this program's own).
struct RegistryKey {
  HKEY root;
  std::string path;
  REGSAM view = 0;
};

// A key under HKEY_CLASSES_ROOT: a document type's, a file class's, a verb's.
inline RegistryKey ClassesKey(const std::string& path) { return {HKEY_CLASSES_ROOT, path}; }

// The string value `name` (null: the default value) of the types `types`
// takes (RegGetValue's RRF_RT_… flags; REG_EXPAND_SZ as stored). Nothing
// when the key, the value or a value of those types is missing.
std::optional<std::string> ReadString(const RegistryKey& key, const char* name = nullptr,
                                      DWORD types = RRF_RT_REG_SZ);
// Creates the key where needed and sets the REG_SZ value; false when it could not.
[[nodiscard]] bool WriteString(const RegistryKey& key, const char* name, const std::string& value);
[[nodiscard]] bool WriteDword(const RegistryKey& key, const char* name, DWORD value);

bool KeyExists(const RegistryKey& key);
// The names of the key's subkeys, in the registry's order.
std::vector<std::string> SubkeyNames(const RegistryKey& key);
// Removes the key with everything below it, if it is there (in this program's view).
void DeleteTree(const RegistryKey& key);

// A key's default value under HKEY_CLASSES_ROOT: a type's file class, a
// verb's command (REG_SZ only).
inline std::optional<std::string> ClassesDefault(const std::string& path) {
  return ReadString(ClassesKey(path));
}
// Sets it; throws when it cannot, as what follows would test nothing.
void SetClassesDefault(const std::string& path, const std::string& value);

}  // namespace support
