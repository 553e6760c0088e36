// Stand-in for the outside converter ISiloX.exe: a windowless Win32
// program that reads an iSiloX control file and writes a PalmDOC database.
//
//   ISiloX.exe -Hs -x "<control file>"
//
// Exit codes: 0 done, 1 bad arguments, 2 control file unreadable or wrong,
// 3 source unreadable, 4 conversion failed, 5 destination not written,
// 6 a test hook's variable is malformed or its log cannot be written.
// On any failure no output file is left (an existing one is not touched).
//
// Test hooks, read from the environment:
//   ISILOX_STANDIN_LOG=<file>       append GetCommandLineA() and "\n" first
//   ISILOX_STANDIN_DELAY_MS=<n>     then sleep n milliseconds
//   ISILOX_STANDIN_NO_OUTPUT=1      do all the work but write no file
//   ISILOX_STANDIN_EXIT_CODE=<n>    exit code on success instead of 0
#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>

#include "cmdline.h"
#include "controlfile.h"
#include "htmltext.h"
#include "palmdoc.h"

namespace {

enum ExitCode : int {
  kOk = 0,
  kBadArguments = 1,
  kBadControlFile = 2,
  kBadSource = 3,
  kConversionFailed = 4,
  kNotWritten = 5,
  kBadHook = 6,
};

void Report(const std::string& message) {
  const std::string line = "ISiloX stand-in: " + message + "\r\n";
  OutputDebugStringA(line.c_str());
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err != nullptr && err != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

std::string LastError() { return "error " + std::to_string(GetLastError()); }

// Reads an environment variable; false when it is not set.
bool GetEnv(const char* name, std::string& value) {
  std::string buffer(256, '\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      value.clear();
      return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    if (n < buffer.size()) {
      value.assign(buffer.data(), n);
      return true;
    }
    buffer.resize(n);
  }
}

// A decimal number up to max, digits only.
bool ParseNumber(const std::string& text, std::uint64_t max, std::uint64_t& value) {
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= max;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot open '" + path + "': " + LastError();
    return false;
  }
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) != 0;
  if (ok && size.QuadPart > 512LL * 1024 * 1024) {
    error = "'" + path + "' is too large";
    CloseHandle(file);
    return false;
  }
  bytes.assign(ok ? static_cast<std::size_t>(size.QuadPart) : 0, '\0');
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD got = 0;
    ok = ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) != 0 && got > 0;
    done += got;
  }
  if (!ok) error = "cannot read '" + path + "': " + LastError();
  CloseHandle(file);
  return ok;
}

// Writes to a temporary file beside the destination, then renames it over
// the destination; the temporary file is deleted on any failure.
bool WriteOutput(const std::string& path, const std::vector<std::uint8_t>& data, std::string& error) {
  const std::string temp = path + "." + std::to_string(GetCurrentProcessId()) + ".isilox.tmp";
  const HANDLE file =
      CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot create '" + temp + "': " + LastError();
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < data.size()) {
    DWORD put = 0;
    ok = WriteFile(file, data.data() + done, static_cast<DWORD>(data.size() - done), &put, nullptr) != 0 && put > 0;
    done += put;
  }
  if (!ok) error = "cannot write '" + temp + "': " + LastError();
  if (!CloseHandle(file) && ok) {
    error = "cannot close '" + temp + "': " + LastError();
    ok = false;
  }
  if (ok && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = "cannot rename '" + temp + "' to '" + path + "': " + LastError();
    ok = false;
  }
  if (!ok) DeleteFileA(temp.c_str());
  return ok;
}

bool AppendLog(const std::string& path, const std::string& line) {
  const HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &put, nullptr) != 0 &&
                  put == line.size();
  CloseHandle(file);
  return ok;
}

struct Hooks {
  std::uint64_t delayMs = 0;
  bool noOutput = false;
  bool haveExitCode = false;
  std::uint64_t exitCode = 0;
};

bool ReadHooks(Hooks& hooks, std::string& error) {
  std::string value;
  if (GetEnv("ISILOX_STANDIN_DELAY_MS", value) && !value.empty() &&
      !ParseNumber(value, 0x7FFFFFFF, hooks.delayMs)) {
    error = "ISILOX_STANDIN_DELAY_MS='" + value + "' is not a number of milliseconds";
    return false;
  }
  if (GetEnv("ISILOX_STANDIN_NO_OUTPUT", value)) {
    if (value != "1" && value != "0" && !value.empty()) {
      error = "ISILOX_STANDIN_NO_OUTPUT='" + value + "' is not 1 or 0";
      return false;
    }
    hooks.noOutput = value == "1";
  }
  if (GetEnv("ISILOX_STANDIN_EXIT_CODE", value) && !value.empty()) {
    if (!ParseNumber(value, 0xFFFFFFFF, hooks.exitCode)) {
      error = "ISILOX_STANDIN_EXIT_CODE='" + value + "' is not a number from 0 to 4294967295";
      return false;
    }
    hooks.haveExitCode = true;
  }
  return true;
}

int Run() {
  const std::string commandLine = GetCommandLineA();
  std::string value;
  if (GetEnv("ISILOX_STANDIN_LOG", value) && !value.empty() && !AppendLog(value, commandLine + "\n")) {
    Report("cannot append to ISILOX_STANDIN_LOG '" + value + "': " + LastError());
    return kBadHook;
  }
  Hooks hooks;
  std::string error;
  if (!ReadHooks(hooks, error)) {
    Report(error);
    return kBadHook;
  }
  if (hooks.delayMs > 0) Sleep(static_cast<DWORD>(hooks.delayMs));

  std::vector<std::string> args = SplitCommandLine(commandLine);
  args.erase(args.begin());
  ConverterArgs parsed;
  if (!ParseConverterArgs(args, parsed, error)) {
    Report(error + " (usage: ISiloX.exe -Hs -x <control file>)");
    return kBadArguments;
  }

  std::string xml;
  ControlFile control;
  if (!ReadWholeFile(parsed.controlFile, xml, error)) {
    Report("control file: " + error);
    return kBadControlFile;
  }
  if (!ParseControlFile(xml, control, error)) {
    Report("control file '" + parsed.controlFile + "': " + error);
    return kBadControlFile;
  }

  std::string source;
  if (!ReadWholeFile(control.sourcePath, source, error)) {
    Report("source: " + error);
    return kBadSource;
  }
  std::vector<std::uint8_t> database;
  try {
    database = BuildPalmDocDatabase(control.title, DocumentText(control.sourcePath, source));
  } catch (const std::exception& e) {
    Report(std::string("conversion failed: ") + e.what());
    return kConversionFailed;
  }

  if (!hooks.noOutput && !WriteOutput(control.destinationPath, database, error)) {
    Report("destination: " + error);
    return kNotWritten;
  }
  return hooks.haveExitCode ? static_cast<int>(static_cast<std::uint32_t>(hooks.exitCode)) : kOk;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  UINT code;
  try {
    code = static_cast<UINT>(Run());
  } catch (const std::exception& e) {
    Report(std::string("failed: ") + e.what());
    code = kConversionFailed;
  }
  ExitProcess(code);
}
