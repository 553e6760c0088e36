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
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"
#include "Harness.h"
#include "morvanedoc/reader/PdbReader.h"

namespace {

using e2e::ReadDefault;
using e2e::WriteDefault;

constexpr DWORD kWaitMs = 60000;
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kDocumentTypes[] = {".htm", ".html", ".txt", ".doc", ".rtf"};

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
  std::string commandLine = "msiexec.exe " + action + " \"" + package + "\" /qn";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
    ADD_FAILURE() << "cannot start " << commandLine;
    return ~0u;
  }
  const os::win::Handle process(info.hProcess), thread(info.hThread);
  EXPECT_EQ(::WaitForSingleObject(process.Get(), kWaitMs), WAIT_OBJECT_0) << commandLine;
  DWORD code = ~0u;
  ::GetExitCodeProcess(process.Get(), &code);
  return code;
}

// --- The registry, in the 64-bit view unless told ---------------------------

std::optional<std::string> ReadString(HKEY root, const std::string& key, const char* name,
                                      REGSAM view = KEY_WOW64_64KEY) {
  os::win::KeyHandle opened;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, opened.Receive()) != ERROR_SUCCESS)
    return std::nullopt;
  char data[2048] = {};
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  if (::RegQueryValueExA(opened.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data),
                         &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  return std::string(data);
}

// Product codes of the uninstall entries named "Morvane" in one registry view.
std::vector<std::string> UninstallEntries(REGSAM view) {
  std::vector<std::string> codes;
  os::win::KeyHandle entries;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | view, entries.Receive()) !=
      ERROR_SUCCESS)
    return codes;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (::RegEnumKeyExA(entries.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    const std::string key = std::string(kUninstallKey) + "\\" + name;
    if (ReadString(HKEY_LOCAL_MACHINE, key, "DisplayName", view) == "Morvane")
      codes.push_back(name);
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
    if (e2e::FileExists(link)) found.push_back(link);
  }
  return found;
}

// The file class of each document type; a fresh prefix has none for ".doc",
// which a word processor would bring.
std::vector<std::string> DocumentClasses() {
  std::vector<std::string> classes;
  for (const char* type : kDocumentTypes) {
    std::optional<std::string> fileClass = ReadString(HKEY_CLASSES_ROOT, type, nullptr);
    if (!fileClass || fileClass->empty()) {
      fileClass = std::string("MorvaneTest") + type;
      WriteDefault(type, *fileClass);
    }
    classes.push_back(*fileClass);
  }
  return classes;
}

bool KeyExists(const std::string& classesKey) {
  os::win::KeyHandle opened;
  return ::RegOpenKeyExA(HKEY_CLASSES_ROOT, classesKey.c_str(), 0, KEY_READ, opened.Receive()) ==
         ERROR_SUCCESS;
}

std::optional<std::string> VerbCommand(const std::string& fileClass) {
  return ReadString(HKEY_CLASSES_ROOT, fileClass + "\\shell\\Morvane\\command", nullptr);
}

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
  void SetUp() override {
    ASSERT_FALSE(package_.path.empty()) << "MORVANE_MSI is not set";
    classes_ = DocumentClasses();
  }

  void Install(const std::string& path) { ASSERT_EQ(Msiexec("/i", path), 0u) << path; }
  void Uninstall(const std::string& path) { ASSERT_EQ(Msiexec("/x", path), 0u) << path; }

  void ExpectInstalled(const std::string& version) {
    const std::string dir = package_.InstallDir();
    for (const char* file : {"Morvane.exe", "MorvaneDoc.exe", "template.ixl", "Morvane.ini"}) {
      EXPECT_TRUE(e2e::FileExists(dir + "\\" + file)) << file;
    }
    EXPECT_EQ(Shortcuts().size(), 1u);
    const std::vector<std::string> entries = UninstallEntries(package_.view);
    ASSERT_EQ(entries.size(), 1u);
    const std::string entry = std::string(kUninstallKey) + "\\" + entries[0];
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, entry, "DisplayVersion", package_.view), version);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, entry, "Publisher", package_.view), "Morvane");
    ExpectProductIcon(entries[0]);
    const std::string command = Upper("\"" + dir + "\\Morvane.exe\" \"%1\"");
    for (const std::string& fileClass : classes_)
      EXPECT_EQ(Upper(VerbCommand(fileClass).value_or("")), command);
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
    const std::string built = e2e::ReadFile(Env("MORVANE_ICO"));
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(e2e::ReadFile(icon), built) << icon;
  }

  void ExpectNothingLeft() {
    EXPECT_FALSE(e2e::DirExists(package_.InstallDir()))
        << "left: " << ::testing::PrintToString(e2e::ListDir(package_.InstallDir()));
    EXPECT_TRUE(Shortcuts().empty());
    EXPECT_TRUE(UninstallEntries(package_.view).empty());
    os::win::KeyHandle key;  // where the shortcut's component keeps its key path
    EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Morvane", 0, KEY_READ | package_.view,
                              key.Receive()),
              ERROR_SUCCESS);
    for (const std::string& fileClass : classes_)
      EXPECT_FALSE(KeyExists(fileClass + "\\shell\\Morvane")) << fileClass;
  }

  Package package_ = ThisBuildsPackage();
  std::vector<std::string> classes_;
};

// --- Scenarios ---------------------------------------------------------------

// Waits for a program that should show nothing to end. What went wrong, if
// anything: a message box it shows (answered, its text returned), or no end.
std::string WaitForQuietEnd(HANDLE process) {
  const DWORD pid = ::GetProcessId(process);
  for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
    if (::WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return {};
    if (const auto box = e2e::WaitForMessageBox(pid, 0)) {
      e2e::Answer(*box, IDOK);
      return "it showed \"" + box->text + "\"";
    }
  }
  return "it did not end";
}

// The setup window of the installed program saves its settings in the
// program's folder: uninstalling removes them too.
void SaveSettingsInTheSetupWindow(const std::string& exe) {
  e2e::Sandbox box;  // only for TEMP
  e2e::Program program = e2e::Program::Start(box, {}, {}, exe, exe.substr(0, exe.rfind('\\')));
  HWND window = nullptr;
  for (int i = 0; i < 1000 && !window; ++i, ::Sleep(20)) {
    for (HWND w : e2e::TopWindowsOf(program.Pid())) {
      if (::IsWindowVisible(w) && e2e::WindowText(w) == "Morvane v1.3") window = w;
    }
  }
  ASSERT_TRUE(window) << "no setup window";
  const HWND ok = ::FindWindowExA(window, nullptr, "Button", "Ok");
  ASSERT_TRUE(ok);
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(ok), BN_CLICKED),
                 reinterpret_cast<LPARAM>(ok));
  if (const auto question = e2e::WaitForMessageBox(program.Pid(), 2000))
    e2e::Answer(*question, IDYES);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(Installed, InstallsAndUninstallsLeavingNothing) {
  Install(package_.path);
  ExpectInstalled(MORVANE_VERSION);
  const std::string dir = package_.InstallDir();
  SaveSettingsInTheSetupWindow(dir + "\\Morvane.exe");
  ASSERT_NE(e2e::ReadFile(dir + "\\Morvane.ini").find("PressButtons="), std::string::npos);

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
  ASSERT_TRUE(::LayOutDesktop(palm, "Tester", e2e::BuildDir() + "\\instapp.exe"));
  ::CreateDirectoryA("C:\\Documents", nullptr);
  const std::string doc = "C:\\Documents\\Sent after install.html";
  e2e::WriteFile(
      doc, "<html><title>Installed</title><body>Sent through the installed program.</body></html>");

  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = "Morvane";
  info.lpFile = doc.c_str();
  info.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(::ShellExecuteExA(&info)) << ::GetLastError();
  const os::win::Handle sent(info.hProcess);
  const std::string problem = WaitForQuietEnd(sent.Get());
  ASSERT_TRUE(problem.empty()) << problem;

  const std::string installFolder = palm + "\\Tester\\install";
  const std::vector<std::string> queued = e2e::ListDir(installFolder);
  ASSERT_EQ(queued.size(), 1u) << "nothing reached the install folder";
  const std::string bytes = e2e::ReadFile(installFolder + "\\" + queued[0]);
  const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
  pdbreader::Database database;
  std::string error;
  ASSERT_TRUE(pdbreader::ReadDatabase(file, database, error)) << error;
  EXPECT_EQ(database.name.rfind("Installed", 0), 0u) << database.name;  // the title, then a number
  Uninstall(package_.path);
}

TEST_F(Installed, NewerPackageReplacesTheOlderOne) {
  const std::string older = Env("MORVANE_MSI_OLDER");
  ASSERT_FALSE(older.empty()) << "MORVANE_MSI_OLDER is not set";
  Install(older);
  const std::string dir = package_.InstallDir();
  const std::string olderTemplate = e2e::ReadFile(dir + "\\template.ixl");
  ExpectInstalled("1.2.0");

  Install(package_.path);
  ExpectInstalled(MORVANE_VERSION);
  const std::string newTemplate = e2e::ReadFile(dir + "\\template.ixl");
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
    if (!e2e::Runs32BitPrograms(Env("MORVANE_X86_BIN") + "\\Morvane.exe")) {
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
