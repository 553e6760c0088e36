#include "os/Process.h"

#include <windows.h>

#include "os/win/Handle.h"

namespace os {
namespace {

class WinProcess final : public Process {
 public:
  explicit WinProcess(HANDLE process) : process_(process) {}
  // Decided by the handle, not the exit code: a program may exit with 259.
  bool WaitForExit(unsigned milliseconds) override {
    return ::WaitForSingleObject(process_.Get(), milliseconds) == WAIT_OBJECT_0;
  }

 private:
  win::Handle process_;
};

}  // namespace

std::unique_ptr<Process> StartProcess(const std::string& commandLine, Console console) {
  std::string writable = commandLine;  // CreateProcessA may write into it
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  DWORD flags = CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP;
  if (console == Console::New) flags |= CREATE_NEW_CONSOLE;
  if (!::CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &info)) {
    return nullptr;
  }
  win::Handle thread(info.hThread);  // not needed: closed at once
  return std::make_unique<WinProcess>(info.hProcess);
}

}  // namespace os
