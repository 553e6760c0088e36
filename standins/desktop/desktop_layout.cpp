/*
 * Creates, reads back and removes the desktop software's footprint for the current user: string
 * values under HKEY_CURRENT_USER, a program folder and a per-user install folder. LayOutDesktop
 * always calls RemoveDesktop first, so each layout starts from cleared values. It then builds the
 * folders, copies the install tool and writes the values, stopping at the first step that fails.
 * DirectoryExists and FileExists tell a folder from a file by its attributes, and both are false
 * for a missing path.
 */
#include "desktop_layout.h"

#include "win_handle.h"

namespace {

// Parent of the Core and Preferences keys; RemoveDesktop deletes it after them, and only if it is
// then empty.
constexpr char kPilotDesktopKey[] = "Software\\U.S. Robotics\\Pilot Desktop";

// RegCreateKeyExA also opens a key that already exists, so a repeated layout overwrites the value
// in place; any failure to open or set returns false.
bool WriteString(const char* keyPath, const char* name, const std::string& value) {
  UniqueRegKey key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      key.Receive(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // A REG_SZ size counts the terminator: "abc" is stored as 4 bytes.
  const auto bytes = static_cast<DWORD>(value.size() + 1);  // with the terminator
  return RegSetValueExA(key.Get(), name, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// Queries twice: first with no buffer, to learn the type and size, then to fill a buffer of that
// size. A missing key, a missing value or a non-string type gives nullopt, and REG_EXPAND_SZ data
// is returned unexpanded.
std::optional<std::string> ReadString(const char* keyPath, const char* name) {
  UniqueRegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, key.Receive()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExA(key.Get(), name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // If the value grew between the two queries, the second one fails and the result is nullopt.
  std::string value(bytes, '\0');
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr,
                       reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The stored data may or may not carry its terminator.
  value.resize(bytes);
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

// Silent when the key or value is already gone; the delete's result is ignored.
void DeleteValue(const char* keyPath, const char* name) {
  UniqueRegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_SET_VALUE, key.Receive()) == ERROR_SUCCESS) {
    RegDeleteValueA(key.Get(), name);
  }
}

// A key that cannot be opened counts as not empty, so DeleteKeyIfEmpty leaves it alone.
bool KeyIsEmpty(const char* keyPath) {
  UniqueRegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, key.Receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD subKeys = 0;
  DWORD values = 0;
  return RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                          &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subKeys == 0 && values == 0;
}

// Keys are only removed when nothing else lives in them, so a real desktop
// installation's other settings survive.
void DeleteKeyIfEmpty(const char* keyPath) {
  // RemoveDesktop calls this child keys first, so a parent can become empty once its children are
  // gone.
  if (KeyIsEmpty(keyPath)) RegDeleteKeyA(HKEY_CURRENT_USER, keyPath);
}

// Keeps at least one character, so "\" stays; "C:\Palm\\" becomes "C:\Palm".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Creates missing parents first, top down, by recursing on everything before the last separator.
bool CreateDirectories(const std::string& rawPath) {
  const std::string path = WithoutTrailingSeparators(rawPath);
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const auto cut = path.find_last_of("\\/");
  // cut > 0 stops the recursion at a leading separator instead of recursing on an empty string.
  if (cut != std::string::npos && cut > 0 && !CreateDirectories(path.substr(0, cut))) {
    return false;
  }
  // CreateDirectoryA fails on a folder that already exists, so a failure still counts as success
  // when the folder is there.
  return CreateDirectoryA(path.c_str(), nullptr) || DirectoryExists(path);
}

// Only an empty folder is removed: a test asking for "no install folder" over
// a folder still holding databases has a mistake worth failing on.
bool EnsureNoDirectory(const std::string& path) {
  if (!DirectoryExists(path)) return true;
  // RemoveDirectoryA fails on a non-empty folder, so a leftover install folder holding files makes
  // the layout fail.
  return RemoveDirectoryA(WithoutTrailingSeparators(path).c_str()) != 0;
}

// Without a user only palmPath is made. With a user but no install folder, the user folder is
// created and an empty install folder left by an earlier layout is removed.
bool LayOutFolders(const std::string& palmPath, const std::string& userName,
                   const DesktopParts& parts) {
  if (!CreateDirectories(palmPath)) return false;
  if (!parts.user) return true;
  const std::string installFolder = InstallFolder(palmPath, userName);
  // CreateDirectories trims the trailing backslash that InstallFolder adds.
  if (parts.installFolder) return CreateDirectories(installFolder);
  return CreateDirectories(WithoutTrailingSeparators(palmPath) + "\\" + userName) &&
         EnsureNoDirectory(installFolder);
}

bool CopyInstallTool(const std::string& palmPath, const std::string& instappExe) {
  if (instappExe.empty()) return true;
  const std::string target = WithoutTrailingSeparators(palmPath) + "\\" + kInstallToolFileName;
  // FALSE lets the copy overwrite an instapp.exe left by an earlier layout.
  return CopyFileA(instappExe.c_str(), target.c_str(), FALSE) != 0;
}

bool WriteValues(const std::string& palmPath, const std::string& userName,
                 const DesktopParts& parts) {
  // Path is stored without trailing separators. Values that parts leaves out are not written;
  // RemoveDesktop has already deleted them.
  if (parts.pathValue &&
      !WriteString(kDesktopCoreKey, kDesktopPathValue, WithoutTrailingSeparators(palmPath))) {
    return false;
  }
  return !parts.user || WriteString(kDesktopPreferencesKey, kDesktopUserValue, userName);
}

}  // namespace

bool LayOutDesktop(const std::string& palmPath, const std::string& userName,
                   const std::string& instappExe, const DesktopParts& parts) {
  // Refused before anything in the registry or on disk is touched.
  if (palmPath.empty() || (parts.user && userName.empty())) return false;
  RemoveDesktop();
  // The && chain skips the later steps after a failure, so a failed call can leave a partial
  // layout.
  return LayOutFolders(palmPath, userName, parts) && CopyInstallTool(palmPath, instappExe) &&
         WriteValues(palmPath, userName, parts);
}

// Values go first, then keys from the deepest up, so each parent is checked only after its
// children are gone.
void RemoveDesktop() {
  DeleteValue(kDesktopCoreKey, kDesktopPathValue);
  DeleteValue(kDesktopPreferencesKey, kDesktopUserValue);
  DeleteKeyIfEmpty(kDesktopCoreKey);
  DeleteKeyIfEmpty(kDesktopPreferencesKey);
  DeleteKeyIfEmpty(kPilotDesktopKey);
  DeleteKeyIfEmpty(kDesktopRootKey);
}

DesktopValues ReadDesktop() {
  return {ReadString(kDesktopCoreKey, kDesktopPathValue),
          ReadString(kDesktopPreferencesKey, kDesktopUserValue)};
}

// "C:\Palm\" with "Ann" gives "C:\Palm\Ann\install\".
std::string InstallFolder(const std::string& palmPath, const std::string& userName) {
  return WithoutTrailingSeparators(palmPath) + "\\" + userName + "\\install\\";
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
