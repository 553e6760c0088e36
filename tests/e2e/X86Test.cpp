// The 32-bit release build (MORVANE_X86_BIN: its bin folder) end to end,
// where this Wine runs 32-bit programs (WoW64). Their windows and message
// boxes cannot be watched from outside, so only the paths that show nothing
// run here; a message box would keep the program from ending.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopLayout.h"
#include "DocumentClasses.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "TestRegistry.h"

namespace {

using support::ClassesDefault;
using support::DocumentClasses;

constexpr DWORD kWaitMs = 30000;

std::string X86Bin() {
  const char* dir = std::getenv("MORVANE_X86_BIN");
  return dir ? dir : "";
}

class X86Program : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(X86Bin().empty()) << "MORVANE_X86_BIN is not set";
    if (!support::Runs32BitPrograms(X86Bin() + "\\Morvane.exe")) {
      GTEST_SKIP() << "this Wine cannot run 32-bit programs (no WoW64 here)";
    }
    box_.emplace(X86Bin());
  }

  // Runs the 32-bit program to its end; false when it did not end by itself.
  bool RunQuietly(const std::vector<std::string>& args) {
    support::Program program = support::Program::Start(*box_, args);
    return program.WaitForExit(kWaitMs) && program.ExitCode() == 0;
  }

  std::optional<support::Sandbox> box_;
};

TEST_F(X86Program, RegisterAndUninstallWriteAndRemoveTheExplorerEntries) {
  // Every document type needs a file class (a fresh prefix has none for
  // ".doc"); the ones given here are taken away again at the end.
  const DocumentClasses documentClasses("MorvaneX86Test");
  const std::vector<std::string>& classes = documentClasses.Classes();
  ASSERT_TRUE(RunQuietly({"-register"})) << "a message box may be waiting";
  for (const std::string& fileClass : classes) {
    EXPECT_EQ(ClassesDefault(DocumentClasses::CommandKey(fileClass)),
              "\"" + box_->ExePath() + "\" \"%1\"")
        << fileClass;
  }
  ASSERT_TRUE(RunQuietly({"-uninstall"}));
  for (const std::string& fileClass : classes) {
    EXPECT_FALSE(ClassesDefault(DocumentClasses::CommandKey(fileClass))) << fileClass;
  }
}

// With "Just copy", the 32-bit converter's database lands in the handheld
// user's install folder, which exists: nothing to report.
TEST_F(X86Program, JustCopySendCopiesTheDatabaseWithoutAMessage) {
  const support::Desktop desktop = support::LayOutDesktop(*box_);
  box_->WriteIni("[Options]\r\nISiloPath=" + X86Bin() + "\\MorvaneDoc.exe\r\nJust copy=1\r\n");
  const std::string doc =
      box_->WriteDoc("thirty two bits.html", "<title>Thirty-two</title><p>bits</p>");
  const bool quiet = RunQuietly({doc});
  const std::vector<std::string> installed = support::ListDir(desktop.installDir);
  ::RemoveDesktop();
  ASSERT_TRUE(quiet) << "a message box may be waiting";
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed[0].rfind("thirty_two_bits", 0), 0u) << installed[0];
}

}  // namespace
