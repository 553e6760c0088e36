// Explorer's right-click menu, as far as a user meets Morvane there: runs a
// verb of a file's type on the file ("Morvane" on "C:\samples\a.html"), in
// the file's folder, as Explorer does, and waits for the program it started.
// Usage: explorer_verb <verb> <file>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "os/win/Args.h"
#include "os/win/Handle.h"

namespace {

constexpr DWORD kWaitMs = 120000;

// The verb's command for every file of the extension, whichever program
// owns the type (HKCR\SystemFileAssociations\<ext>\shell\<verb>\command):
// Explorer offers these verbs too; Wine's shell does not read them.
std::optional<std::wstring> SystemFileAssociation(const std::wstring& verb,
                                                  const std::wstring& file) {
  const std::size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos) return std::nullopt;
  const std::wstring key =
      L"SystemFileAssociations\\" + file.substr(dot) + L"\\shell\\" + verb + L"\\command";
  wchar_t command[2048] = {};
  DWORD size = sizeof command;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, command,
                     &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring line = command;
  const std::size_t placeholder = line.find(L"%1");
  if (placeholder != std::wstring::npos) line.replace(placeholder, 2, file);
  return line;
}

bool Wait(HANDLE process) {
  if (process && ::WaitForSingleObject(process, kWaitMs) != WAIT_OBJECT_0) {
    std::fputs("explorer_verb: the program did not end\n", stderr);
    return false;
  }
  return true;
}

bool RunCommand(std::wstring command, const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    std::fprintf(stderr, "explorer_verb: cannot start the verb's command: error %lu\n",
                 ::GetLastError());
    return false;
  }
  const os::win::Handle thread(info.hThread);
  const os::win::Handle process(info.hProcess);
  return Wait(process.Get());
}

}  // namespace

int main() {
  const std::vector<std::wstring> args = os::win::WideArguments();
  if (args.size() != 2) {
    std::fputs("usage: explorer_verb <verb> <file>\n", stderr);
    return 2;
  }
  const std::wstring& verb = args[0];
  const std::wstring& file = args[1];
  const std::wstring folder = file.substr(0, file.find_last_of(L"\\/") + 1);
  if (const auto command = SystemFileAssociation(verb, file))
    return RunCommand(*command, folder) ? 0 : 1;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = verb.c_str();
  info.lpFile = file.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&info)) {
    std::fprintf(stderr, "explorer_verb: the shell refused the verb: error %lu\n",
                 ::GetLastError());
    return 1;
  }
  const os::win::Handle process(info.hProcess);
  return Wait(process.Get()) ? 0 : 1;
}
