// The Explorer entries: registered by the setup window and by "-register",
// removed by "-uninstall", and used by Explorer to start the program with a
// document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageBoxes.h"
#include "SetupWindowFixture.h"
#include "TestRegistry.h"
#include "os/win/Handle.h"

namespace {

using e2e::kSetupCaption;
using e2e::kWaitMs;
using e2e::SetupWindow;
using e2e::WaitForSetupWindow;
using support::ClassesDefault;
using support::DocumentClasses;
using support::SetClassesDefault;

// Builds on the setup window fixture, whose box_ starts the program and whose classes_ lists the
// file classes in the order .htm, .html, .txt, .doc, .rtf that the tests below index.
class ExplorerEntries : public SetupWindow {
 protected:
  // Opens the setup window and closes it again: the entries are written.
  void Register() {
    support::Program program = Start();
    const HWND window = WaitForSetupWindow(program.Pid());
    ASSERT_TRUE(window);
    support::HwndPressCloseBox(window);
    ASSERT_TRUE(program.WaitForExit(kWaitMs));
  }
  // Runs "-uninstall", which ends by itself without a message.
  void Uninstall() {
    support::Program uninstall = support::Program::Start(box_, {"-uninstall"});
    ASSERT_TRUE(uninstall.WaitForExit(kWaitMs));
    EXPECT_EQ(uninstall.ExitCode(), 0u);
    // A zero wait only checks that no message box is up once the program has ended.
    EXPECT_FALSE(support::WaitForMessageBox(uninstall.Pid(), 0));
  }
  bool HasVerb(const std::string& fileClass) {
    return ClassesDefault(DocumentClasses::CommandKey(fileClass)).has_value();
  }
};

// A window station and desktop that no one sees, as a service (the
// installer's) has.
class HiddenDesktop {
 public:
  static constexpr const char* kName = "MorvaneHidden\\Default";
  // CreateDesktop makes its desktop in the calling process's window station, so the process enters
  // the new station for that one call and then returns to its own.
  HiddenDesktop()
      : station_(::CreateWindowStationA("MorvaneHidden", 0, WINSTA_ALL_ACCESS, nullptr)) {
    const HWINSTA own = ::GetProcessWindowStation();
    if (station_ && ::SetProcessWindowStation(station_.Get())) {
      desktop_ = os::win::DesktopHandle(
          ::CreateDesktopA("Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr));
      ::SetProcessWindowStation(own);
    }
  }
  // Only the desktop is checked; it exists only if the station was made and entered.
  bool Made() const { return static_cast<bool>(desktop_); }

 private:
  // Members are destroyed in reverse order, so the desktop is closed before its station.
  os::win::WindowStationHandle station_;  // closed after its desktop
  os::win::DesktopHandle desktop_;
};

TEST_F(ExplorerEntries, RegisterSwitchWritesTheEntriesWithoutAWindow) {
  support::Program program = support::Program::Start(box_, {"-register"});
  ASSERT_TRUE(program.WaitForExit(kWaitMs)) << "a window may be waiting";
  EXPECT_EQ(program.ExitCode(), 0u);
  // Every class gets its verb in one run, with no setup window shown.
  for (const std::string& fileClass : classes_.Classes())
    EXPECT_TRUE(HasVerb(fileClass)) << fileClass;
}

TEST_F(ExplorerEntries, RegisterSwitchReportsATypeWithoutAClass) {
  const std::string docClass = *ClassesDefault(".doc");
  // An empty default value leaves .doc with no class, so registration cannot find where to put its
  // verb.
  SetClassesDefault(".doc", "");
  support::Program program = support::Program::Start(box_, {"-register"});
  const auto shown = support::WaitForMessageBox(program.Pid(), kWaitMs);
  // Restored before any assertion, so a failing test still leaves the registry as it was.
  SetClassesDefault(".doc", docClass);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  EXPECT_EQ(shown->text, "Unable to register Explorer right-click menu item.");
  support::Answer(*shown, IDOK);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(ExplorerEntries, RegisterWhereNoOneCanAnswerEndsWithoutWaiting) {
  const HiddenDesktop hidden;
  ASSERT_TRUE(hidden.Made()) << ::GetLastError();
  const std::string docClass = *ClassesDefault(".doc");
  SetClassesDefault(".doc", "");
  support::Program program =
      support::Program::Start(box_, {"-register"}, {}, {}, {}, HiddenDesktop::kName);
  // On the hidden desktop the error box cannot be answered, so the program has to end on its own.
  const bool ended = program.WaitForExit(kWaitMs);
  SetClassesDefault(".doc", docClass);
  ASSERT_TRUE(ended) << "a message box no one can see is waiting";
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  // Registration goes in order and reaches .doc, so the first three classes have their verbs.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(HasVerb(classes[i])) << classes[i];
}

TEST_F(ExplorerEntries, SharedClassIsRegisteredAndUninstallRemovesVerbsWithSubkeys) {
  const std::string htmlClass = *ClassesDefault(".htm");
  const std::string htmlOwn = ClassesDefault(".html").value_or("");
  // .html now shares the class of .htm, so that class is registered once and four classes remain.
  SetClassesDefault(".html", htmlClass);  // two types, one class
  Register();
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  const std::vector<std::string> registered{htmlClass, classes[2], classes[3], classes[4]};
  for (const std::string& fileClass : registered) EXPECT_TRUE(HasVerb(fileClass)) << fileClass;
  // A subkey made by hand under the verb checks that uninstall deletes the verb with everything
  // below it.
  SetClassesDefault(DocumentClasses::VerbKey(htmlClass) + "\\extra\\deeper", "added by hand");

  Uninstall();
  for (const std::string& fileClass : registered) {
    EXPECT_FALSE(ClassesDefault(DocumentClasses::VerbKey(fileClass) + "\\extra\\deeper"))
        << fileClass;
    EXPECT_FALSE(HasVerb(fileClass)) << fileClass;
  }
  // Puts back the own class of .html, or an empty value when it had none.
  SetClassesDefault(".html", htmlOwn);
}

TEST_F(ExplorerEntries, UninstallSkipsATypeWithoutAClassAndGoesOn) {
  Register();
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  const std::string txtClass = *ClassesDefault(".txt");
  // With .txt left unclassed, uninstall cannot reach that class's verb and leaves it, but goes on
  // to the other types.
  SetClassesDefault(".txt", "");
  Uninstall();
  SetClassesDefault(".txt", txtClass);
  EXPECT_TRUE(HasVerb(classes[2])) << classes[2];
  for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_FALSE(HasVerb(classes[i])) << classes[i];
}

TEST_F(ExplorerEntries, RegistrationStopsAtATypeWithoutAClass) {
  const std::string docClass = *ClassesDefault(".doc");
  SetClassesDefault(".doc", "");
  support::Program program = Start();
  const auto shown = support::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  EXPECT_EQ(shown->text, "Unable to register Explorer right-click menu item.");
  EXPECT_TRUE(shown->hasIcon);
  // While the error box is up, no visible setup window may exist yet.
  for (HWND window : support::HwndTopWindowsOf(program.Pid())) {  // the window waits for the answer
    EXPECT_FALSE(::IsWindowVisible(window) && support::HwndText(window) == kSetupCaption);
  }
  support::Answer(*shown, IDOK);
  // The setup window appears only after the box is answered.
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  support::HwndPressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  const std::vector<std::string>& classes = classes_.Classes();  // .htm .html .txt .doc .rtf
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(HasVerb(classes[i])) << classes[i];
  // Registration stopped at .doc, so .rtf, which comes after it, got no verb.
  EXPECT_FALSE(HasVerb(classes[4])) << classes[4];
  SetClassesDefault(".doc", docClass);
}

TEST_F(ExplorerEntries, VerbStartsTheProgramWithTheDocumentAsExplorerDoes) {
  Register();
  const support::Desktop desktop = support::LayOutDesktop(box_);
  // With Just copy set, the one file expected in the install directory comes straight from the
  // document.
  box_.WriteIni("[Options]\r\nISiloPath=" + support::BuildDir() +
                "\\ISiloX.exe\r\nJust copy=1\r\n");
  const std::string doc = box_.WriteDoc("sent from explorer.txt", "via the context menu");

  // Starts the program through its registered verb, the way Explorer does.
  support::Program started = support::Program::StartVerb("Morvane", doc);
  ASSERT_TRUE(started.Native());
  EXPECT_TRUE(started.WaitForExit(kWaitMs));
  const auto installed = support::ListDir(desktop.installDir);
  ASSERT_EQ(installed.size(), 1u);
  // The installed name starts from the document name, with its spaces turned into underscores.
  EXPECT_EQ(installed[0].rfind("sent_from_explorer", 0), 0u) << installed[0];
  ::RemoveDesktop();
}

}  // namespace
