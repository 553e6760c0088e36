#pragma once
// The send fixture: a sandbox with the stand-in handheld desktop, settings
// that send through MorvaneDoc.exe and copy the database into the install
// folder, and TEMP checked for leftovers at the end of every test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DesktopLayout.h"
#include "InstalledDatabase.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"

namespace e2e {

using support::MessageBoxInfo;

inline constexpr DWORD kRunLimitMs = 60000;

class SendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = support::LayOutDesktop(box);
    box.WriteIni("[Options]\r\nISiloPath=" + converter +
                 "\r\nJust copy=1\r\nEnglishPDBFilename=1\r\n");
  }
  void TearDown() override {
    ::RemoveDesktop();
    std::vector<std::string> left = support::ListDir(box.TempDir());
    EXPECT_EQ(left, allowedLeftovers) << "TEMP holds files of ours";
  }

  // Runs the program to its end, answering every message box with the next
  // of `answers` (OK when none is left); returns the boxes shown.
  std::vector<MessageBoxInfo> Run(const std::vector<std::string>& args,
                                  const std::map<std::string, std::string>& env = {},
                                  std::vector<int> answers = {}) {
    return RunToEnd(support::Program::Start(box, args, env), std::move(answers));
  }

  std::vector<MessageBoxInfo> RunToEnd(support::Program program, std::vector<int> answers = {}) {
    support::RunOutcome outcome = support::AnswerUntilEnd(program, std::move(answers), kRunLimitMs);
    if (!outcome.ended) ADD_FAILURE() << "the program did not end";
    EXPECT_EQ(program.ExitCode(), 0u);
    return outcome.shown;
  }

  std::vector<MessageBoxInfo> Send(const std::string& document,
                                   const std::map<std::string, std::string>& env = {}) {
    return Run({document}, env);
  }

  std::vector<std::string> Installed() { return support::ListDir(desktop.installDir); }

  pdbreader::Database ReadDatabase(const std::string& path) {
    std::string error;
    const auto database = support::ReadDatabaseFile(path, error);
    EXPECT_TRUE(database) << error;
    return database.value_or(pdbreader::Database{});
  }

  static void ExpectError(const MessageBoxInfo& shown, const std::string& text) {
    EXPECT_EQ(shown.caption, "Morvane");
    EXPECT_EQ(shown.text, text);
    EXPECT_TRUE(shown.hasIcon);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
  }

  support::Sandbox box;
  support::Desktop desktop;
  std::string converter = support::ProductDir() + "\\MorvaneDoc.exe";
  const std::string standIn = support::BuildDir() + "\\ISiloX.exe";  // with hooks for the tests
  std::vector<std::string> allowedLeftovers;
};

}  // namespace e2e
