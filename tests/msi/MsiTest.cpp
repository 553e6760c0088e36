// Morvane's packages under the system's installer: what an install puts on
// the machine, the installed program at work, an upgrade, and an uninstall
// that leaves nothing behind. Each scenario runs in a fresh Wine prefix of
// its own (in-fresh-prefix.sh), so nothing else is installed there.
//
// Packages, as Windows paths: MORVANE_MSI (this build's), MORVANE_MSI_OLDER
// (the same with an older version and template), MORVANE_MSI_X86 (the 32-bit
// build's) with MORVANE_X86_BIN (its programs); MORVANE_ICO (the icon).
#include <gtest/gtest.h>

#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"
#include "DocumentClasses.h"
#include "Hwnd.h"
#include "InstalledDatabase.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "Wait.h"

namespace {

using support::DocumentClasses;
using support::RegistryKey;

constexpr DWORD kWaitMs = 60000;
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
  return text;
}

// --- The installer ----------------------------------------------------------

// Runs msiexec quietly with `action` ("/i" or "/x") on the package; its exit code.
DWORD Msiexec(const std::string& action, const std::string& package) {
  support::Program msiexec =
      support::Program::Start(support::Launch("msiexec.exe", {action, package, "/qn"}));
  EXPECT_TRUE(msiexec.WaitForExit(kWaitMs)) << "msiexec " << action << " " << package;
  return msiexec.ExitCode();
}

// --- The registry, in the 64-bit view unless told ---------------------------

// A string value as the installer writes them: REG_SZ or REG_EXPAND_SZ.
std::optional<std::string> InstallerString(const RegistryKey& key, const char* name) {
  return support::ReadString(key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ);
}

// Product codes of the uninstall entries named "Morvane" in one registry view.
std::vector<std::string> UninstallEntries(REGSAM view) {
  std::vector<std::string> codes;
  for (const std::string& code : support::SubkeyNames({HKEY_LOCAL_MACHINE, kUninstallKey, view})) {
    const RegistryKey entry{HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + code, view};
    if (InstallerString(entry, "DisplayName") == "Morvane") codes.push_back(code);
  }
  return codes;
}

// --- Places -----------------------------------------------------------------

std::string Folder(int csidl) {
  char path[MAX_PATH] = {};
  return SUCCEEDED(::SHGetFolderPathA(nullptr, csidl, nullptr, 0, path)) ? path : "";
}

// The Start-menu shortcuts named Morvane, for all users or this one (Wine
// puts a per-machine package's shortcut in the user's menu).
std::vector<std::string> Shortcuts() {
  std::vector<std::string> found;
  for (int csidl : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
    const std::string link = Folder(csidl) + "\\Morvane.lnk";
    if (support::FileExists(link)) found.push_back(link);
  }
  return found;
}

std::optional<std::string> VerbCommand(const std::string& fileClass) {
  return InstallerString(
      {HKEY_CLASSES_ROOT, DocumentClasses::CommandKey(fileClass), KEY_WOW64_64KEY}, nullptr);
}

// The entries of every .epub and .docx file, whichever program owns it.
constexpr const char* kFileVerbKeys[] = {"SystemFileAssociations\\.epub\\shell\\Morvane",
                                         "SystemFileAssociations\\.docx\\shell\\Morvane"};

// --- What one package installs ----------------------------------------------

struct Package {
  std::string path;
  std::string programFiles;  // where it installs: "Program Files" or "Program Files (x86)"
  REGSAM view;               // where its uninstall entry is
  std::string InstallDir() const { return programFiles + "\\Morvane"; }
};

Package ThisBuildsPackage() {
  return {Env("MORVANE_MSI"), Folder(CSIDL_PROGRAM_FILES), KEY_WOW64_64KEY};
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(package_.path.empty()) << "MORVANE_MSI is not set"; }

  void Install(const std::string& path) { ASSERT_EQ(Msiexec("/i", path), 0u) << path; }
  void Uninstall(const std::string& path) { ASSERT_EQ(Msiexec("/x", path), 0u) << path; }

  void ExpectInstalled(const std::string& version) {
    const std::string dir = package_.InstallDir();
    for (const char* file : {"Morvane.exe", "MorvaneDoc.exe", "template.ixl", "Morvane.ini"}) {
      EXPECT_TRUE(support::FileExists(dir + "\\" + file)) << file;
    }
    EXPECT_EQ(Shortcuts().size(), 1u);
    const std::vector<std::string> entries = UninstallEntries(package_.view);
    ASSERT_EQ(entries.size(), 1u);
    const RegistryKey entry{HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + entries[0],
                            package_.view};
    EXPECT_EQ(InstallerString(entry, "DisplayVersion"), version);
    EXPECT_EQ(InstallerString(entry, "Publisher"), "Morvane");
    ExpectProductIcon(entries[0]);
    const std::string command = Upper("\"" + dir + "\\Morvane.exe\" \"%1\"");
    for (const std::string& fileClass : classes_.Classes())
      EXPECT_EQ(Upper(VerbCommand(fileClass).value_or("")), command);
    for (const char* verbKey : kFileVerbKeys) {
      EXPECT_EQ(Upper(InstallerString(
                          {HKEY_CLASSES_ROOT, std::string(verbKey) + "\\command", KEY_WOW64_64KEY},
                          nullptr)
                          .value_or("")),
                command)
          << verbKey;
    }
  }

  // The uninstall entry shows the program's icon: the installer keeps a copy
  // of Morvane.ico for it.
  void ExpectProductIcon(const std::string& productCode) {
    // msi.dll is loaded here rather than linked: "msi" names the package target.
    const os::win::ModuleHandle msi(::LoadLibraryA("msi.dll"));
    ASSERT_TRUE(msi);
    using GetProductInfo = UINT(WINAPI*)(LPCSTR, LPCSTR, LPSTR, LPDWORD);
    const auto getProductInfo = reinterpret_cast<GetProductInfo>(
        reinterpret_cast<void*>(::GetProcAddress(msi.Get(), "MsiGetProductInfoA")));
    ASSERT_TRUE(getProductInfo);
    char icon[MAX_PATH] = {};
    DWORD length = sizeof icon;
    ASSERT_EQ(getProductInfo(productCode.c_str(), INSTALLPROPERTY_PRODUCTICON, icon, &length),
              static_cast<UINT>(ERROR_SUCCESS));
    const std::string built = support::ReadWholeFile(Env("MORVANE_ICO"));
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(support::ReadWholeFile(icon), built) << icon;
  }

  void ExpectNothingLeft() {
    EXPECT_FALSE(support::DirExists(package_.InstallDir()))
        << "left: " << ::testing::PrintToString(support::ListDir(package_.InstallDir()));
    EXPECT_TRUE(Shortcuts().empty());
    EXPECT_TRUE(UninstallEntries(package_.view).empty());
    // Where the shortcut's component keeps its key path.
    EXPECT_FALSE(support::KeyExists({HKEY_LOCAL_MACHINE, "Software\\Morvane", package_.view}));
    for (const std::string& fileClass : classes_.Classes()) {
      EXPECT_FALSE(support::KeyExists(support::ClassesKey(DocumentClasses::VerbKey(fileClass))))
          << fileClass;
    }
    for (const char* verbKey : kFileVerbKeys)
      EXPECT_FALSE(support::KeyExists(support::ClassesKey(verbKey))) << verbKey;
  }

  Package package_ = ThisBuildsPackage();
  // A fresh prefix has no file class for ".doc", which a word processor would bring.
  DocumentClasses classes_;
};

// --- Scenarios ---------------------------------------------------------------

// The setup window of the installed program saves its settings in the
// program's folder: uninstalling removes them too.
void SaveSettingsInTheSetupWindow(const std::string& exe) {
  support::Sandbox box;  // only for TEMP
  support::Program program =
      support::Program::Start(box, {}, {}, exe, exe.substr(0, exe.rfind('\\')));
  HWND window = nullptr;
  support::WaitUntil(
      [&] {
        return (window = support::HwndVisibleWindowOf(program.Pid(), "Morvane v1.3")) != nullptr;
      },
      20000);
  ASSERT_TRUE(window) << "no setup window";
  const HWND ok = ::FindWindowExA(window, nullptr, "Button", "Ok");
  ASSERT_TRUE(ok);
  support::HwndPressButton(window, ok);
  if (const auto question = support::WaitForMessageBox(program.Pid(), 2000))
    support::Answer(*question, IDYES);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(Installed, InstallsAndUninstallsLeavingNothing) {
  Install(package_.path);
  ExpectInstalled(MORVANE_VERSION);
  const std::string dir = package_.InstallDir();
  SaveSettingsInTheSetupWindow(dir + "\\Morvane.exe");
  ASSERT_NE(support::ReadWholeFile(dir + "\\Morvane.ini").find("PressButtons="), std::string::npos);

  Uninstall(package_.path);
  ExpectNothingLeft();
}

// A document sent from Explorer without settings: MorvaneDoc.exe beside the
// program converts it, the install tool queues it for the handheld.
TEST_F(Installed, DocumentSentWithoutSettingsReachesTheHandheldThroughMorvaneDoc) {
  Install(package_.path);
  const std::string dir = package_.InstallDir();
  ASSERT_TRUE(::DeleteFileA((dir + "\\Morvane.ini").c_str()));
  const std::string palm = "C:\\Palm";
  ASSERT_TRUE(::LayOutDesktop(palm, "Tester", support::BuildDir() + "\\instapp.exe"));
  ::CreateDirectoryA("C:\\Documents", nullptr);
  const std::string doc = "C:\\Documents\\Sent after install.html";
  support::WriteWholeFile(
      doc, "<html><title>Installed</title><body>Sent through the installed program.</body></html>");

  support::Program sent = support::Program::StartVerb("Morvane", doc);
  const std::string problem = support::WaitForQuietEnd(sent, kWaitMs);
  ASSERT_TRUE(problem.empty()) << problem;

  const std::string installFolder = palm + "\\Tester\\install";
  const std::vector<std::string> queued = support::ListDir(installFolder);
  ASSERT_EQ(queued.size(), 1u) << "nothing reached the install folder";
  std::string error;
  const auto database = support::ReadDatabaseFile(installFolder + "\\" + queued[0], error);
  ASSERT_TRUE(database) << error;
  EXPECT_EQ(database->name.rfind("Installed", 0), 0u)
      << database->name;  // the title, then a number
  Uninstall(package_.path);
}

TEST_F(Installed, NewerPackageReplacesTheOlderOne) {
  const std::string older = Env("MORVANE_MSI_OLDER");
  ASSERT_FALSE(older.empty()) << "MORVANE_MSI_OLDER is not set";
  Install(older);
  const std::string dir = package_.InstallDir();
  const std::string olderTemplate = support::ReadWholeFile(dir + "\\template.ixl");
  ExpectInstalled("1.2.0");

  Install(package_.path);
  ExpectInstalled(MORVANE_VERSION);
  const std::string newTemplate = support::ReadWholeFile(dir + "\\template.ixl");
  EXPECT_NE(newTemplate, olderTemplate) << "the older package's file stayed";
  EXPECT_NE(newTemplate.find("<Destination>"), std::string::npos);

  Uninstall(package_.path);
  ExpectNothingLeft();
}

// The 32-bit package, where this Wine can run 32-bit programs: its custom
// actions run the 32-bit Morvane.exe.
class InstalledX86 : public Installed {
 protected:
  void SetUp() override {
    package_ = {Env("MORVANE_MSI_X86"), Folder(CSIDL_PROGRAM_FILESX86), KEY_WOW64_32KEY};
    ASSERT_FALSE(package_.path.empty()) << "MORVANE_MSI_X86 is not set";
    if (!support::Runs32BitPrograms(Env("MORVANE_X86_BIN") + "\\Morvane.exe")) {
      GTEST_SKIP() << "this Wine cannot run 32-bit programs (no WoW64 here)";
    }
    Installed::SetUp();
  }
};

TEST_F(InstalledX86, InstallsUnderTheProgramFilesFor32BitProgramsAndUninstalls) {
  EXPECT_NE(package_.programFiles.find("(x86)"), std::string::npos) << package_.programFiles;
  Install(package_.path);
  ExpectInstalled(MORVANE_VERSION);
  EXPECT_TRUE(UninstallEntries(KEY_WOW64_64KEY).empty()) << "the entry belongs in the 32-bit view";
  Uninstall(package_.path);
  ExpectNothingLeft();
}

}  // namespace
