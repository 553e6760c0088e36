#pragma once
// Driving the real Morvane.exe from outside, under Wine or Windows: a
// sandbox per test (program folder, TEMP, documents), the program started
// with its own environment, and its message boxes found, read and answered.
#include <windows.h>

#include "DesktopLayout.h"
#include "os/win/Handle.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Where the build put the programs: the folder of this test program, which
// the build fills with Morvane.exe, template.ixl and the stand-ins.
std::string BuildDir();

// A fresh folder tree for one test, removed with everything in it at the end:
//   <root>\app\   Morvane.exe and template.ixl (and Morvane.ini if written)
//   <root>\temp\  TEMP and TMP of the program
//   <root>\docs\  documents to send
class Sandbox {
 public:
  // The programs are copied from `programDir` (empty: BuildDir()).
  explicit Sandbox(const std::string& programDir = {});
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& Root() const { return root_; }
  std::string AppDir() const { return root_ + "\\app"; }
  std::string TempDir() const { return root_ + "\\temp"; }
  std::string DocsDir() const { return root_ + "\\docs"; }
  std::string ExePath() const { return AppDir() + "\\Morvane.exe"; }
  std::string IniPath() const { return AppDir() + "\\Morvane.ini"; }

  void WriteIni(const std::string& text) const;
  // Writes a document into docs\ and returns its full path.
  std::string WriteDoc(const std::string& name, const std::string& content) const;

 private:
  std::string root_;
};

// Text file helpers.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
std::vector<std::string> ListDir(const std::string& dir);  // names, no "." or ".."

// A started program; killed at destruction if still running.
class Program {
 public:
  // Starts `exe` with the quoted arguments, the current environment plus
  // TEMP/TMP pointed at the sandbox and `env` overrides (an empty value
  // removes a variable), in `workDir` (empty: the sandbox's app folder), on
  // `desktop` ("station\\desktop"; empty: this program's).
  static Program Start(const Sandbox& box, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {},
                       const std::string& exe = {}, const std::string& workDir = {},
                       const std::string& desktop = {});
  // Starts the sandbox's Morvane.exe with one argument through the wide
  // CreateProcessW, as Explorer starts a menu entry: the argument may hold
  // characters the ANSI code page lacks. Environment and folder as Start's.
  static Program StartWide(const Sandbox& box, const std::wstring& argument);
  Program(Program&&) noexcept = default;
  ~Program();  // ends the program if it still runs

  DWORD Pid() const { return pid_; }
  // True when it ended within the time.
  bool WaitForExit(DWORD milliseconds);
  DWORD ExitCode() const;
  HANDLE Native() const { return process_.Get(); }

 private:
  Program(HANDLE process, DWORD pid) : process_(process), pid_(pid) {}
  os::win::Handle process_;
  DWORD pid_ = 0;
};

struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;  // as shown, accelerators removed: "OK", "Yes", "No"
  bool hasIcon = false;              // an icon is shown (the program only uses the error icon)
};

// Waits, polling, for a visible message box (dialog class "#32770") of the
// process; nullopt when none came within the time.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, DWORD milliseconds);

// Presses the button with this id (IDOK, IDYES, IDNO) in the box.
void Answer(const MessageBoxInfo& box, int buttonId);

// True when `exe` can be started here and ends by itself: it is run with
// "-uninstall" in its own folder (a 32-bit program needs WoW64, which some
// Wine set-ups lack).
bool Runs32BitPrograms(const std::string& exe);

// The default value of a key under HKEY_CLASSES_ROOT (a type's class, a
// verb's command); nothing when the key or a string value is missing.
std::optional<std::string> ReadDefault(const std::string& key);
// Creates the key if needed and sets its default value; throws on failure.
void WriteDefault(const std::string& key, const std::string& value);

// Top-level windows of a process, visible or not.
std::vector<HWND> TopWindowsOf(DWORD pid);
std::string WindowText(HWND window);
std::string ClassOf(HWND window);

// The handheld desktop's registry values and folders (see the stand-in):
// lays one out under <root>\palm for the user with instapp.exe.
struct Desktop {
  std::string palmPath;
  std::string installDir;  // palmPath\Tester\install, or the folder users.dat names
};
Desktop LayOutDesktop(const Sandbox& box, const std::string& userName = "Tester",
                      const DesktopParts& parts = {});
void RemoveDesktop();

}  // namespace e2e
