#pragma once
// Other programs started, watched and ended from outside: Morvane.exe in its
// sandbox, the stand-ins, the system's tools, a document's Explorer verb.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox.h"
#include "os/win/Handle.h"

namespace support {

// How to start a program: what and with which arguments, the rest as wanted.
struct Launch {
  explicit Launch(std::string program, std::vector<std::string> arguments = {})
      : exe(std::move(program)), args(std::move(arguments)) {}

  std::string exe;                         // a full path, or a name found on PATH
  std::vector<std::string> args;           // quoted where a space needs it, as a shell would
  std::map<std::string, std::string> env;  // over this environment; an empty value removes one
  std::string workDir;                     // empty: this program's
  std::string desktop;                     // "station\\desktop"; empty: this program's
  HANDLE errors = nullptr;                 // an inheritable handle for its error stream
};

// A started program; ended at destruction if it still runs.
class Program {
 public:
  // Throws when the program cannot be started.
  static Program Start(const Launch& launch);
  // Starts `exe` (empty: the sandbox's Morvane.exe) with TEMP and TMP in the
  // sandbox and `env` over them, in `workDir` (empty: the sandbox's app
  // folder), on `desktop` as Launch's.
  static Program Start(const Sandbox& box, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {},
                       const std::string& exe = {}, const std::string& workDir = {},
                       const std::string& desktop = {});
  // Starts the sandbox's Morvane.exe with one argument through the wide
  // CreateProcessW, as Explorer starts a menu entry: the argument may hold
  // characters the ANSI code page lacks.
  static Program StartWide(const Sandbox& box, const std::wstring& argument);
  // The same for the program `exe`, started in its folder, with TEMP and TMP
  // at `temp` and `env` over this environment.
  static Program StartWide(const std::wstring& exe, const std::wstring& argument,
                           const std::wstring& temp,
                           const std::map<std::string, std::string>& env = {});
  // Runs the verb of `file`'s type as Explorer does; throws when the shell
  // refuses. Empty (Native() null) when the shell started no process.
  static Program StartVerb(const std::string& verb, const std::string& file);

  Program(Program&&) noexcept = default;
  ~Program();

  DWORD Pid() const { return pid_; }
  // True when it ended within the time.
  bool WaitForExit(DWORD milliseconds);
  DWORD ExitCode() const;
  HANDLE Native() const { return process_.Get(); }

 private:
  explicit Program(HANDLE process);
  os::win::Handle process_;
  DWORD pid_ = 0;
};

// True when `exe` can be started here and ends by itself: it is run with
// "-uninstall" (a 32-bit program needs WoW64, which some
// Wine set-ups lack).
bool Runs32BitPrograms(const std::string& exe);

}  // namespace support
