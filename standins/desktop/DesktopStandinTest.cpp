// Checks the desktop stand-ins against what Morvane relies on: the registry
// values and folders LayOutDesktop leaves, and instapp.exe's window titles,
// foreground window, copy, exit code and log line.
//
//   desktop_standin_test <built instapp.exe> [GoogleTest options]
//
// Works in the current user's registry; any handheld desktop values found
// there are put back after each test.

#include <windows.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"
#include "os/win/Handle.h"

namespace {

// Set once in main before RUN_ALL_TESTS; every layout copies this file into palmPath, and the
// checks compare that copy byte for byte against it.
std::string instappExe;           // the built instapp.exe, from the command line
// Recorded in main before any test lays out a desktop, so the RemoveDesktop test can tell a root
// key that was already there from an empty key its own layout left behind.
bool desktopRootExisted = false;  // before any test laid out a desktop

// Read without the library, so its reader and writer cannot agree on a mistake.
std::optional<std::string> RawValue(const char* keyPath, const char* name) {
  // A value longer than 1024 bytes makes RegGetValueA fail, so it reads here as absent, the same
  // as a missing value or key.
  char buffer[1024] = {};
  DWORD bytes = sizeof buffer;
  if (RegGetValueA(HKEY_CURRENT_USER, keyPath, name, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(buffer);
}

// Opens the key for query only; a key that is missing and a key that cannot be opened both give
// false.
bool KeyExists(const char* keyPath) {
  os::win::KeyHandle key;
  return RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, key.Receive()) ==
         ERROR_SUCCESS;
}

// Puts back whatever desktop values this user had before the test.
class SavedDesktop {
 public:
  // The snapshot is taken when the fixture is built, before the test body lays out anything.
  SavedDesktop() : saved_(ReadDesktop()) {}
  ~SavedDesktop() {
    // Everything the test laid out is removed first, so keys are recreated only for the values
    // that existed before the test.
    RemoveDesktop();
    Restore(kDesktopCoreKey, kDesktopPathValue, saved_.palmPath);
    Restore(kDesktopPreferencesKey, kDesktopUserValue, saved_.userName);
  }
  SavedDesktop(const SavedDesktop&) = delete;
  SavedDesktop& operator=(const SavedDesktop&) = delete;

 private:
  // Recreates the key path if RemoveDesktop deleted it. A value that was absent before the test
  // stays absent, and failures are ignored because this runs from a destructor.
  static void Restore(const char* keyPath, const char* name,
                      const std::optional<std::string>& value) {
    if (!value) return;
    os::win::KeyHandle key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) == ERROR_SUCCESS) {
      // The size counts the terminating null, as REG_SZ data requires.
      RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                     static_cast<DWORD>(value->size() + 1));
    }
  }
  DesktopValues saved_;
};

bool WriteFileText(const std::string& path, const std::string& text) {
  os::win::FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  // False when the file could not be created, the write failed, or fewer bytes were written than
  // the text holds.
  return static_cast<bool>(file) &&
         WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// nullopt only when the file cannot be opened; an existing empty file gives an empty string.
std::optional<std::string> ReadFileText(const std::string& path) {
  os::win::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  DWORD read = 0;
  // Stops when ReadFile fails or reports zero bytes read, which is how it signals end of file.
  while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
    text.append(chunk, read);
  }
  return text;
}

// Depth first, so a folder's entries are deleted before the folder itself. Errors are ignored, so
// a partly removed tree can remain.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA entry{};
  os::win::FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
  // If the search cannot start, for example because the folder is missing, the loop is skipped and
  // only RemoveDirectoryA is tried.
  while (find) {
    const std::string name = entry.cFileName;
    const std::string path = folder + "\\" + name;
    // Without this check the recursion would walk into the folder itself (".") and its parent
    // ("..").
    if (name != "." && name != "..") {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    }
    if (!FindNextFileA(find.Get(), &entry)) break;
  }
  // The search handle is closed first, so no search is still open on the folder when it is
  // removed.
  find.Reset();
  RemoveDirectoryA(folder.c_str());
}

std::string ScratchRoot() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns a path that ends in a backslash, so the name is appended directly. The
  // process id keeps runs apart, for example ...\Temp\desktop_standin_test.4242.
  return std::string(temp) + "desktop_standin_test." + std::to_string(GetCurrentProcessId());
}

// Polls `done` until it holds or `limitMs` passes; the limit only keeps a
// broken stand-in from hanging the test.
bool WaitFor(const std::function<bool()>& done, ULONGLONG limitMs) {
  // GetTickCount64 does not wrap, so a plain comparison with the deadline holds. `done` is checked
  // before each 20 ms sleep, so a condition that already holds returns at once.
  const ULONGLONG deadline = GetTickCount64() + limitMs;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
  return true;
}

// Each test works in a scratch folder, removed afterwards, and leaves this
// user's desktop values as it found them.
class DesktopStandIn : public ::testing::Test {
 protected:
  // Only the scratch folder is removed here; the registry values are put back afterwards, when
  // saved_ is destroyed with the fixture.
  void TearDown() override { RemoveTree(scratch_); }

  // Declared before scratch_, so the snapshot is taken first and restored last.
  const SavedDesktop saved_;
  const std::string scratch_ = ScratchRoot();
};

// ---- LayOutDesktop -------------------------------------------------------

struct LayoutCase {
  const char* name;
  DesktopParts parts;
  bool pathValue;
  bool userValue;
  std::optional<bool> installFolder;             // nullopt: not the layout's business
  const char* installPath = "Ann Lee\\install";  // below palmPath
};

// Ann Lee is listed with the directory LeeA, so listed layouts expect LeeA\Install rather than Ann
// Lee\install. Her id is above the largest signed 32-bit value, which the flag test relies on.
const std::vector<users_dat::Entry> kListed{{300, "Bob", "Bob"}, {3138288777u, "Ann Lee", "LeeA"}};
// The fields are in DesktopParts order: pathValue, user, installFolder, usersDat, damagedUsersDat.
const DesktopParts kNoInstallFolder{true, true, false, {}, false};
const DesktopParts kNoPath{false, true, true, {}, false};
const DesktopParts kNoUser{true, false, true, {}, false};
const DesktopParts kListedUsers{true, true, true, kListed, false};

// Laid out one over the other in the same folder, so values and folders an
// earlier layout left behind must be cleared.
const LayoutCase kLayoutCases[] = {
    {"full", {}, true, true, true},
    {"no install folder", kNoInstallFolder, true, true, false},
    {"no path", kNoPath, false, true, true},
    {"no user", kNoUser, true, false, std::nullopt},
    {"listed", kListedUsers, true, true, true, "LeeA\\Install"},
    {"listed, no install folder",
     {true, true, false, kListed, false},
     true,
     true,
     false,
     "LeeA\\Install"},
    {"damaged users.dat", {true, true, true, kListed, true}, true, true, true},
    {"full again", {}, true, true, true},
};

// Path must equal palmPath and LastUserName must be "Ann Lee" whenever they are present. The
// install folder is checked only when the case gives a value, and its parent user folder must
// exist in either case.
void ExpectLayout(const LayoutCase& c, const std::string& palmPath) {
  EXPECT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, c.parts)) << "LayOutDesktop failed";
  const auto path = RawValue(kDesktopCoreKey, kDesktopPathValue);
  const auto user = RawValue(kDesktopPreferencesKey, kDesktopUserValue);
  EXPECT_EQ(path.has_value(), c.pathValue) << "Path presence";
  EXPECT_TRUE(!path || *path == palmPath) << "Path is " << path.value_or("");
  EXPECT_EQ(user.has_value(), c.userValue) << "LastUserName presence";
  EXPECT_TRUE(!user || *user == "Ann Lee") << "LastUserName is " << user.value_or("");
  if (c.installFolder) {
    const std::string installPath = palmPath + "\\" + c.installPath;
    EXPECT_EQ(DirectoryExists(installPath), *c.installFolder) << "install folder presence";
    // Drops the last component: for ...\Palm Desktop\LeeA\Install this checks ...\Palm
    // Desktop\LeeA.
    EXPECT_TRUE(DirectoryExists(installPath.substr(0, installPath.rfind('\\'))))
        << "user folder missing";
  }
  EXPECT_TRUE(ReadFileText(palmPath + "\\instapp.exe") == ReadFileText(instappExe))
      << "instapp.exe not copied into the program folder";
}

TEST_F(DesktopStandIn, LayoutsOneOverAnotherLeaveExactlyTheirParts) {
  const std::string palmPath = scratch_ + "\\layouts\\Palm Desktop";
  // The cases run in array order over one palmPath, so each one checks that everything the
  // previous case left behind was cleared.
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(std::string("layout '") + c.name + "'");
    ExpectLayout(c, palmPath);
  }
  // The default DesktopParts asks for a user, so an empty user name must make the layout fail.
  EXPECT_FALSE(LayOutDesktop(palmPath, "", "", {})) << "a layout with a user but no name succeeded";
}

TEST_F(DesktopStandIn, RemoveDesktopLeavesNoValuesFlagsOrEmptyKeys) {
  const std::string palmPath = scratch_ + "\\layouts\\Palm Desktop";
  // Case 0 is the "full" layout.
  ASSERT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, kLayoutCases[0].parts));

  RemoveDesktop();
  EXPECT_FALSE(RawValue(kDesktopCoreKey, kDesktopPathValue)) << "Path left after RemoveDesktop";
  EXPECT_FALSE(RawValue(kDesktopPreferencesKey, kDesktopUserValue))
      << "LastUserName left after RemoveDesktop";
  // Passes if the root key existed before the run, since it cannot then be expected to go, or if
  // it is now gone.
  EXPECT_TRUE(desktopRootExisted || !KeyExists(kDesktopRootKey))
      << "empty keys left after RemoveDesktop";
  // Read as a signed 32-bit number, 3138288777 is -1156678519, so the value is named
  // Install-1156678519. Setting 4 and then 1 must leave a single value of 5.
  EXPECT_TRUE(SetInstallFlag(3138288777u, 4) && SetInstallFlag(3138288777u, 1) &&
              InstallFlags() == std::vector<std::string>{"Install-1156678519=5"})
      << "flags are not added up under signed names";
  RemoveDesktop();
  EXPECT_TRUE(InstallFlags().empty()) << "flags left after RemoveDesktop";
}

// ---- instapp.exe ---------------------------------------------------------

constexpr char kSafetyTimeoutMs[] = "60000";

struct ToolCase {
  const char* name;
  DesktopParts parts;
  bool databaseExists;
  int enters;  // Enter key-downs posted to the window
  // Passed to the tool through INSTAPP_STANDIN_TIMEOUT_MS. The "no Enter" case uses 100 so the
  // tool gives up quickly and exits with 2.
  const char* timeoutMs;
  const char* title;
  DWORD exitCode;
  const char* result;
  bool copied;
  const char* installPath = "Ann Lee\\install";  // below palmPath
  std::vector<std::string> flags = {};
};

constexpr char kReady[] = "Install Tool";
constexpr char kError[] = "Install Tool Error";

// Exit code 0 goes with the result "installed", 1 with "error" and the error title, and 2 with
// "timeout". Only the listed user case expects a pending-install flag.
const ToolCase kToolCases[] = {
    {"queued", {}, true, 1, kSafetyTimeoutMs, kReady, 0, "installed", true},
    {"confirmed twice", {}, true, 2, kSafetyTimeoutMs, kReady, 0, "installed", true},
    {"no install folder", kNoInstallFolder, true, 1, kSafetyTimeoutMs, kError, 1, "error", false},
    {"no path", kNoPath, true, 1, kSafetyTimeoutMs, kError, 1, "error", false},
    {"no user", kNoUser, true, 1, kSafetyTimeoutMs, kError, 1, "error", false},
    {"no database", {}, false, 1, kSafetyTimeoutMs, kError, 1, "error", false},
    {"no Enter", {}, true, 0, "100", kReady, 2, "timeout", false},
    {"listed user",
     kListedUsers,
     true,
     1,
     kSafetyTimeoutMs,
     kReady,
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

// Callback for EnumWindows: TRUE keeps enumerating, and FALSE stops at the first visible window
// that belongs to the process.
BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != found->processId || !IsWindowVisible(window)) return TRUE;
  found->window = window;
  return FALSE;
}

HWND ToolWindow(DWORD processId) {
  Found found{processId, nullptr};
  // The return value of EnumWindows is ignored; if no window matched, found.window stays nullptr.
  EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

std::string WindowTitle(HWND window) {
  char title[256] = {};
  // Titles longer than 255 characters are cut short; the expected titles are much shorter.
  GetWindowTextA(window, title, sizeof title);
  return title;
}

struct Launched {
  os::win::Handle process;
  os::win::Handle thread;
  DWORD processId = 0;
};

std::optional<Launched> Launch(const std::string& exe, const std::string& database) {
  // Both paths are quoted so that names with spaces, such as "Palm Desktop" and "My Book.pdb",
  // each stay a single argument. CreateProcessA may write into this buffer, which is why a mutable
  // string is passed.
  std::string commandLine = "\"" + exe + "\" \"" + database + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return std::nullopt;
  }
  return Launched{os::win::Handle(info.hProcess), os::win::Handle(info.hThread), info.dwProcessId};
}

// Confirms the way Morvane does: only once the window is in the foreground.
void Confirm(const ToolCase& c, HWND window) {
  // Waits up to 15 s. The Enters are still posted if the window never came to the foreground,
  // after that failure has been recorded.
  const bool foreground = WaitFor([&] { return GetForegroundWindow() == window; }, 15000);
  EXPECT_TRUE(foreground) << "window never became the foreground window";
  for (int i = 0; i < c.enters; ++i) PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0x000D0000);
}

DWORD RunTool(const ToolCase& c, const std::string& exe, const std::string& database) {
  auto launched = Launch(exe, database);
  EXPECT_TRUE(launched.has_value()) << "could not start " << exe;
  // ~0 matches none of the expected exit codes (0, 1, 2), so the exit-code check fails as well.
  if (!launched) return ~DWORD{0};
  // Without an Enter the window may already have timed out; the log still
  // tells which title it had.
  if (c.enters > 0) {
    HWND window = nullptr;
    // The assignment inside the lambda keeps the last lookup, so `window` holds the window that
    // ended the wait.
    WaitFor([&] { return (window = ToolWindow(launched->processId)) != nullptr; }, 15000);
    EXPECT_TRUE(window != nullptr) << "no window shown";
    if (window != nullptr) {
      EXPECT_TRUE(WindowTitle(window) == c.title) << "title is '" << WindowTitle(window) << "'";
      Confirm(c, window);
    }
  }
  // 90 s is longer than the tool's own 60 s safety timeout, so the tool normally exits by itself.
  // Otherwise it is killed with exit code 99 and waited for, so the log is settled before it is
  // read.
  if (WaitForSingleObject(launched->process.Get(), 90000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "tool did not exit";
    TerminateProcess(launched->process.Get(), 99);
    WaitForSingleObject(launched->process.Get(), INFINITE);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(launched->process.Get(), &exitCode);
  return exitCode;
}

// One case of kToolCases, by its index.
class InstallTool : public DesktopStandIn, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The environment is inherited by the launched tool; clearing it keeps one case's log path and
  // timeout from reaching the next case.
  void TearDown() override {
    SetEnvironmentVariableA("INSTAPP_STANDIN_LOG", nullptr);
    SetEnvironmentVariableA("INSTAPP_STANDIN_TIMEOUT_MS", nullptr);
    DesktopStandIn::TearDown();
  }
};

TEST_P(InstallTool, ShowsCopiesFlagsAndLogsAsTheCaseSays) {
  const std::size_t index = GetParam();
  const ToolCase& c = kToolCases[index];
  // Each case gets its own indexed folder, so a log or copy left by an earlier case cannot satisfy
  // a later one.
  const std::string folder = scratch_ + "\\tool" + std::to_string(index);
  const std::string palmPath = folder + "\\Palm Desktop";
  const std::string database = folder + "\\My Book.pdb";
  const std::string log = folder + "\\instapp.log";
  const std::string content = "database of case " + std::to_string(index);
  EXPECT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, c.parts)) << "layout failed";
  if (c.databaseExists) {
    EXPECT_TRUE(WriteFileText(database, content)) << "cannot write database";
  }
  SetEnvironmentVariableA("INSTAPP_STANDIN_LOG", log.c_str());
  SetEnvironmentVariableA("INSTAPP_STANDIN_TIMEOUT_MS", c.timeoutMs);

  const DWORD exitCode = RunTool(c, palmPath + "\\instapp.exe", database);
  EXPECT_EQ(exitCode, c.exitCode) << "exit code";

  // For example "title=Install Tool enters=1 result=installed arg=<database>\n"; the whole log
  // must equal exactly this one line.
  const std::string expectedLine = std::string("title=") + c.title +
                                   " enters=" + std::to_string(c.enters) + " result=" + c.result +
                                   " arg=" + database + "\n";
  const auto logText = ReadFileText(log);
  EXPECT_TRUE(logText == expectedLine) << "log is '" << logText.value_or("(none)") << "'";
  const auto copy = ReadFileText(palmPath + "\\" + c.installPath + "\\My Book.pdb");
  EXPECT_EQ(copy.has_value(), c.copied) << "copy presence";
  EXPECT_TRUE(!copy || *copy == content) << "copy differs from the database";
  // Compared as a list in registry order; the list is empty for every case except the listed user.
  EXPECT_EQ(InstallFlags(), c.flags) << "pending-install flags differ";
}

// Non-alphanumeric characters become underscores, so "no install folder" becomes no_install_folder
// and "listed user" becomes listed_user.
std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = kToolCases[info.param].name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallTool,
                         ::testing::Range<std::size_t>(0, std::size(kToolCases)), CaseName);

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest removes its own options from argv, so only the program name and the instapp.exe
  // path may remain.
  if (argc != 2 || !FileExists(argv[1])) {
    std::fputs("usage: desktop_standin_test <instapp.exe> [GoogleTest options]\n", stderr);
    return 2;
  }
  instappExe = argv[1];
  // Checked before any test runs, and never updated afterwards.
  desktopRootExisted = KeyExists(kDesktopRootKey);
  return RUN_ALL_TESTS();
}
