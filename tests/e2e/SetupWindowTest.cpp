// The setup window of Morvane.exe started without arguments: its controls as
// placed and filled from Morvane.ini, "Ok" with and without a converter, and
// the close box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Harness.h"
#include "tests/IniSettings.h"

#include <shellapi.h>

namespace {

using e2e::ReadDefault;
using e2e::WriteDefault;

constexpr DWORD kWaitMs = 20000;
constexpr const char* kCaption = "Morvane v1.3";
constexpr const char* kAppTitle = "Morvane v1.2a";
constexpr const char* kQuestion =
    "Path to ISiloX application not specified. Program will not work. Are you sure to exit ?";
constexpr const char* kDocumentTypes[] = {".htm", ".html", ".txt", ".doc", ".rtf"};

// --- Waiting, by polling, for the program to get somewhere -----------------

template <typename Condition>
bool PollUntil(Condition done) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 20) {
    if (done()) return true;
    ::Sleep(20);
  }
  return done();
}

HWND WaitForSetupWindow(DWORD pid) {
  HWND found = nullptr;
  PollUntil([&] {
    for (HWND window : e2e::TopWindowsOf(pid)) {
      if (::IsWindowVisible(window) && e2e::WindowText(window) == kCaption) found = window;
    }
    return found != nullptr;
  });
  return found;
}

// --- Registry: every document type needs a file class for its entry --------

// Gives each document type a file class for the time of a test (a fresh
// prefix has none for ".doc"), and starts with no Explorer entries.
class DocumentClasses {
 public:
  DocumentClasses() {
    for (const char* type : kDocumentTypes) {
      std::optional<std::string> fileClass = ReadDefault(type);
      if (!fileClass || fileClass->empty()) {
        fileClass = std::string("MorvaneTest") + type;
        WriteDefault(type, *fileClass);
        added_.emplace_back(type, *fileClass);
      }
      classes_.push_back(*fileClass);
      ::RegDeleteTreeA(HKEY_CLASSES_ROOT, VerbKey(*fileClass).c_str());
    }
  }
  ~DocumentClasses() {
    for (const auto& [type, fileClass] : added_) {
      ::RegDeleteTreeA(HKEY_CLASSES_ROOT, type.c_str());
      ::RegDeleteTreeA(HKEY_CLASSES_ROOT, fileClass.c_str());
    }
  }
  DocumentClasses(const DocumentClasses&) = delete;
  DocumentClasses& operator=(const DocumentClasses&) = delete;

  const std::vector<std::string>& Classes() const { return classes_; }
  static std::string VerbKey(const std::string& fileClass) {
    return fileClass + "\\shell\\Morvane";
  }

 private:
  std::vector<std::string> classes_;
  std::vector<std::pair<std::string, std::string>> added_;  // type, class
};

// --- The settings file ------------------------------------------------------

using Settings = IniSettings;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// --- The window's controls --------------------------------------------------

struct Place {
  int left, top, width, height;
};

// Pixels at 96 DPI scaled as the program scales them.
Place AtScreenDpi(const Place& at96) {
  const int dpi = ::GetDeviceCaps(os::win::WindowDc(nullptr).Get(), LOGPIXELSY);
  return {::MulDiv(at96.left, dpi, 96), ::MulDiv(at96.top, dpi, 96), ::MulDiv(at96.width, dpi, 96),
          ::MulDiv(at96.height, dpi, 96)};
}

Place ClientPlaceOf(HWND control, HWND window) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The children in Z order, which is the tab order.
std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND FindChild(HWND window, const std::string& text) {
  for (HWND child : ChildrenOf(window)) {
    if (e2e::WindowText(child) == text) return child;
  }
  return nullptr;
}

// The control's own text: GetWindowText does not ask another process's edit.
std::string ControlText(HWND control) {
  char text[1024] = {};
  ::SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

bool IsChecked(HWND button) { return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetCheck(HWND button, bool checked) {
  ::SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// As a mouse click on the button reaches its window.
void Click(HWND window, HWND button) {
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void PressCloseBox(HWND window) { ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

class SetupWindow : public ::testing::Test {
 protected:
  e2e::Program Start() { return e2e::Program::Start(box_, {}); }
  std::string ExistingConverter() {
    const std::string path = box_.DocsDir() + "\\ISiloX.exe";
    e2e::WriteFile(path, "MZ");
    return path;
  }

  DocumentClasses classes_;
  e2e::Sandbox box_;
};

TEST_F(SetupWindow, OpensWithEachControlInPlaceShowingMorvaneIni) {
  const Settings inverse{"C:\\nowhere\\conv.exe", true, true, false, false, true, true, true};
  const Settings written{ExistingConverter(), false, false, true, true, false, false, false};
  for (const Settings& settings : {written, inverse}) {
    SCOPED_TRACE(settings.converter);
    box_.WriteIni(settings.Ini());
    e2e::Program program = Start();
    const HWND window = WaitForSetupWindow(program.Pid());
    ASSERT_TRUE(window);

    RECT client{};
    ::GetClientRect(window, &client);
    const Place size = AtScreenDpi({0, 0, 572, 183});
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    EXPECT_EQ(e2e::WindowText(::GetWindow(window, GW_OWNER)), kAppTitle);

    struct Expected {
      const char* className;
      std::string text;
      Place at96;  // in the window's client area
      bool enabled;
      std::optional<bool> checked;
    };
    const Expected controls[] = {
        {"Static", "Path to \"iSiloX.exe\":", {16, 8, 96, 13}, true, {}},
        {"Edit", settings.converter, {16, 24, 457, 21}, false, {}},
        {"Button", "Browse...", {480, 22, 75, 25}, true, {}},
        {"Button", "Ok", {476, 148, 75, 25}, true, {}},
        {"Button", "MS Word DOC conversion temporary format:", {316, 60, 241, 73}, true, {}},
        {"Button", "Text", {324, 74, 231, 27}, true, !settings.html},
        {"Button", "Html", {324, 101, 231, 27}, true, settings.html},
        {"Button", "Options: ", {12, 60, 297, 89}, true, {}},
        {"Button", "Just copy to install directory", {20, 73, 225, 17}, true, settings.justCopy},
        {"Button", "Use file name as document title", {20, 91, 185, 17}, true, settings.fileName},
        {"Button",
         "Press all buttons in dialogs automatically",
         {20, 108, 213, 17},
         true,
         settings.pressButtons},
        {"Button",
         "Use only english pdb filenames (also remove spaces)",
         {20, 124, 281, 17},
         true,
         settings.english},
    };
    const std::vector<HWND> children = ChildrenOf(window);
    ASSERT_EQ(children.size(), std::size(controls));
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Expected& expected = controls[i];
      SCOPED_TRACE(expected.text);
      const HWND child = children[i];
      EXPECT_EQ(e2e::ClassOf(child), expected.className);
      EXPECT_EQ(ControlText(child), expected.text);
      EXPECT_EQ(::IsWindowEnabled(child) != FALSE, expected.enabled);
      const Place place = ClientPlaceOf(child, window);
      const Place want = AtScreenDpi(expected.at96);
      EXPECT_EQ(place.left, want.left);
      EXPECT_EQ(place.top, want.top);
      EXPECT_EQ(place.height, want.height);
      if (i == 0) {
        EXPECT_GE(place.width, want.width);  // a label is as wide as its text in the font found
      } else {
        EXPECT_EQ(place.width, want.width);
      }
      if (expected.checked) {
        EXPECT_EQ(IsChecked(child), *expected.checked);
      }
    }
    EXPECT_EQ(::GetWindowLongA(FindChild(window, "Ok"), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(::GetWindowLongA(FindChild(window, "Browse..."), GWL_STYLE) & BS_TYPEMASK,
              BS_PUSHBUTTON);

    // Tab: Browse, Ok, the checked radio item, the four options, round again.
    const std::vector<std::string> tabOrder = {"Ok",
                                               settings.html ? "Html" : "Text",
                                               controls[8].text,
                                               controls[9].text,
                                               controls[10].text,
                                               controls[11].text,
                                               "Browse..."};
    HWND focus = FindChild(window, "Browse...");
    for (const std::string& next : tabOrder) {
      focus = ::GetNextDlgTabItem(window, focus, FALSE);
      EXPECT_EQ(e2e::WindowText(focus), next);
    }

    PressCloseBox(window);
    ASSERT_TRUE(program.WaitForExit(kWaitMs));
  }
}

TEST_F(SetupWindow, OkWithAnExistingConverterSavesTheControlsWithoutAQuestion) {
  const Settings loaded{ExistingConverter(), false, false, true, true, false, false, false};
  box_.WriteIni(loaded.Ini());
  e2e::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  SetCheck(FindChild(window, "Text"), false);
  SetCheck(FindChild(window, "Html"), true);
  SetCheck(FindChild(window, "Just copy to install directory"), false);
  SetCheck(FindChild(window, "Press all buttons in dialogs automatically"), true);

  Click(window, FindChild(window, "Ok"));
  ASSERT_TRUE(program.WaitForExit(kWaitMs)) << "the program did not end; a question may be waiting";
  EXPECT_EQ(program.ExitCode(), 0u);
  Settings saved = loaded;
  saved.html = true;
  saved.justCopy = false;
  saved.pressButtons = true;
  EXPECT_EQ(e2e::ReadFile(box_.IniPath()), saved.Ini());  // stored-only flags kept as loaded
}

TEST_F(SetupWindow, OkWithAMissingConverterAsksModallyAndOnlyYesSaves) {
  const Settings loaded{
      box_.DocsDir() + "\\missing\\ISiloX.exe", true, false, false, false, false, true, true};
  box_.WriteIni(loaded.Ini());
  e2e::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  const HWND fileName = FindChild(window, "Use file name as document title");
  SetCheck(fileName, true);

  Click(window, FindChild(window, "Ok"));
  const auto question = e2e::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->caption, "Warning");
  EXPECT_EQ(question->text, kQuestion);
  EXPECT_EQ(question->buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_FALSE(question->hasIcon);
  EXPECT_EQ(::GetWindow(question->window, GW_OWNER), window);
  EXPECT_FALSE(::IsWindowEnabled(window));  // modal to the setup window

  e2e::Answer(*question, IDNO);
  ASSERT_TRUE(
      PollUntil([&] { return !::IsWindow(question->window) && ::IsWindowEnabled(window); }));
  ASSERT_TRUE(::IsWindowVisible(window)) << "No closed the window";
  EXPECT_EQ(e2e::ReadFile(box_.IniPath()), loaded.Ini());

  Click(window, FindChild(window, "Ok"));
  const auto again = e2e::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, kQuestion);
  e2e::Answer(*again, IDYES);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  Settings saved = loaded;
  saved.fileName = true;
  EXPECT_EQ(e2e::ReadFile(box_.IniPath()), saved.Ini());
}

// As for a standard user with Morvane.ini in Program Files. The file is
// read-only and held open without sharing: Wine lets root write read-only
// files, and test runs are often root.
TEST_F(SetupWindow, OkWithAMorvaneIniThatCannotBeWrittenReportsItAndStaysOpen) {
  const Settings loaded{ExistingConverter(), false, false, true, true, false, false, false};
  box_.WriteIni(loaded.Ini());
  e2e::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  SetCheck(FindChild(window, "Just copy to install directory"), false);
  ASSERT_TRUE(::SetFileAttributesA(box_.IniPath().c_str(), FILE_ATTRIBUTE_READONLY));
  std::optional<os::win::FileHandle> held(
      ::CreateFileA(box_.IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(*held);

  Click(window, FindChild(window, "Ok"));
  const auto shown = e2e::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  EXPECT_EQ(shown->text, "Unable to save settings to \"" + box_.IniPath() + "\".");
  EXPECT_TRUE(shown->hasIcon);
  EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
  e2e::Answer(*shown, IDOK);
  ASSERT_TRUE(PollUntil([&] { return !::IsWindow(shown->window) && ::IsWindowEnabled(window); }));
  EXPECT_TRUE(::IsWindowVisible(window)) << "the window closed";
  held.reset();
  EXPECT_EQ(e2e::ReadFile(box_.IniPath()), loaded.Ini());
  PressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(SetupWindow, NumbersOtherThanZeroAreSavedBackAsOne) {
  box_.WriteIni("[Options]\r\nISiloPath=" + ExistingConverter() +
                "\r\nUse HTML=2\r\nLimitTitle=7\r\n");
  e2e::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  Click(window, FindChild(window, "Ok"));
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  const std::string saved = e2e::ReadFile(box_.IniPath());
  EXPECT_NE(saved.find("Use HTML=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LimitTitle=1\r\n"), std::string::npos) << saved;
}

TEST_F(SetupWindow, CloseBoxSavesNothingButTheExplorerEntriesAreWritten) {
  e2e::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  SetCheck(FindChild(window, "Just copy to install directory"), true);
  PressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  EXPECT_EQ(program.ExitCode(), 0u);
  EXPECT_FALSE(e2e::FileExists(box_.IniPath()));

  const std::string command = Upper("\"" + box_.ExePath() + "\" \"%1\"");
  for (const std::string& fileClass : classes_.Classes()) {
    const auto registered = ReadDefault(DocumentClasses::VerbKey(fileClass) + "\\command");
    ASSERT_TRUE(registered) << fileClass;
    EXPECT_EQ(Upper(*registered), command) << fileClass;
  }
}

// --- The Explorer entries: registered by the setup window, removed by
// "-uninstall", used by Explorer ----------------------------------------------

class ExplorerEntries : public SetupWindow {
 protected:
  // Opens the setup window and closes it again: the entries are written.
  void Register() {
    e2e::Program program = Start();
    const HWND window = WaitForSetupWindow(program.Pid());
    ASSERT_TRUE(window);
    PressCloseBox(window);
    ASSERT_TRUE(program.WaitForExit(kWaitMs));
  }
  // Runs "-uninstall", which ends by itself without a message.
  void Uninstall() {
    e2e::Program uninstall = e2e::Program::Start(box_, {"-uninstall"});
    ASSERT_TRUE(uninstall.WaitForExit(kWaitMs));
    EXPECT_EQ(uninstall.ExitCode(), 0u);
    EXPECT_FALSE(e2e::WaitForMessageBox(uninstall.Pid(), 0));
  }
  bool HasVerb(const std::string& fileClass) {
    return ReadDefault(DocumentClasses::VerbKey(fileClass) + "\\command").has_value();
  }
};

// A window station and desktop that no one sees, as a service (the
// installer's) has.
class HiddenDesktop {
 public:
  static constexpr const char* kName = "MorvaneHidden\\Default";
  HiddenDesktop()
      : station_(::CreateWindowStationA("MorvaneHidden", 0, WINSTA_ALL_ACCESS, nullptr)) {
    const HWINSTA own = ::GetProcessWindowStation();
    if (station_ && ::SetProcessWindowStation(station_.Get())) {
      desktop_ = os::win::DesktopHandle(
          ::CreateDesktopA("Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr));
      ::SetProcessWindowStation(own);
    }
  }
  bool Made() const { return static_cast<bool>(desktop_); }

 private:
  os::win::WindowStationHandle station_;  // closed after its desktop
  os::win::DesktopHandle desktop_;
};

TEST_F(ExplorerEntries, RegisterSwitchWritesTheEntriesWithoutAWindow) {
  e2e::Program program = e2e::Program::Start(box_, {"-register"});
  ASSERT_TRUE(program.WaitForExit(kWaitMs)) << "a window may be waiting";
  EXPECT_EQ(program.ExitCode(), 0u);
  for (const std::string& fileClass : classes_.Classes())
    EXPECT_TRUE(HasVerb(fileClass)) << fileClass;
}

TEST_F(ExplorerEntries, RegisterSwitchReportsATypeWithoutAClass) {
  const std::string docClass = *ReadDefault(".doc");
  WriteDefault(".doc", "");
  e2e::Program program = e2e::Program::Start(box_, {"-register"});
  const auto shown = e2e::WaitForMessageBox(program.Pid(), kWaitMs);
  WriteDefault(".doc", docClass);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  EXPECT_EQ(shown->text, "Unable to register Explorer right-click menu item.");
  e2e::Answer(*shown, IDOK);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(ExplorerEntries, RegisterWhereNoOneCanAnswerEndsWithoutWaiting) {
  const HiddenDesktop hidden;
  ASSERT_TRUE(hidden.Made()) << ::GetLastError();
  const std::string docClass = *ReadDefault(".doc");
  WriteDefault(".doc", "");
  e2e::Program program = e2e::Program::Start(box_, {"-register"}, {}, {}, {}, HiddenDesktop::kName);
  const bool ended = program.WaitForExit(kWaitMs);
  WriteDefault(".doc", docClass);
  ASSERT_TRUE(ended) << "a message box no one can see is waiting";
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(HasVerb(classes[i])) << classes[i];
}

TEST_F(ExplorerEntries, SharedClassIsRegisteredAndUninstallRemovesVerbsWithSubkeys) {
  const std::string htmlClass = *ReadDefault(".htm");
  const std::string htmlOwn = ReadDefault(".html").value_or("");
  WriteDefault(".html", htmlClass);  // two types, one class
  Register();
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  const std::vector<std::string> registered{htmlClass, classes[2], classes[3], classes[4]};
  for (const std::string& fileClass : registered) EXPECT_TRUE(HasVerb(fileClass)) << fileClass;
  WriteDefault(DocumentClasses::VerbKey(htmlClass) + "\\extra\\deeper", "added by hand");

  Uninstall();
  for (const std::string& fileClass : registered) {
    EXPECT_FALSE(ReadDefault(DocumentClasses::VerbKey(fileClass) + "\\extra\\deeper")) << fileClass;
    EXPECT_FALSE(HasVerb(fileClass)) << fileClass;
  }
  WriteDefault(".html", htmlOwn);
}

TEST_F(ExplorerEntries, UninstallSkipsATypeWithoutAClassAndGoesOn) {
  Register();
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  const std::string txtClass = *ReadDefault(".txt");
  WriteDefault(".txt", "");
  Uninstall();
  WriteDefault(".txt", txtClass);
  EXPECT_TRUE(HasVerb(classes[2])) << classes[2];
  for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_FALSE(HasVerb(classes[i])) << classes[i];
}

TEST_F(ExplorerEntries, RegistrationStopsAtATypeWithoutAClass) {
  const std::string docClass = *ReadDefault(".doc");
  WriteDefault(".doc", "");
  e2e::Program program = Start();
  const auto shown = e2e::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  EXPECT_EQ(shown->text, "Unable to register Explorer right-click menu item.");
  EXPECT_TRUE(shown->hasIcon);
  for (HWND window : e2e::TopWindowsOf(program.Pid())) {  // the window waits for the answer
    EXPECT_FALSE(::IsWindowVisible(window) && e2e::WindowText(window) == kCaption);
  }
  e2e::Answer(*shown, IDOK);
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  PressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(HasVerb(classes[i])) << classes[i];
  EXPECT_FALSE(HasVerb(classes[4])) << classes[4];
  WriteDefault(".doc", docClass);
}

TEST_F(ExplorerEntries, VerbStartsTheProgramWithTheDocumentAsExplorerDoes) {
  Register();
  const e2e::Desktop desktop = e2e::LayOutDesktop(box_);
  box_.WriteIni("[Options]\r\nISiloPath=" + e2e::BuildDir() + "\\ISiloX.exe\r\nJust copy=1\r\n");
  const std::string doc = box_.WriteDoc("sent from explorer.txt", "via the context menu");

  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = "Morvane";
  info.lpFile = doc.c_str();
  info.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(::ShellExecuteExA(&info)) << ::GetLastError();
  const os::win::Handle started(info.hProcess);
  ASSERT_TRUE(started);
  EXPECT_EQ(::WaitForSingleObject(started.Get(), kWaitMs), WAIT_OBJECT_0);
  const auto installed = e2e::ListDir(desktop.installDir);
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed[0].rfind("sent_from_explorer", 0), 0u) << installed[0];
  e2e::RemoveDesktop();
}

}  // namespace
