#include "install/HandheldInstall.h"

#include <vector>

#include "autoconfirm/ConfirmOnce.h"
#include "install/DesktopKeys.h"
#include "install/Failure.h"
#include "install/HotSyncInstall.h"
#include "os/Process.h"
#include "os/Registry.h"
#include "os/System.h"
#include "os/TopWindows.h"
#include "paths/Paths.h"
#include "settings/Options.h"

namespace {

constexpr unsigned kPollMs = 10;
constexpr unsigned kAfterKeyMs = 200;

bool ReadNonEmptyRegString(const std::string& key, const char* value, std::string& text) {
  return os::ReadRegString(os::RegRoot::CurrentUser, key, value, text) && !text.empty();
}

std::string InstallToolCommandLine(const std::string& palmPath, const std::string& database) {
  return QuoteProgram(palmPath + "\\instapp.exe") + " \"" + database + "\"";
}

// The install tool's window, if it is showing one.
os::WindowId FindInstallToolWindow() {
  const os::WindowId error = os::FindTopWindow("Install Tool Error");
  return error != os::kNoWindow ? error : os::FindTopWindow("Install Tool");
}

// Runs the install tool until it ends, pressing Enter once in each of its
// windows that comes to the foreground.
void RunInstallTool(const std::string& palmPath, const std::string& pdbPath) {
  auto tool = os::StartProcess(InstallToolCommandLine(palmPath, pdbPath), os::Console::New);
  if (!tool) {
    ShowFailure("Unable to execute \"" + palmPath + "\\instapp.exe\"");
    return;
  }
  std::vector<os::WindowId> pressed;
  bool running = true;
  while (running) {
    running = !tool->WaitForExit(kPollMs);
    const os::WindowId window = FindInstallToolWindow();
    const bool inFront = window != os::kNoWindow && window == os::ForegroundWindow();
    if (inFront && Options.PressButtons && ConfirmOnce(window, pressed)) os::SleepMs(kAfterKeyMs);
  }
}

}  // namespace

void InstallOnHandheld(const std::string& pdbPath) {
  std::string palmPath;
  if (!ReadNonEmptyRegString(DesktopKey("Core"), "Path", palmPath)) {
    ShowFailure("Unable to find Palm Desktop application.");
    return;
  }
  std::string userName;
  if (!ReadNonEmptyRegString(DesktopKey("Preferences"), "LastUserName", userName)) {
    ShowFailure("Unable to find any user for Palm Desktop application.");
    return;
  }
  if (Options.JustCopy) {
    CopyForHotSync(palmPath, userName, pdbPath);
  } else {
    RunInstallTool(palmPath, pdbPath);
  }
}
