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

std::wstring ClsidString() {
  wchar_t buffer[40] = {};
  // The braced GUID text needs 39 wide characters with its terminator, within the buffer of 40.
  StringFromGUID2(kWordStandinClsid, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

std::wstring ClsidKey() { return L"CLSID\\" + ClsidString(); }

std::wstring ProgIdKey() { return kProgId; }

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer size means the path was cut short, so the buffer doubles (260,
    // 520, 1040 and on) and the call repeats.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool SetDefaultValue(HKEY root, const std::wstring& subKey, const std::wstring& value) {
  os::win::KeyHandle key;
  const std::wstring path = kClassesKey + subKey;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The byte count includes the terminator: "abc" gives 8 bytes.
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        bytes) == ERROR_SUCCESS;
}

std::optional<std::wstring> DefaultValue(HKEY root, const std::wstring& subKey) {
  const std::wstring path = kClassesKey + subKey;
  wchar_t buffer[64] = {};
  DWORD bytes = sizeof buffer;
  // Only REG_SZ values that fit 64 wide characters are read; any other value reads as absent.
  if (RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer);
}

bool DeleteTree(HKEY root, const std::wstring& subKey) {
  const std::wstring path = kClassesKey + subKey;
  const LSTATUS status = RegDeleteTreeW(root, path.c_str());
  // A key that is already gone counts as removed, so unregistering twice succeeds.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool RegisterUnder(HKEY root) {
  const std::wstring clsid = ClsidString();
  // Writes stop at the first failure, which can leave some keys behind; the LocalServer32 value is
  // quoted so a path with spaces reads as one program name in AfterProgramName.
  return SetDefaultValue(root, ProgIdKey(), kDescription) &&
         SetDefaultValue(root, ProgIdKey() + L"\\CLSID", clsid) &&
         SetDefaultValue(root, ClsidKey(), kDescription) &&
         SetDefaultValue(root, ClsidKey() + L"\\LocalServer32", L"\"" + ModulePath() + L"\"") &&
         SetDefaultValue(root, ClsidKey() + L"\\ProgID", kProgId);
}

bool UnregisterUnder(HKEY root) {
  // A Word.Basic that points elsewhere belongs to someone else: leave it.
  bool progIdRemoved = true;
  if (DefaultValue(root, ProgIdKey() + L"\\CLSID") == ClsidString())
    progIdRemoved = DeleteTree(root, ProgIdKey());
  return DeleteTree(root, ClsidKey()) && progIdRemoved;
}

}  // namespace

bool RegisterServer() {
  if (RegisterUnder(HKEY_LOCAL_MACHINE)) return true;
  UnregisterUnder(HKEY_LOCAL_MACHINE);  // drop a half-written registration
  return RegisterUnder(HKEY_CURRENT_USER);
}

bool UnregisterServer() {
  const bool machineRemoved = UnregisterUnder(HKEY_LOCAL_MACHINE);
  const bool userRemoved = UnregisterUnder(HKEY_CURRENT_USER);
  return machineRemoved && userRemoved;
}

}  // namespace word_standin
