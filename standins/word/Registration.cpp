#include "Registration.h"

#include "WordStandinIds.h"

#include <iterator>
#include <optional>
#include <string>

#include "os/win/Com.h"

namespace word_standin {
namespace {

constexpr wchar_t kClassesKey[] = L"Software\\Classes\\";
constexpr wchar_t kDescription[] = L"Word.Basic automation stand-in";

std::wstring clsidString() {
  wchar_t buffer[40] = {};
  StringFromGUID2(kWordStandinClsid, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

std::wstring clsidKey() { return L"CLSID\\" + clsidString(); }

std::wstring progIdKey() { return kProgId; }

std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool setDefaultValue(HKEY root, const std::wstring& subKey, const std::wstring& value) {
  os::win::KeyHandle key;
  const std::wstring path = kClassesKey + subKey;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        bytes) == ERROR_SUCCESS;
}

std::optional<std::wstring> defaultValue(HKEY root, const std::wstring& subKey) {
  const std::wstring path = kClassesKey + subKey;
  wchar_t buffer[64] = {};
  DWORD bytes = sizeof buffer;
  if (RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer);
}

bool deleteTree(HKEY root, const std::wstring& subKey) {
  const std::wstring path = kClassesKey + subKey;
  const LSTATUS status = RegDeleteTreeW(root, path.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool registerUnder(HKEY root) {
  const std::wstring clsid = clsidString();
  return setDefaultValue(root, progIdKey(), kDescription) &&
         setDefaultValue(root, progIdKey() + L"\\CLSID", clsid) &&
         setDefaultValue(root, clsidKey(), kDescription) &&
         setDefaultValue(root, clsidKey() + L"\\LocalServer32", L"\"" + modulePath() + L"\"") &&
         setDefaultValue(root, clsidKey() + L"\\ProgID", kProgId);
}

bool unregisterUnder(HKEY root) {
  // A Word.Basic that points elsewhere belongs to someone else: leave it.
  bool progIdRemoved = true;
  if (defaultValue(root, progIdKey() + L"\\CLSID") == clsidString())
    progIdRemoved = deleteTree(root, progIdKey());
  return deleteTree(root, clsidKey()) && progIdRemoved;
}

}  // namespace

bool registerServer() {
  if (registerUnder(HKEY_LOCAL_MACHINE)) return true;
  unregisterUnder(HKEY_LOCAL_MACHINE);  // drop a half-written registration
  return registerUnder(HKEY_CURRENT_USER);
}

bool unregisterServer() {
  const bool machineRemoved = unregisterUnder(HKEY_LOCAL_MACHINE);
  const bool userRemoved = unregisterUnder(HKEY_CURRENT_USER);
  return machineRemoved && userRemoved;
}

}  // namespace word_standin
