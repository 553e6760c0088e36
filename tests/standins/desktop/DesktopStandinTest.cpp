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
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"
#include "Hwnd.h"
#include "Program.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "Wait.h"

namespace {

std::string instappExe;           // the built instapp.exe, from the command line
// main records whether the desktop root key existed before any test ran, so a root key that
// belongs to this user is not taken for an empty key a test left behind.
bool desktopRootExisted = false;  // before any test laid out a desktop

// Read without the library, so its reader and writer cannot agree on a mistake.
std::optional<std::string> RawValue(const char* keyPath, const char* name) {
  return support::ReadString({HKEY_CURRENT_USER, keyPath}, name);
}

bool KeyExists(const char* keyPath) { return support::KeyExists({HKEY_CURRENT_USER, keyPath}); }

// Puts back whatever desktop values this user had before the test.
class SavedDesktop {
 public:
  // Takes a snapshot of the desktop values before the test body runs. As the fixture's first
  // member it is built first and destroyed last, after the scratch folder has been removed.
  SavedDesktop() : saved_(ReadDesktop()) {}
  // Clears everything the test laid out, then writes back only the values that were present; a
  // value that was absent stays absent because RemoveDesktop has already deleted it.
  ~SavedDesktop() {
    RemoveDesktop();
    Restore(kDesktopCoreKey, kDesktopPathValue, saved_.palmPath);
    Restore(kDesktopPreferencesKey, kDesktopUserValue, saved_.userName);
  }
  // Not copyable, so the values are put back exactly once.
  SavedDesktop(const SavedDesktop&) = delete;
  SavedDesktop& operator=(const SavedDesktop&) = delete;

 private:
  static void Restore(const char* keyPath, const char* name,
                      const std::optional<std::string>& value) {
    // A failed write is reported with ADD_FAILURE rather than an assertion, because this runs
    // inside a destructor.
    if (value && !support::WriteString({HKEY_CURRENT_USER, keyPath}, name, *value))
      ADD_FAILURE() << "cannot put back " << keyPath << "\\" << name;
  }
  DesktopValues saved_;
};

// Each test works in a scratch folder, removed afterwards, and leaves this
// user's desktop values as it found them.
class DesktopStandIn : public ::testing::Test {
 protected:
  const SavedDesktop saved_;
  const support::ScratchFolder scratchFolder_{"desktop_standin_test"};
  // Relies on scratchFolder_ being declared before it, so the folder exists when Path() is read.
  const std::string scratch_ = scratchFolder_.Path();
};

// ---- LayOutDesktop -------------------------------------------------------

struct LayoutCase {
  const char* name;
  DesktopParts parts;
  // pathValue and userValue say whether the Path and LastUserName values should exist after this
  // layout.
  bool pathValue;
  bool userValue;
  std::optional<bool> installFolder;             // nullopt: not the layout's business
  const char* installPath = "Ann Lee\\install";  // below palmPath
};

// Ann Lee's entry names the folder LeeA, so the listed layouts expect her install folder at
// LeeA\Install rather than under her name.
const std::vector<users_dat::Entry> kListed{{300, "Bob", "Bob"}, {3138288777u, "Ann Lee", "LeeA"}};
// Going by the cases that use them, the first three flags give the Path value, the user value and
// the install folder; the list fills users.dat, and the last flag damages it.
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

void ExpectLayout(const LayoutCase& c, const std::string& palmPath) {
  EXPECT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, c.parts)) << "LayOutDesktop failed";
  const auto path = RawValue(kDesktopCoreKey, kDesktopPathValue);
  const auto user = RawValue(kDesktopPreferencesKey, kDesktopUserValue);
  EXPECT_EQ(path.has_value(), c.pathValue) << "Path presence";
  EXPECT_TRUE(!path || *path == palmPath) << "Path is " << path.value_or("");
  EXPECT_EQ(user.has_value(), c.userValue) << "LastUserName presence";
  EXPECT_TRUE(!user || *user == "Ann Lee") << "LastUserName is " << user.value_or("");
  // The install folder is checked only where the case sets a value for it; its parent, the user
  // folder, must exist either way.
  if (c.installFolder) {
    const std::string installPath = palmPath + "\\" + c.installPath;
    EXPECT_EQ(DirectoryExists(installPath), *c.installFolder) << "install folder presence";
    EXPECT_TRUE(DirectoryExists(installPath.substr(0, installPath.rfind('\\'))))
        << "user folder missing";
  }
  // The layout must copy instapp.exe byte for byte into the program folder.
  EXPECT_TRUE(support::FileExists(palmPath + "\\instapp.exe") &&
              support::ReadWholeFile(palmPath + "\\instapp.exe") ==
                  support::ReadWholeFile(instappExe))
      << "instapp.exe not copied into the program folder";
}

TEST_F(DesktopStandIn, LayoutsOneOverAnotherLeaveExactlyTheirParts) {
  const std::string palmPath = scratch_ + "\\layouts\\Palm Desktop";
  // All cases share one palmPath, so each layout must remove what the one before it left; "full
  // again" checks that a full layout comes back after a damaged users.dat.
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(std::string("layout '") + c.name + "'");
    ExpectLayout(c, palmPath);
  }
  // The default parts include a user, so an empty user name must make the layout fail.
  EXPECT_FALSE(LayOutDesktop(palmPath, "", "", {})) << "a layout with a user but no name succeeded";
}

TEST_F(DesktopStandIn, RemoveDesktopLeavesNoValuesFlagsOrEmptyKeys) {
  const std::string palmPath = scratch_ + "\\layouts\\Palm Desktop";
  ASSERT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, kLayoutCases[0].parts));

  RemoveDesktop();
  EXPECT_FALSE(RawValue(kDesktopCoreKey, kDesktopPathValue)) << "Path left after RemoveDesktop";
  EXPECT_FALSE(RawValue(kDesktopPreferencesKey, kDesktopUserValue))
      << "LastUserName left after RemoveDesktop";
  // The root key may remain only if it was there before any test ran.
  EXPECT_TRUE(desktopRootExisted || !KeyExists(kDesktopRootKey))
      << "empty keys left after RemoveDesktop";
  // Flags for one user add up: 4 then 1 give 5, stored under the user's number read as a signed
  // 32-bit value, so 3138288777 becomes -1156678519.
  EXPECT_TRUE(SetInstallFlag(3138288777u, 4) && SetInstallFlag(3138288777u, 1) &&
              InstallFlags() == std::vector<std::string>{"Install-1156678519=5"})
      << "flags are not added up under signed names";
  // A second RemoveDesktop must also clear the flags set after the first one.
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
  // The milliseconds the tool waits for Enter, passed through INSTAPP_STANDIN_TIMEOUT_MS; the
  // default of 60000 outlasts any confirmation.
  const char* timeoutMs;
  const char* title;
  // In these cases the exit codes go with the logged results: 0 for installed, 1 for error, 2 for
  // timeout.
  DWORD exitCode;
  const char* result;
  bool copied;
  const char* installPath = "Ann Lee\\install";  // below palmPath
  // The install flags expected afterwards; empty in every case but the listed user.
  std::vector<std::string> flags = {};
};

constexpr char kReady[] = "Install Tool";
constexpr char kError[] = "Install Tool Error";

// "no Enter" uses a 100 ms timeout, so the tool gives up at once, exits with 2 and copies nothing.
// "confirmed twice" shows that a second Enter still leaves exit code 0 and a copy.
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

// Confirms the way Morvane does: only once the window is in the foreground.
void Confirm(const ToolCase& c, HWND window) {
  const bool foreground =
      support::WaitUntil([&] { return GetForegroundWindow() == window; }, 15000);
  EXPECT_TRUE(foreground) << "window never became the foreground window";
  for (int i = 0; i < c.enters; ++i) PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0x000D0000);
}

// The tool's first visible window, once it shows.
HWND WaitForToolWindow(DWORD pid) {
  HWND window = nullptr;
  support::WaitUntil(
      [&] {
        for (HWND shown : support::HwndTopWindowsOf(pid)) {
          // Takes the first visible top-level window of the process; the result stays nullptr if
          // none shows within 15 s.
          if (IsWindowVisible(shown)) return (window = shown) != nullptr;
        }
        return false;
      },
      15000);
  return window;
}

DWORD RunTool(const ToolCase& c, const std::string& exe, const std::string& database,
              const std::string& log) {
  support::Launch launch(exe, {database});
  // The log path and the timeout reach the tool only through these environment variables.
  launch.env = {{"INSTAPP_STANDIN_LOG", log}, {"INSTAPP_STANDIN_TIMEOUT_MS", c.timeoutMs}};
  support::Program tool = support::Program::Start(launch);
  // Without an Enter the window may already have timed out; the log still
  // tells which title it had.
  if (c.enters > 0) {
    const HWND window = WaitForToolWindow(tool.Pid());
    EXPECT_TRUE(window != nullptr) << "no window shown";
    if (window != nullptr) {
      const std::string title = support::HwndText(window);
      EXPECT_TRUE(title == c.title) << "title is '" << title << "'";
      Confirm(c, window);
    }
  }
  // 90 s is longer than the tool's 60 s timeout, so a tool that never gets its Enter still exits
  // on its own before this wait gives up.
  if (!tool.WaitForExit(90000)) ADD_FAILURE() << "tool did not exit";
  return tool.ExitCode();
}

// One case of kToolCases, by its index.
class InstallTool : public DesktopStandIn, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(InstallTool, ShowsCopiesFlagsAndLogsAsTheCaseSays) {
  const std::size_t index = GetParam();
  const ToolCase& c = kToolCases[index];
  // Each case index gets its own folder, so cases never share a layout, a database or a log.
  const std::string folder = scratch_ + "\\tool" + std::to_string(index);
  const std::string palmPath = folder + "\\Palm Desktop";
  const std::string database = folder + "\\My Book.pdb";
  const std::string log = folder + "\\instapp.log";
  const std::string content = "database of case " + std::to_string(index);
  EXPECT_TRUE(LayOutDesktop(palmPath, "Ann Lee", instappExe, c.parts)) << "layout failed";
  if (c.databaseExists) support::WriteWholeFile(database, content);

  const DWORD exitCode = RunTool(c, palmPath + "\\instapp.exe", database, log);
  EXPECT_EQ(exitCode, c.exitCode) << "exit code";

  // The tool writes exactly one line: its title, the Enters it saw, its result and its argument,
  // such as "title=Install Tool enters=1 result=installed arg=...\My Book.pdb".
  const std::string expectedLine = std::string("title=") + c.title +
                                   " enters=" + std::to_string(c.enters) + " result=" + c.result +
                                   " arg=" + database + "\n";
  const std::string logText = support::ReadWholeFile(log);
  EXPECT_TRUE(logText == expectedLine) << "log is '" << logText << "'";
  const std::string copy = palmPath + "\\" + c.installPath + "\\My Book.pdb";
  EXPECT_EQ(support::FileExists(copy), c.copied) << "copy presence";
  // The content is compared only where a copy exists; whether it exists is checked on the line
  // above.
  EXPECT_TRUE(!support::FileExists(copy) || support::ReadWholeFile(copy) == content)
      << "copy differs from the database";
  EXPECT_EQ(InstallFlags(), c.flags) << "pending-install flags differ";
}

std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = kToolCases[info.param].name;
  for (char& c : name) {
    // GoogleTest parameter names may hold only letters, digits and underscores, so "confirmed
    // twice" becomes confirmed_twice.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// One test for each kToolCases index, from 0 to its size minus one.
INSTANTIATE_TEST_SUITE_P(Cases, InstallTool,
                         ::testing::Range<std::size_t>(0, std::size(kToolCases)), CaseName);

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags, so only the instapp.exe path may remain;
  // anything else ends with exit code 2.
  if (argc != 2 || !FileExists(argv[1])) {
    std::fputs("usage: desktop_standin_test <instapp.exe> [GoogleTest options]\n", stderr);
    return 2;
  }
  instappExe = argv[1];
  desktopRootExisted = KeyExists(kDesktopRootKey);
  return RUN_ALL_TESTS();
}
