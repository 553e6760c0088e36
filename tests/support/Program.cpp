/*
 * Starts child processes for tests and owns their process handles. Launch describes the exe,
 * arguments, environment overrides, working directory, desktop and an optional standard error
 * handle. Start turns it into a quoted ANSI command line and a sorted UTF-16 environment block for
 * CreateProcessA. StartWide builds both in UTF-16 for text the code page cannot spell, StartVerb
 * goes through the shell, and the sandbox overloads point TEMP and TMP at the sandbox. A child
 * still running when its Program is destroyed is terminated.
 */
#include "Program.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <stdexcept>

#include "os/win/Text.h"

namespace support {
namespace {

std::string Quote(const std::string& arg) {
  // Only spaces and tabs cause quoting, and an empty argument becomes "" so that it is not
  // dropped.
  const bool needed = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
  return needed ? "\"" + arg + "\"" : arg;
}

std::string Upper(std::string text) {
  // The cast to unsigned char keeps bytes above 0x7F valid input for std::toupper.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// This environment with `overrides` applied (an empty value removes one), as
// a sorted UTF-16 block, which also carries values the code page cannot
// spell; names are compared upper case.
std::wstring EnvironmentBlock(const std::map<std::wstring, std::wstring>& overrides) {
  // Names are narrowed, upper-cased and widened again, so Path and PATH share one key and an
  // override replaces the inherited entry.
  const auto key = [](const std::wstring& name) { return Widen(Upper(os::win::Narrow(name))); };
  std::map<std::wstring, std::wstring> vars;  // upper-cased name -> "Name=value"
  wchar_t* block = ::GetEnvironmentStringsW();
  // The block is a run of zero-terminated strings ended by an empty one.
  for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
    const std::wstring text = entry;
    // The search starts at 1 because hidden entries such as "=C:" begin with '='. An entry with no
    // later '=' is dropped.
    const std::size_t eq = text.find(L'=', 1);
    if (eq != std::wstring::npos) vars[key(text.substr(0, eq))] = text;
  }
  ::FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : overrides) {
    if (value.empty()) {
      vars.erase(key(name));
    } else {
      // The key is upper-cased but the entry keeps the name as given, e.g. {"Path","x"} yields
      // "Path=x".
      vars[key(name)] = name + L"=" + value;
    }
  }
  std::wstring result;
  // The map yields entries sorted by upper-cased name. Each entry ends in a zero, and one more
  // zero ends the block.
  for (const auto& [name, entry] : vars) result += entry + L'\0';
  return result + L'\0';
}

std::map<std::wstring, std::wstring> Widened(const std::map<std::string, std::string>& env) {
  std::map<std::wstring, std::wstring> wide;
  for (const auto& [name, value] : env) wide[Widen(name)] = Widen(value);
  return wide;
}

std::map<std::string, std::string> TempIn(const Sandbox& box) {
  return {{"TEMP", box.TempDir()}, {"TMP", box.TempDir()}};
}

}  // namespace

// A null handle gives pid 0.
Program::Program(HANDLE process) : process_(process), pid_(process ? ::GetProcessId(process) : 0) {}

Program Program::Start(const Launch& launch) {
  // The exe is always quoted; each argument only as Quote decides.
  std::string commandLine = "\"" + launch.exe + "\"";
  for (const std::string& arg : launch.args) commandLine += " " + Quote(arg);
  std::wstring block = EnvironmentBlock(Widened(launch.env));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string desktop = launch.desktop;
  // lpDesktop takes a non-const pointer, hence the local copy that lives until CreateProcessA
  // returns.
  if (!desktop.empty()) startup.lpDesktop = desktop.data();
  if (launch.errors) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = launch.errors;
  }
  PROCESS_INFORMATION info{};
  // Handles are inherited only when an error handle is given, so that the child can write to it.
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, launch.errors != nullptr,
                        CREATE_UNICODE_ENVIRONMENT, block.data(),
                        launch.workDir.empty() ? nullptr : launch.workDir.c_str(), &startup,
                        &info)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  const os::win::Handle thread(info.hThread);  // not needed
  return Program(info.hProcess);
}

Program Program::Start(const Sandbox& box, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env, const std::string& exe,
                       const std::string& workDir, const std::string& desktop) {
  // env is applied after TEMP and TMP, so it can override them.
  std::map<std::string, std::string> vars = TempIn(box);
  for (const auto& [name, value] : env) vars[name] = value;
  // An empty exe or workDir falls back to the sandbox's program or its folder.
  Launch launch(exe.empty() ? box.ExePath() : exe, args);
  launch.env = std::move(vars);
  launch.workDir = workDir.empty() ? box.AppDir() : workDir;
  launch.desktop = desktop;
  return Start(launch);
}

Program Program::StartWide(const Sandbox& box, const std::wstring& argument) {
  return StartWide(Widen(box.ExePath()), argument, Widen(box.TempDir()));
}

Program Program::StartWide(const std::wstring& exe, const std::wstring& argument,
                           const std::wstring& temp,
                           const std::map<std::string, std::string>& env) {
  // Both exe and argument are always quoted, and the argument stays a single argument.
  std::wstring commandLine = L"\"" + exe + L"\" \"" + argument + L"\"";
  std::map<std::wstring, std::wstring> overrides = Widened(env);
  // insert keeps keys already present, so a TEMP or TMP given in env wins over temp.
  overrides.insert({{L"TEMP", temp}, {L"TMP", temp}});
  std::wstring block = EnvironmentBlock(overrides);
  // The working directory is everything before the exe's last backslash; with none, rfind gives
  // npos and the whole path is used.
  const std::wstring dir = exe.substr(0, exe.rfind(L'\\'));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, block.data(), dir.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start a program with a wide command line");
  }
  const os::win::Handle thread(info.hThread);  // not needed
  return Program(info.hProcess);
}

Program Program::StartVerb(const std::string& verb, const std::string& file) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // SEE_MASK_NOCLOSEPROCESS makes the shell return the process handle; it can be null when no new
  // process was started.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = verb.c_str();
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExA(&info)) {
    throw std::runtime_error("the shell refused " + verb + " on " + file + ": error " +
                             std::to_string(::GetLastError()));
  }
  return Program(info.hProcess);
}

Program::~Program() {
  // Only a process still running after a zero wait is terminated, and then given up to 5 s to end.
  if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
  }
}

bool Program::WaitForExit(DWORD milliseconds) {
  // False both on a timeout and when the wait itself fails.
  return ::WaitForSingleObject(process_.Get(), milliseconds) == WAIT_OBJECT_0;
}

DWORD Program::ExitCode() const {
  DWORD code = 0;
  ::GetExitCodeProcess(process_.Get(), &code);
  return code;
}

// Starts exe with -uninstall and reports whether it ended within 20 s; a failure to start gives
// false.
bool Runs32BitPrograms(const std::string& exe) {
  try {
    Program program = Program::Start(Launch(exe, {"-uninstall"}));
    return program.WaitForExit(20000);
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace support
