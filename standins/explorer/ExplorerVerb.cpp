// Explorer's right-click menu, as far as a user meets Morvane there: runs a
// verb of a file's type on the file ("Morvane" on "C:\samples\a.html"), in
// the file's folder, as Explorer does, and waits for the program it started.
// Usage: explorer_verb <verb> <file>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "os/win/Args.h"
#include "os/win/Handle.h"

int main() {
  constexpr DWORD kWaitMs = 120000;
  const std::vector<std::wstring> args = os::win::WideArguments();
  if (args.size() != 2) {
    std::fputs("usage: explorer_verb <verb> <file>\n", stderr);
    return 2;
  }
  const std::wstring& file = args[1];
  const std::wstring folder = file.substr(0, file.find_last_of(L"\\/") + 1);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = args[0].c_str();
  info.lpFile = file.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&info)) {
    std::fprintf(stderr, "explorer_verb: the shell refused the verb: error %lu\n",
                 ::GetLastError());
    return 1;
  }
  const os::win::Handle process(info.hProcess);
  if (process && ::WaitForSingleObject(process.Get(), kWaitMs) != WAIT_OBJECT_0) {
    std::fputs("explorer_verb: the program did not end\n", stderr);
    return 1;
  }
  return 0;
}
