#pragma once
// How tests steer the stand-in. COM starts the server, so the environment of
// the test does not reach it; the settings live in the registry instead and
// are read afresh at each call:
//
//   HKCU\Software\Morvane Test\Word Standin
//     Fail                  REG_SZ  method name (any case) whose calls fail
//     FailCount             DWORD   if present: fail only while it is > 0,
//                                   counting it down at each failed call
//     ExportWindow          DWORD   1: FileSaveHtml shows a window and waits
//                                   for Enter
//     ExportWindowTimeoutMs DWORD   give up waiting after this long
//     Log                   REG_SZ  file to append one line per call to

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace word_standin {

inline constexpr wchar_t kTestControlKey[] = L"Software\\Morvane Test\\Word Standin";

class TestControl {
 public:
  static TestControl Load();

  // True when `method` must fail this time; counts FailCount down.
  bool ConsumeFailure(std::wstring_view method) const;

  bool ExportWindow() const { return exportWindow_; }
  std::optional<DWORD> ExportWindowTimeoutMs() const { return exportWindowTimeoutMs_; }

  // Appends `line` and "\n" to the log file, if one is set.
  void Log(std::string_view line) const;

 private:
  std::optional<std::wstring> failMethod_;
  bool exportWindow_ = false;
  std::optional<DWORD> exportWindowTimeoutMs_;
  std::wstring logPath_;
};

}  // namespace word_standin
