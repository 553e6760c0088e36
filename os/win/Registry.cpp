/*
 * Reads, writes and deletes registry values and key trees under HKEY_CLASSES_ROOT or
 * HKEY_CURRENT_USER; any other RegRoot gives the current user. Each call opens and closes its own
 * key through win::KeyHandle, so nothing is shared between calls. A leading backslash on a key is
 * dropped first.
 */
#include "os/Registry.h"

#include <windows.h>

#include "os/win/Handle.h"

namespace os {
namespace {

HKEY RootKey(RegRoot root) {
  return root == RegRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

// The system's functions take keys without a leading backslash.
std::string Relative(const std::string& key) {
  return !key.empty() && key.front() == '\\' ? key.substr(1) : key;
}

}  // namespace

bool ReadRegString(RegRoot root, const std::string& key, const std::string& valueName,
                   std::string& value) {
  win::KeyHandle handle;
  if (::RegOpenKeyExA(RootKey(root), Relative(key).c_str(), 0, KEY_READ, handle.Receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  // This first query passes no buffer, to learn the type and the size in bytes; the size counts
  // any terminating null the value was stored with.
  if (::RegQueryValueExA(handle.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return false;
  }
  std::string data(size, '\0');
  if (::RegQueryValueExA(handle.Get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
    return false;
  }
  // A string value may be stored with one or more terminating nulls, or none. Trimming them turns
  // the bytes "abc\0" into "abc".
  data.resize(size);
  while (!data.empty() && data.back() == '\0') data.pop_back();
  value = data;
  return true;
}

namespace {

// Creates the missing keys and writes one value.
bool WriteValue(RegRoot root, const std::string& key, const std::string& valueName, DWORD type,
                const void* data, DWORD size) {
  win::KeyHandle handle;
  if (::RegCreateKeyExA(RootKey(root), Relative(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, handle.Receive(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return ::RegSetValueExA(handle.Get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data),
                          size) == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& value) {
  // The size counts the terminating null, so "abc" is written as 4 bytes.
  return WriteValue(root, key, valueName, REG_SZ, value.c_str(),
                    static_cast<DWORD>(value.size() + 1));
}

bool ReadRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                  std::uint32_t& value) {
  win::KeyHandle handle;
  if (::RegOpenKeyExA(RootKey(root), Relative(key).c_str(), 0, KEY_READ, handle.Receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  if (::RegQueryValueExA(handle.Get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof data) {
    return false;
  }
  value = data;
  return true;
}

bool WriteRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                   std::uint32_t value) {
  const DWORD data = value;
  return WriteValue(root, key, valueName, REG_DWORD, &data, sizeof data);
}

namespace {

// Deletes the subkeys depth first, then the key itself.
bool DeleteTree(HKEY parent, const std::string& name) {
  {
    win::KeyHandle key;
    if (::RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.Receive()) !=
        ERROR_SUCCESS) {
      return false;
    }
    char child[256];
    for (;;) {
      DWORD length = sizeof child;
      // Index 0 is read on every pass because each pass deletes that subkey and the next one moves
      // to the front. The loop ends when enumeration fails, normally because no subkeys remain.
      if (::RegEnumKeyExA(key.Get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      if (!DeleteTree(key.Get(), child)) return false;
    }
  }
  // The inner scope closes the handle before the key itself is deleted. A missing key, or a failed
  // child deletion, returns false and leaves whatever is left of the tree.
  return ::RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

}  // namespace

bool DeleteRegTree(RegRoot root, const std::string& key) {
  return DeleteTree(RootKey(root), Relative(key));
}

}  // namespace os
