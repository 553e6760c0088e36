#include "convert/ConvertAndInstall.h"

#include <algorithm>
#include <vector>

#include "convert/CommandLines.h"
#include "convert/HotSyncInstall.h"
#include "convert/Naming.h"
#include "convert/Template.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/Process.h"
#include "os/Registry.h"
#include "os/System.h"
#include "os/TopWindows.h"
#include "paths/Paths.h"
#include "settings/Options.h"

namespace {

// The handheld desktop's settings, under HKEY_CURRENT_USER:
//   Software\U.S. Robotics\Pilot Desktop
//     Core          "Path"          its program folder (holds instapp.exe)
//     Preferences   "LastUserName"  the user whose install folder is used
constexpr const char* kCoreKey = "\\Software\\U.S. Robotics\\Pilot Desktop\\Core";
constexpr const char* kPreferencesKey = "Software\\U.S. Robotics\\Pilot Desktop\\Preferences";

constexpr unsigned kPollMs = 10;
constexpr unsigned kAfterKeyMs = 200;

void ShowFailure(const std::string& text) { os::ShowMessage(text, "Morvane", os::kMbIconError); }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fills the control file's destination, source and title; false when the
// template lacks one of them (already reported).
bool FillTemplate(TemplateLines& lines, const std::string& source, const std::string& pdbPath,
                  const std::string& title) {
  int cursor = 0;
  FindBranch(lines, cursor, "Destination");
  FindBranch(lines, cursor, "Files");
  ReplaceBranch(lines, cursor, "Path", pdbPath);
  if (cursor == kBranchNotFound) return false;

  cursor = 0;
  FindBranch(lines, cursor, "Source");
  FindBranch(lines, cursor, "Sources");
  ReplaceBranch(lines, cursor, "Path", source);
  if (cursor == kBranchNotFound) return false;

  cursor = 0;
  FindBranch(lines, cursor, "Destination");
  ReplaceBranch(lines, cursor, "Title", title);
  return cursor != kBranchNotFound;
}

void WaitUntilEnded(os::Process& process) {
  while (!process.WaitForExit(kPollMs)) {
  }
}

bool ReadNonEmptyRegString(const char* key, const char* value, std::string& text) {
  return os::ReadRegString(os::RegRoot::CurrentUser, key, value, text) && !text.empty();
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
    const bool confirm = window != os::kNoWindow && window == os::ForegroundWindow() &&
                         Options.PressButtons &&
                         std::find(pressed.begin(), pressed.end(), window) == pressed.end();
    if (confirm) {
      os::PostEnterKey(window);
      os::SleepMs(kAfterKeyMs);
      pressed.push_back(window);
    }
  }
}

// Hands the converted database to the handheld desktop.
void Install(const std::string& pdbPath) {
  std::string palmPath;
  if (!ReadNonEmptyRegString(kCoreKey, "Path", palmPath)) {
    ShowFailure("Unable to find Palm Desktop application.");
    return;
  }
  std::string userName;
  if (!ReadNonEmptyRegString(kPreferencesKey, "LastUserName", userName)) {
    ShowFailure("Unable to find any user for Palm Desktop application.");
    return;
  }
  if (Options.JustCopy) {
    CopyForHotSync(palmPath, userName, pdbPath);
  } else {
    RunInstallTool(palmPath, pdbPath);
  }
}

// Deletes the converter's input and output when the conversion is over.
class TemporaryFiles {
 public:
  TemporaryFiles(std::string pdbPath, std::string ixlPath)
      : pdbPath_(std::move(pdbPath)), ixlPath_(std::move(ixlPath)) {}
  ~TemporaryFiles() {
    os::RemoveFile(pdbPath_);
    os::RemoveFile(ixlPath_);
  }
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

 private:
  std::string pdbPath_;
  std::string ixlPath_;
};

}  // namespace

// An EPUB book always goes to MorvaneDoc.exe beside the program, as the
// third-party converter reads no EPUB.
void ConvertAndInstall(const std::string& source) {
  const bool book = EndsWith(os::UpperCase(source), ".EPUB");
  const std::string converterPath = book ? OwnConverterPath() : Options.ISiloPath;
  if (book && !os::FileExists(converterPath)) {
    ShowFailure("Unable to convert EPUB books without \"" + converterPath + "\".");
    return;
  }
  ConvertAndInstall(source, converterPath);
}

namespace {

// `source` converted by `converterPath`, its names made for `document`.
void Convert(const std::string& source, const std::string& converterPath,
             const std::string& document) {
  const std::string upper = os::UpperCase(source);
  // Books and Word documents (which reach here only for MorvaneDoc.exe) carry
  // their own title, which the converter reads.
  const bool ownTitle = EndsWith(upper, ".EPUB") || EndsWith(upper, ".DOCX");
  if (!ownTitle && upper.find(".HTM") == std::string::npos) Options.UseFileName = true;

  TemplateLines lines;
  if (!LoadTemplate(lines)) {
    os::ShowMessage("Unable to load template file \"template.ixl\"", "Error", os::kMbOk);
    return;
  }
  const std::string pdbPath = MakeOutputPath(source, document);
  const std::string ixlPath = TempDir() + "isiloconvert324.ixl";
  const std::string title = ownTitle ? MakeBookTitle(source) : MakeTitle(source, document);
  if (!FillTemplate(lines, source, pdbPath, title)) return;
  if (!SaveControlFile(ixlPath, lines)) {
    os::ShowMessage("Unable to save template file \"" + ixlPath + "\"", "Error", os::kMbOk);
    return;
  }

  auto converter =
      os::StartProcess(ConverterCommandLine(converterPath, ixlPath), os::Console::Inherit);
  if (!converter) {
    ShowFailure("Unable to execute \"" + converterPath + "\"");
    return;
  }
  WaitUntilEnded(*converter);

  const TemporaryFiles cleanup(pdbPath, ixlPath);
  if (!os::FileExists(pdbPath)) {
    ShowFailure("Unable to convert document with ISiloX.");
    return;
  }
  Install(pdbPath);
}

}  // namespace

void ConvertAndInstall(const std::string& source, const std::string& converterPath) {
  Convert(source, converterPath, source);
}

void ConvertExport(const std::string& source, const std::string& document) {
  Convert(source, Options.ISiloPath, document);
}
