/*
 * Reads the test settings from the per-user registry key into a TestControl, once per Load, and
 * reopens the key later only to count FailCount down. Each reader returns nullopt when the key or
 * value is missing or has another type, so an absent setting falls back to its default.
 */
#include "TestControl.h"

#include "AsciiText.h"

#include <cwchar>

#include "StandinLog.h"
#include "os/win/Handle.h"

namespace word_standin {
namespace {

os::win::KeyHandle OpenControlKey(REGSAM access) {
  os::win::KeyHandle key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kTestControlKey, 0, access, key.Receive()) !=
      ERROR_SUCCESS) {
    return {};
  }
  return key;
}

std::optional<std::wstring> ReadString(HKEY key, const wchar_t* name) {
  DWORD bytes = 0;
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The first RegGetValueW call reports the size in bytes including the terminator; one extra wide
  // char is allocated, and the resize below trims at the first null.
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

std::optional<DWORD> ReadDword(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD bytes = sizeof value;
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace

TestControl TestControl::Load() {
  TestControl control;
  const os::win::KeyHandle key = OpenControlKey(KEY_QUERY_VALUE);
  if (!key) return control;
  control.failMethod_ = ReadString(key.Get(), L"Fail");
  // Only the exact value 1 turns the window on; 0, 2 or a missing value leave it off.
  control.exportWindow_ = ReadDword(key.Get(), L"ExportWindow").value_or(0) == 1;
  control.exportWindowTimeoutMs_ = ReadDword(key.Get(), L"ExportWindowTimeoutMs");
  control.logPath_ = ReadString(key.Get(), L"Log").value_or(L"");
  return control;
}

bool TestControl::ConsumeFailure(std::wstring_view method) const {
  if (!failMethod_ || !EqualsIgnoringAsciiCase(*failMethod_, method)) return false;
  // FailCount lives in the registry rather than here so that it carries
  // over to the next server process.
  const os::win::KeyHandle key = OpenControlKey(KEY_QUERY_VALUE | KEY_SET_VALUE);
  // Without a readable FailCount the named method fails on every call.
  const std::optional<DWORD> remaining = key ? ReadDword(key.Get(), L"FailCount") : std::nullopt;
  if (!remaining) return true;
  // Example: FailCount 2 makes two calls fail, each writing the count one lower, even across
  // server processes, and the third call goes through.
  if (*remaining == 0) return false;
  WriteDword(key.Get(), L"FailCount", *remaining - 1);
  return true;
}

void TestControl::Log(std::string_view line) const {
  // An empty or missing Log value turns logging off.
  if (logPath_.empty()) return;
  standins::AppendToLog(logPath_, std::string(line) + '\n');
}

}  // namespace word_standin
