#include "DesktopLayout.h"

#include "os/win/Handle.h"

using os::win::FileHandle;
using os::win::KeyHandle;

namespace {

constexpr char kPilotDesktopKey[] = "Software\\U.S. Robotics\\Pilot Desktop";

bool WriteString(const char* keyPath, const char* name, const std::string& value) {
  KeyHandle key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      key.Receive(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>(value.size() + 1);  // with the terminator
  return RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        bytes) == ERROR_SUCCESS;
}

std::optional<std::string> ReadString(const char* keyPath, const char* name) {
  KeyHandle key;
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
  std::string value(bytes, '\0');
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                       &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The stored data may or may not carry its terminator.
  value.resize(bytes);
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

void DeleteValue(const char* keyPath, const char* name) {
  KeyHandle key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_SET_VALUE, key.Receive()) == ERROR_SUCCESS) {
    RegDeleteValueA(key.Get(), name);
  }
}

bool KeyIsEmpty(const char* keyPath) {
  KeyHandle key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, key.Receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD subKeys = 0;
  DWORD values = 0;
  return RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subKeys == 0 && values == 0;
}

// Keys are only removed when nothing else lives in them, so a real desktop
// installation's other settings survive.
void DeleteKeyIfEmpty(const char* keyPath) {
  if (KeyIsEmpty(keyPath)) RegDeleteKeyA(HKEY_CURRENT_USER, keyPath);
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool CreateDirectories(const std::string& rawPath) {
  const std::string path = WithoutTrailingSeparators(rawPath);
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const auto cut = path.find_last_of("\\/");
  if (cut != std::string::npos && cut > 0 && !CreateDirectories(path.substr(0, cut))) {
    return false;
  }
  return CreateDirectoryA(path.c_str(), nullptr) || DirectoryExists(path);
}

// Only an empty folder is removed: a test asking for "no install folder" over
// a folder still holding databases has a mistake worth failing on.
bool EnsureNoDirectory(const std::string& path) {
  if (!DirectoryExists(path)) return true;
  return RemoveDirectoryA(WithoutTrailingSeparators(path).c_str()) != 0;
}

std::string UsersDatPath(const std::string& palmPath) {
  return WithoutTrailingSeparators(palmPath) + "\\users.dat";
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// A damaged file ends inside the first user's entry, after the header and
// part of the id.
bool WriteUsersDat(const std::string& palmPath, const DesktopParts& parts) {
  const std::string path = UsersDatPath(palmPath);
  if (parts.usersDat.empty()) return DeleteFileA(path.c_str()) || !FileExists(path);
  std::string bytes = users_dat::File(parts.usersDat);
  if (parts.damagedUsersDat) bytes.resize(users_dat::File({}).size() + 2);
  return WriteBytes(path, bytes);
}

std::string ParentFolder(const std::string& folder) {
  const std::string path = WithoutTrailingSeparators(folder);
  return path.substr(0, path.find_last_of("\\/"));
}

bool LayOutFolders(const std::string& palmPath, const std::string& userName,
                   const DesktopParts& parts) {
  if (!CreateDirectories(palmPath) || !WriteUsersDat(palmPath, parts)) return false;
  if (!parts.user) return true;
  const std::string installFolder = InstallFolder(palmPath, userName).path;
  if (parts.installFolder) return CreateDirectories(installFolder);
  return CreateDirectories(ParentFolder(installFolder)) && EnsureNoDirectory(installFolder);
}

bool CopyInstallTool(const std::string& palmPath, const std::string& instappExe) {
  if (instappExe.empty()) return true;
  const std::string target = WithoutTrailingSeparators(palmPath) + "\\" + kInstallToolFileName;
  return CopyFileA(instappExe.c_str(), target.c_str(), FALSE) != 0;
}

bool WriteValues(const std::string& palmPath, const std::string& userName,
                 const DesktopParts& parts) {
  if (parts.pathValue &&
      !WriteString(kDesktopCoreKey, kDesktopPathValue, WithoutTrailingSeparators(palmPath))) {
    return false;
  }
  return !parts.user || WriteString(kDesktopPreferencesKey, kDesktopUserValue, userName);
}

}  // namespace

bool LayOutDesktop(const std::string& palmPath, const std::string& userName,
                   const std::string& instappExe, const DesktopParts& parts) {
  if (palmPath.empty() || (parts.user && userName.empty())) return false;
  RemoveDesktop();
  return LayOutFolders(palmPath, userName, parts) && CopyInstallTool(palmPath, instappExe) &&
         WriteValues(palmPath, userName, parts);
}

void RemoveDesktop() {
  DeleteValue(kDesktopCoreKey, kDesktopPathValue);
  DeleteValue(kDesktopPreferencesKey, kDesktopUserValue);
  for (const std::string& flag : InstallFlags()) {
    DeleteValue(kDesktopHotSyncKey, flag.substr(0, flag.find('=')).c_str());
  }
  DeleteKeyIfEmpty(kDesktopCoreKey);
  DeleteKeyIfEmpty(kDesktopPreferencesKey);
  DeleteKeyIfEmpty(kDesktopHotSyncKey);
  DeleteKeyIfEmpty(kPilotDesktopKey);
  DeleteKeyIfEmpty(kDesktopRootKey);
}

DesktopValues ReadDesktop() {
  return {ReadString(kDesktopCoreKey, kDesktopPathValue),
          ReadString(kDesktopPreferencesKey, kDesktopUserValue)};
}

std::optional<std::string> ReadBytes(const std::string& path) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  return bytes;
}

// The user's entry: the same name, else the same name in another case.
std::optional<users_dat::Entry> ListedUser(const std::string& palmPath,
                                           const std::string& userName) {
  const auto bytes = ReadBytes(UsersDatPath(palmPath));
  if (!bytes) return std::nullopt;
  const std::vector<users_dat::Entry> users = users_dat::Reader(*bytes).Users();
  for (const users_dat::Entry& user : users) {
    if (user.name == userName) return user;
  }
  for (const users_dat::Entry& user : users) {
    if (lstrcmpiA(user.name.c_str(), userName.c_str()) == 0) return user;
  }
  return std::nullopt;
}

QueueFolder InstallFolder(const std::string& palmPath, const std::string& userName) {
  const std::string root = WithoutTrailingSeparators(palmPath) + "\\";
  if (const auto user = ListedUser(palmPath, userName)) {
    return {root + user->directory + "\\Install\\", user->id};
  }
  return {root + userName + "\\install\\", std::nullopt};
}

bool SetInstallFlag(std::uint32_t userId, std::uint32_t bits) {
  const std::string name = "Install" + std::to_string(static_cast<std::int32_t>(userId));
  KeyHandle key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopHotSyncKey, 0, nullptr, 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.Receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  DWORD flags = 0;
  DWORD size = sizeof flags;
  if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&flags),
                       &size) != ERROR_SUCCESS) {
    flags = 0;
  }
  flags |= bits;
  return RegSetValueExA(key.Get(), name.c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&flags), sizeof flags) == ERROR_SUCCESS;
}

std::vector<std::string> InstallFlags() {
  std::vector<std::string> flags;
  KeyHandle key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopHotSyncKey, 0, KEY_QUERY_VALUE, key.Receive()) !=
      ERROR_SUCCESS) {
    return flags;
  }
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = sizeof name;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG result = RegEnumValueA(key.Get(), index, name, &nameLength, nullptr, &type,
                                      reinterpret_cast<BYTE*>(&value), &size);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_DWORD) continue;
    if (std::string(name, nameLength).rfind("Install", 0) == 0) {
      flags.push_back(std::string(name, nameLength) + "=" + std::to_string(value));
    }
  }
  return flags;
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
