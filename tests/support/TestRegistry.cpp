#include "TestRegistry.h"

#include <stdexcept>

#include "os/win/Handle.h"

namespace support {
namespace {

os::win::KeyHandle Open(const RegistryKey& key, REGSAM access) {
  os::win::KeyHandle opened;
  if (::RegOpenKeyExA(key.root, key.path.c_str(), 0, access | key.view, opened.Receive()) !=
      ERROR_SUCCESS) {
    return {};
  }
  return opened;
}

bool WriteValue(const RegistryKey& key, const char* name, DWORD type, const void* data,
                DWORD size) {
  os::win::KeyHandle created;
  return ::RegCreateKeyExA(key.root, key.path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | key.view,
                           nullptr, created.Receive(), nullptr) == ERROR_SUCCESS &&
         ::RegSetValueExA(created.Get(), name, 0, type, static_cast<const BYTE*>(data), size) ==
             ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> ReadString(const RegistryKey& key, const char* name, DWORD types) {
  const os::win::KeyHandle opened = Open(key, KEY_QUERY_VALUE);
  if (!opened) return std::nullopt;
  const DWORD flags = types | RRF_NOEXPAND;
  DWORD size = 0;
  if (::RegGetValueA(opened.Get(), nullptr, name, flags, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::string value(++size, '\0');  // room for the terminator RegGetValue adds
  if (::RegGetValueA(opened.Get(), nullptr, name, flags, nullptr, value.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
  return value;
}

bool WriteString(const RegistryKey& key, const char* name, const std::string& value) {
  return WriteValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool WriteDword(const RegistryKey& key, const char* name, DWORD value) {
  return WriteValue(key, name, REG_DWORD, &value, sizeof value);
}

bool KeyExists(const RegistryKey& key) { return static_cast<bool>(Open(key, KEY_READ)); }

std::vector<std::string> SubkeyNames(const RegistryKey& key) {
  std::vector<std::string> names;
  const os::win::KeyHandle opened = Open(key, KEY_READ);
  if (!opened) return names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (::RegEnumKeyExA(opened.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name, length);
  }
  return names;
}

void DeleteTree(const RegistryKey& key) { ::RegDeleteTreeA(key.root, key.path.c_str()); }

void SetClassesDefault(const std::string& path, const std::string& value) {
  if (!WriteString(ClassesKey(path), nullptr, value))
    throw std::runtime_error("cannot write the default value of HKEY_CLASSES_ROOT\\" + path);
}

}  // namespace support
