// Checks the desktop stand-ins against what Morvane relies on: the registry
// values and folders LayOutDesktop leaves, and instapp.exe's window titles,
// foreground window, copy, exit code and log line.
//
//   desktop_standin_test <built instapp.exe>
//
// Works in the current user's registry; any handheld desktop values found
// there are put back at the end.

#include <windows.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "desktop_layout.h"
#include "win_handle.h"

namespace {

int failures = 0;

// Records a failure and prints it, but never stops the run, so later checks still report.
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    std::printf("FAIL: %s\n", what.c_str());
  }
}

// Read without the library, so its reader and writer cannot agree on a mistake.
std::optional<std::string> RawValue(const char* keyPath, const char* name) {
  // RRF_RT_REG_SZ accepts only string data. A value that does not fit the 1024-byte buffer fails
  // the call and reads as absent.
  char buffer[1024] = {};
  DWORD bytes = sizeof buffer;
  if (RegGetValueA(HKEY_CURRENT_USER, keyPath, name, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(buffer);
}

bool KeyExists(const char* keyPath) {
  UniqueRegKey key;
  return RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, key.Receive()) ==
         ERROR_SUCCESS;
}

// Puts back whatever desktop values this user had before the test.
class SavedDesktop {
 public:
  // Captured before any layout runs; the destructor runs when main's inner block ends, after every
  // check and before the scratch tree is removed.
  SavedDesktop() : saved_(ReadDesktop()) {}
  ~SavedDesktop() {
    // Wipes what the tests wrote, then writes back only the values that existed; a value absent
    // before the test stays absent.
    RemoveDesktop();
    Restore(kDesktopCoreKey, kDesktopPathValue, saved_.palmPath);
    Restore(kDesktopPreferencesKey, kDesktopUserValue, saved_.userName);
  }
  // Not copyable, so the restore runs exactly once.
  SavedDesktop(const SavedDesktop&) = delete;
  SavedDesktop& operator=(const SavedDesktop&) = delete;

 private:
  static void Restore(const char* keyPath, const char* name,
                      const std::optional<std::string>& value) {
    if (!value) return;
    UniqueRegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) == ERROR_SUCCESS) {
      RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                     static_cast<DWORD>(value->size() + 1));
    }
  }
  DesktopValues saved_;
};

bool WriteFileText(const std::string& path, const std::string& text) {
  // CREATE_ALWAYS truncates an existing file; the result is true only if every byte was written.
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return static_cast<bool>(file) &&
         WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// nullopt when the file cannot be opened, so callers can compare presence as well as content.
// Reads in chunks until a read returns zero bytes.
std::optional<std::string> ReadFileText(const std::string& path) {
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
    text.append(chunk, read);
  }
  return text;
}

// Removes depth-first and ignores every error, so a locked file only leaves that part of the tree
// behind.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA entry{};
  UniqueFind find(FindFirstFileA((folder + "\\*").c_str(), &entry));
  while (find) {
    const std::string name = entry.cFileName;
    const std::string path = folder + "\\" + name;
    if (name != "." && name != "..") {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    }
    if (!FindNextFileA(find.Get(), &entry)) break;
  }
  // Closes the search handle before the folder itself is removed.
  find.Reset();
  RemoveDirectoryA(folder.c_str());
}

std::string ScratchRoot() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns a path ending in a backslash, so the name is appended directly. The
  // process id keeps concurrent runs apart. The folder is not created here; LayOutDesktop makes it
  // through CreateDirectories.
  return std::string(temp) + "desktop_standin_test." + std::to_string(GetCurrentProcessId());
}

// Polls `done` until it holds or `limitMs` passes; the limit only keeps a
// broken stand-in from hanging the test.
bool WaitFor(const std::function<bool()>& done, ULONGLONG limitMs) {
  // GetTickCount64 does not wrap, so the deadline comparison holds for long runs.
  const ULONGLONG deadline = GetTickCount64() + limitMs;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
  return true;
}

// ---- LayOutDesktop -------------------------------------------------------

struct LayoutCase {
  const char* name;
  DesktopParts parts;
  // Whether Core\Path and Preferences\LastUserName must be present after the layout.
  bool pathValue;
  bool userValue;
  std::optional<bool> installFolder;             // nullopt: not the layout's business
  const char* installPath = "Ann Lee\\install";  // below palmPath
};

// The second id is above the signed 32-bit range; the flag check in CheckLayouts relies on that.
const std::vector<users_dat::Entry> kListed{{300, "Bob", "Bob"}, {3138288777u, "Ann Lee", "LeeA"}};

// Laid out one over the other in the same folder, so values and folders an
// earlier layout left behind must be cleared.
const LayoutCase kLayoutCases[] = {
    {"full", {true, true, true, {}, false}, true, true, true},
    {"no install folder", {true, true, false, {}, false}, true, true, false},
    {"no path", {false, true, true, {}, false}, false, true, true},
    {"no user", {true, false, true, {}, false}, true, false, std::nullopt},
    {"listed", {true, true, true, kListed, false}, true, true, true, "LeeA\\Install"},
    {"listed, no install folder",
     {true, true, false, kListed, false},
     true,
     true,
     false,
     "LeeA\\Install"},
    {"damaged users.dat", {true, true, true, kListed, true}, true, true, true},
    {"full again", {true, true, true, {}, false}, true, true, true},
};

// Every layout uses the user name "Ann Lee" and the same palmPath, so each case also checks that
// the one before it was cleared.
void CheckLayout(const LayoutCase& c, const std::string& palmPath, const std::string& instapp) {
  const std::string name = std::string("layout '") + c.name + "': ";
  Check(LayOutDesktop(palmPath, "Ann Lee", instapp, c.parts), name + "LayOutDesktop failed");
  const auto path = RawValue(kDesktopCoreKey, kDesktopPathValue);
  const auto user = RawValue(kDesktopPreferencesKey, kDesktopUserValue);
  Check(path.has_value() == c.pathValue, name + "Path presence");
  Check(!path || *path == palmPath, name + "Path is " + path.value_or(""));
  Check(user.has_value() == c.userValue, name + "LastUserName presence");
  Check(!user || *user == "Ann Lee", name + "LastUserName is " + user.value_or(""));
  if (c.installFolder) {
    const std::string installPath = palmPath + "\\" + c.installPath;
    Check(DirectoryExists(installPath) == *c.installFolder, name + "install folder presence");
    // The user folder is the install path minus its last component, found with rfind.
    Check(DirectoryExists(installPath.substr(0, installPath.rfind('\\'))),
          name + "user folder missing");
  }
  // Compares whole file contents, so a stale or partial copy fails.
  Check(ReadFileText(palmPath + "\\instapp.exe") == ReadFileText(instapp),
        name + "instapp.exe not copied into the program folder");
}

void CheckLayouts(const std::string& scratch, const std::string& instapp) {
  const bool rootExisted = KeyExists(kDesktopRootKey);
  const std::string palmPath = scratch + "\\layouts\\Palm Desktop";
  for (const auto& c : kLayoutCases) CheckLayout(c, palmPath, instapp);

  // Default parts include a user, so an empty user name must be refused.
  Check(!LayOutDesktop(palmPath, "", "", {}), "a layout with a user but no name succeeded");

  RemoveDesktop();
  Check(!RawValue(kDesktopCoreKey, kDesktopPathValue), "Path left after RemoveDesktop");
  Check(!RawValue(kDesktopPreferencesKey, kDesktopUserValue),
        "LastUserName left after RemoveDesktop");
  // If the root key existed before the test it may stay, since RemoveDesktop deletes only empty
  // keys.
  Check(rootExisted || !KeyExists(kDesktopRootKey), "empty keys left after RemoveDesktop");
  // Two flags for one id must add up under a single name: 4 + 1 = 5, and 3138288777 read as signed
  // 32-bit is 3138288777 − 4294967296 = −1156678519, giving "Install-1156678519".
  Check(SetInstallFlag(3138288777u, 4) && SetInstallFlag(3138288777u, 1) &&
            InstallFlags() == std::vector<std::string>{"Install-1156678519=5"},
        "flags are not added up under signed names");
  RemoveDesktop();
  Check(InstallFlags().empty(), "flags left after RemoveDesktop");
}

// ---- instapp.exe ---------------------------------------------------------

constexpr char kSafetyTimeoutMs[] = "60000";

struct ToolCase {
  const char* name;
  DesktopParts parts;
  bool databaseExists;
  // Zero means the window is never looked for, and only the timeout can end the tool.
  int enters;  // Enter key-downs posted to the window
  // Copied into INSTAPP_STANDIN_TIMEOUT_MS for the child process.
  const char* timeoutMs;
  const char* title;
  DWORD exitCode;
  const char* result;
  bool copied;
  const char* installPath = "Ann Lee\\install";  // below palmPath
  std::vector<std::string> flags = {};
};

// Only "no Enter" uses a short 100 ms timeout and expects exit 2. The others use the 60 s safety
// timeout, which only ends a tool that never got its Enter.
const ToolCase kToolCases[] = {
    {"queued", {}, true, 1, kSafetyTimeoutMs, "Install Tool", 0, "installed", true},
    {"confirmed twice", {}, true, 2, kSafetyTimeoutMs, "Install Tool", 0, "installed", true},
    {"no install folder",
     {true, true, false, {}, false},
     true,
     1,
     kSafetyTimeoutMs,
     "Install Tool Error",
     1,
     "error",
     false},
    {"no path",
     {false, true, true, {}, false},
     true,
     1,
     kSafetyTimeoutMs,
     "Install Tool Error",
     1,
     "error",
     false},
    {"no user",
     {true, false, true, {}, false},
     true,
     1,
     kSafetyTimeoutMs,
     "Install Tool Error",
     1,
     "error",
     false},
    {"no database", {}, false, 1, kSafetyTimeoutMs, "Install Tool Error", 1, "error", false},
    {"no Enter", {}, true, 0, "100", "Install Tool", 2, "timeout", false},
    {"listed user",
     {true, true, true, kListed, false},
     true,
     1,
     kSafetyTimeoutMs,
     "Install Tool",
     0,
     "installed",
     true,
     "LeeA\\Install",
     {"Install-1156678519=1"}},
};

struct Found {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // EnumWindows visits only top-level windows, so the tool's static child control is never
  // returned.
  if (owner != found->processId || !IsWindowVisible(window)) return TRUE;
  found->window = window;
  // FALSE stops the enumeration at the first visible window of the process.
  return FALSE;
}

HWND ToolWindow(DWORD processId) {
  Found found{processId, nullptr};
  EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

std::string WindowTitle(HWND window) {
  char title[256] = {};
  // Titles longer than 255 characters come back truncated.
  GetWindowTextA(window, title, sizeof title);
  return title;
}

struct Launched {
  UniqueKernelHandle process;
  UniqueKernelHandle thread;
  DWORD processId = 0;
};

std::optional<Launched> Launch(const std::string& exe, const std::string& database) {
  // Both paths are quoted because the scratch folders contain spaces.
  std::string commandLine = "\"" + exe + "\" \"" + database + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessA may modify the command line, hence the writable buffer from a non-const string.
  // The child inherits this process's environment, including the variables CheckTool sets.
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return std::nullopt;
  }
  return Launched{UniqueKernelHandle(info.hProcess), UniqueKernelHandle(info.hThread),
                  info.dwProcessId};
}

// Confirms the way Morvane does: only once the window is in the foreground.
void Confirm(const ToolCase& c, HWND window, const std::string& name) {
  const bool foreground = WaitFor([&] { return GetForegroundWindow() == window; }, 15000);
  Check(foreground, name + "window never became the foreground window");
  // Posting delivers the key-downs straight to the window's queue, whatever has keyboard focus.
  // With two posts the second one arrives during the tool's linger and is only counted.
  for (int i = 0; i < c.enters; ++i) PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0x000D0000);
}

DWORD RunTool(const ToolCase& c, const std::string& exe, const std::string& database,
              const std::string& name) {
  auto launched = Launch(exe, database);
  Check(launched.has_value(), name + "could not start " + exe);
  // All bits set matches no expected exit code, so the later exit-code check fails too.
  if (!launched) return ~DWORD{0};
  // Without an Enter the window may already have timed out; the log still
  // tells which title it had.
  if (c.enters > 0) {
    HWND window = nullptr;
    // The lambda stores the handle it found, so window is set once the wait ends.
    WaitFor([&] { return (window = ToolWindow(launched->processId)) != nullptr; }, 15000);
    Check(window != nullptr, name + "no window shown");
    if (window != nullptr) {
      Check(WindowTitle(window) == c.title, name + "title is '" + WindowTitle(window) + "'");
      Confirm(c, window, name);
    }
  }
  // 90 s exceeds the 60 s safety timeout, so a tool that keeps its timer exits before this wait
  // runs out.
  if (WaitForSingleObject(launched->process.Get(), 90000) != WAIT_OBJECT_0) {
    Check(false, name + "tool did not exit");
    // A tool that hangs is killed with 99 and waited for, so the next case starts clean.
    TerminateProcess(launched->process.Get(), 99);
    WaitForSingleObject(launched->process.Get(), INFINITE);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(launched->process.Get(), &exitCode);
  return exitCode;
}

void CheckTool(const ToolCase& c, size_t index, const std::string& scratch,
               const std::string& instapp) {
  const std::string name = std::string("instapp '") + c.name + "': ";
  // Each case gets its own folder by index, so its log, database and layout cannot mix with an
  // earlier case's.
  const std::string folder = scratch + "\\tool" + std::to_string(index);
  const std::string palmPath = folder + "\\Palm Desktop";
  const std::string database = folder + "\\My Book.pdb";
  const std::string log = folder + "\\instapp.log";
  const std::string content = "database of case " + std::to_string(index);
  Check(LayOutDesktop(palmPath, "Ann Lee", instapp, c.parts), name + "layout failed");
  if (c.databaseExists) Check(WriteFileText(database, content), name + "cannot write database");
  // The log and timeout variables are set in this process so that the launched tool inherits them.
  SetEnvironmentVariableA("INSTAPP_STANDIN_LOG", log.c_str());
  SetEnvironmentVariableA("INSTAPP_STANDIN_TIMEOUT_MS", c.timeoutMs);

  // Runs the copy that the layout placed in palmPath, not the built file given on the command
  // line.
  const DWORD exitCode = RunTool(c, palmPath + "\\instapp.exe", database, name);
  Check(exitCode == c.exitCode, name + "exit code " + std::to_string(exitCode));

  // The tool gets one argument, so its arg= field is exactly the database path.
  const std::string expectedLine = std::string("title=") + c.title +
                                   " enters=" + std::to_string(c.enters) + " result=" + c.result +
                                   " arg=" + database + "\n";
  const auto logText = ReadFileText(log);
  // The tool appends to its log, and the fresh folder per case makes one line the whole expected
  // content.
  Check(logText == expectedLine, name + "log is '" + logText.value_or("(none)") + "'");
  const auto copy = ReadFileText(palmPath + "\\" + c.installPath + "\\My Book.pdb");
  Check(copy.has_value() == c.copied, name + "copy presence");
  // Only compared when a copy exists; presence is checked just above.
  Check(!copy || *copy == content, name + "copy differs from the database");
  Check(InstallFlags() == c.flags, name + "pending-install flags differ");
}

void CheckTools(const std::string& scratch, const std::string& instapp) {
  for (size_t i = 0; i < std::size(kToolCases); ++i) CheckTool(kToolCases[i], i, scratch, instapp);
  // Clears both variables so they do not outlive the tool cases.
  SetEnvironmentVariableA("INSTAPP_STANDIN_LOG", nullptr);
  SetEnvironmentVariableA("INSTAPP_STANDIN_TIMEOUT_MS", nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit 2 for bad usage, kept apart from 1 for failed checks.
  if (argc != 2 || !FileExists(argv[1])) {
    std::fputs("usage: desktop_standin_test <instapp.exe>\n", stderr);
    return 2;
  }
  const std::string scratch = ScratchRoot();
  {
    SavedDesktop saved;
    CheckLayouts(scratch, argv[1]);
    CheckTools(scratch, argv[1]);
  }
  RemoveTree(scratch);
  std::printf("%s (%d failed checks)\n", failures == 0 ? "ok" : "FAILED", failures);
  return failures == 0 ? 0 : 1;
}
