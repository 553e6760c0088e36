// MorvaneDoc.exe under Wine: chosen by the setup window when no other
// converter is there, used by a send, and run alone on control files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Harness.h"
#include "morvanedoc/reader/PdbReader.h"

namespace {

constexpr DWORD kWaitMs = 20000;
constexpr DWORD kSendMs = 60000;
constexpr const char* kSetupCaption = "Morvane v1.3";

// A PATH on which no ISiloX.exe can be found.
const std::map<std::string, std::string> kPlainPath{{"PATH", "C:\\windows\\system32;C:\\windows"}};

std::string OwnConverter(const e2e::Sandbox& box) { return box.AppDir() + "\\MorvaneDoc.exe"; }

pdbreader::Database ReadDatabase(const std::string& path) {
  const std::string bytes = e2e::ReadFile(path);
  pdbreader::Database database;
  std::string error;
  EXPECT_TRUE(pdbreader::ReadDatabase(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                      database, error))
      << path << ": " << error;
  return database;
}

// The setup window, once it shows; a message box before it (a fresh prefix
// lacks a file class for some document types) is answered.
HWND WaitForSetupWindow(DWORD pid) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 20) {
    if (const auto box = e2e::WaitForMessageBox(pid, 0)) e2e::Answer(*box, IDOK);
    for (HWND window : e2e::TopWindowsOf(pid))
      if (::IsWindowVisible(window) && e2e::WindowText(window) == kSetupCaption) return window;
    ::Sleep(20);
  }
  return nullptr;
}

HWND ChildWithText(HWND window, const std::string& text) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (e2e::WindowText(child) == text) return child;
  return nullptr;
}

std::string EditText(HWND window) {
  char text[1024] = {};
  ::SendMessageA(::FindWindowExA(window, nullptr, "Edit", nullptr), WM_GETTEXT, sizeof text,
                 reinterpret_cast<LPARAM>(text));
  return text;
}

TEST(MorvaneDoc, TheSetupWindowSavesItAndASendConvertsWithIt) {
  e2e::Sandbox box;
  ASSERT_TRUE(::CopyFileA((e2e::BuildDir() + "\\MorvaneDoc.exe").c_str(), OwnConverter(box).c_str(),
                          FALSE));

  e2e::Program setup = e2e::Program::Start(box, {}, kPlainPath);
  const HWND window = WaitForSetupWindow(setup.Pid());
  ASSERT_TRUE(window);
  EXPECT_EQ(EditText(window), OwnConverter(box));
  const HWND ok = ChildWithText(window, "Ok");
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(ok), BN_CLICKED),
                 reinterpret_cast<LPARAM>(ok));
  ASSERT_TRUE(setup.WaitForExit(kWaitMs)) << "the program did not end; a question may be waiting";
  EXPECT_NE(e2e::ReadFile(box.IniPath()).find("ISiloPath=" + OwnConverter(box) + "\r\n"),
            std::string::npos);

  const e2e::Desktop desktop = e2e::LayOutDesktop(box);
  const std::string doc = box.WriteDoc(
      "Guide.html",
      "<html><head><title>User &amp; guide</title><style>p { color: red }</style></head>\r\n"
      "<body><h1>Start</h1><p>First &ndash; step&hellip;</p><h2>Next</h2><pre>a  "
      "b</pre></body></html>");
  e2e::Program send = e2e::Program::Start(box, {doc}, kPlainPath);
  ASSERT_TRUE(send.WaitForExit(kSendMs));
  EXPECT_FALSE(e2e::WaitForMessageBox(send.Pid(), 0));
  const std::vector<std::string> installed = e2e::ListDir(desktop.installDir);
  ASSERT_EQ(installed.size(), 1u);
  const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + installed[0]);
  e2e::RemoveDesktop();
  EXPECT_EQ(db.name.rfind("User & guide", 0), 0u) << db.name;
  EXPECT_EQ(db.type + db.creator, "TEXtREAd");
  EXPECT_EQ(db.text, "Start\n\nFirst \x96 step\x85\n\nNext\n\na  b");
  ASSERT_EQ(db.bookmarks.size(), 2u);
  EXPECT_EQ(db.bookmarks[0].name, "Start");
  EXPECT_EQ(db.bookmarks[0].offset, 0u);
  EXPECT_EQ(db.bookmarks[1].name, "Next");
  EXPECT_EQ(db.bookmarks[1].offset, 22u);
}

// MorvaneDoc.exe started as Morvane starts a converter, its error stream in
// a file.
struct Outcome {
  DWORD exitCode = 0;
  std::string errors;
};

Outcome RunOnControlFile(const e2e::Sandbox& box, const std::string& control) {
  const std::string controlPath = box.Root() + "\\job.ixl";
  e2e::WriteFile(controlPath, control);
  const std::string errorsPath = box.Root() + "\\errors.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  os::win::FileHandle errors(::CreateFileA(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                           &inherited, CREATE_ALWAYS, 0, nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = errors.Get();
  std::string commandLine =
      "\"" + e2e::BuildDir() + "\\MorvaneDoc.exe\" -Hs -x \"" + controlPath + "\"";
  PROCESS_INFORMATION info{};
  Outcome outcome;
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &info)) {
    ADD_FAILURE() << "cannot start " << commandLine;
    return outcome;
  }
  const os::win::Handle process(info.hProcess), thread(info.hThread);
  EXPECT_EQ(::WaitForSingleObject(process.Get(), kWaitMs), WAIT_OBJECT_0);
  ::GetExitCodeProcess(process.Get(), &outcome.exitCode);
  errors.Reset();
  outcome.errors = e2e::ReadFile(errorsPath);
  return outcome;
}

std::string ControlFile(const std::string& source, const std::string& destination,
                        const std::string& declaration = "<?xml version=\"1.0\"?>") {
  return declaration + "\r\n<iSiloXDocument><Source><Sources><Path>" + source +
         "</Path></Sources></Source><Destination><Title>Doc</Title><Files><Path>" + destination +
         "</Path></Files></Destination></iSiloXDocument>\r\n";
}

TEST(MorvaneDoc, FailuresGiveOneLineAnExitCodeAndNoFile) {
  e2e::Sandbox box;
  const std::string out = box.Root() + "\\out";
  ::CreateDirectoryA(out.c_str(), nullptr);
  const std::string page = box.WriteDoc("page.html", "<p>text</p>");
  const struct {
    const char* what;
    std::string control;
    DWORD exitCode;
    std::string words;
  } cases[] = {
      {"malformed control file", "<iSiloXDocument><Source>", 2, "line 1"},
      {"missing source", ControlFile(box.DocsDir() + "\\gone.html", out + "\\a.pdb"), 3,
       "\"" + box.DocsDir() + "\\gone.html\": the file does not exist"},
      {"missing destination folder", ControlFile(page, box.Root() + "\\no folder\\a.pdb"), 5,
       "\"" + box.Root() + "\\no folder\\a.pdb\": the folder does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = RunOnControlFile(box, c.control);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.errors.rfind("MorvaneDoc: ", 0), 0u) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.words), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("\r\n"), outcome.errors.size() - 2)
        << "not one line: " << outcome.errors;
    EXPECT_TRUE(e2e::ListDir(out).empty());
  }
  EXPECT_FALSE(e2e::DirExists(box.Root() + "\\no folder"));
}

// Run with LC_ALL=ru_RU.UTF-8, where the ANSI code page is Windows-1251:
// paths read in the encoding their control file declares open through the
// wide-character functions, a Western name as well as a Cyrillic one.
TEST(MorvaneDoc, CyrillicSystemOpensPathsInAnyDeclaredEncoding) {
  ASSERT_EQ(::GetACP(), 1251u) << "needs a Russian locale";
  e2e::Sandbox box;
  const std::string docsDir = box.DocsDir();  // ASCII, as the test's TEMP is
  const std::wstring docs(docsDir.begin(), docsDir.end());
  const struct {
    const wchar_t* file;      // as created
    std::string declaration;  // of the control file
    std::string name;         // as the control file spells it
  } cases[] = {
      {L"caf\u00E9.txt", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "caf\xE9.txt"},
      {L"\u041E\u0442\u0447\u0451\u0442.txt", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
       "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt"},
      {L"\u0421\u043F\u0438\u0441\u043E\u043A.txt", "<?xml version=\"1.0\"?>",
       "\xD1\xEF\xE8\xF1\xEE\xEA.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declaration);
    const std::wstring source = docs + L"\\" + c.file;
    {
      const os::win::FileHandle file(
          ::CreateFileW(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      DWORD written = 0;
      ASSERT_TRUE(::WriteFile(file.Get(), "report\r\n", 8, &written, nullptr)) << ::GetLastError();
    }
    const std::string database = box.Root() + "\\report.pdb";
    const Outcome outcome =
        RunOnControlFile(box, ControlFile(box.DocsDir() + "\\" + c.name, database, c.declaration));
    EXPECT_EQ(outcome.exitCode, 0u) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(ReadDatabase(database).text, "report\n");
    ::DeleteFileA(database.c_str());
    ::DeleteFileW(source.c_str());  // a name the sandbox's ANSI clean-up may not spell
  }
}

}  // namespace
