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
#include "Harness.h"
#include "morvanedoc/reader/PdbReader.h"

namespace e2e {

inline constexpr DWORD kRunLimitMs = 60000;

class SendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = e2e::LayOutDesktop(box);
    box.WriteIni("[Options]\r\nISiloPath=" + converter +
                 "\r\nJust copy=1\r\nEnglishPDBFilename=1\r\n");
  }
  void TearDown() override {
    e2e::RemoveDesktop();
    std::vector<std::string> left = e2e::ListDir(box.TempDir());
    EXPECT_EQ(left, allowedLeftovers) << "TEMP holds files of ours";
  }

  // Runs the program to its end, answering every message box with the next
  // of `answers` (OK when none is left); returns the boxes shown.
  std::vector<MessageBoxInfo> Run(const std::vector<std::string>& args,
                                  const std::map<std::string, std::string>& env = {},
                                  std::vector<int> answers = {}) {
    return RunToEnd(e2e::Program::Start(box, args, env), std::move(answers));
  }

  std::vector<MessageBoxInfo> RunToEnd(e2e::Program program, std::vector<int> answers = {}) {
    std::vector<MessageBoxInfo> shown;
    const ULONGLONG deadline = ::GetTickCount64() + kRunLimitMs;
    while (!program.WaitForExit(20)) {
      if (::GetTickCount64() > deadline) {
        ADD_FAILURE() << "the program did not end";
        break;
      }
      if (auto found = e2e::WaitForMessageBox(program.Pid(), 0)) {
        shown.push_back(*found);
        const int answer = answers.empty() ? IDOK : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        e2e::Answer(*found, answer);
        for (int i = 0; i < 250 && ::IsWindow(found->window); ++i) ::Sleep(20);
      }
    }
    EXPECT_EQ(program.ExitCode(), 0u);
    return shown;
  }

  std::vector<MessageBoxInfo> Send(const std::string& document,
                                   const std::map<std::string, std::string>& env = {}) {
    return Run({document}, env);
  }

  std::vector<std::string> Installed() { return e2e::ListDir(desktop.installDir); }

  pdbreader::Database ReadDatabase(const std::string& path) {
    const std::string bytes = e2e::ReadFile(path);
    pdbreader::Database info;
    std::string error;
    EXPECT_TRUE(
        pdbreader::ReadDatabase(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), info, error))
        << path << ": " << error;
    return info;
  }

  static void ExpectError(const MessageBoxInfo& shown, const std::string& text) {
    EXPECT_EQ(shown.caption, "Morvane");
    EXPECT_EQ(shown.text, text);
    EXPECT_TRUE(shown.hasIcon);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
  }

  e2e::Sandbox box;
  e2e::Desktop desktop;
  std::string converter = e2e::BuildDir() + "\\MorvaneDoc.exe";
  const std::string standIn = e2e::BuildDir() + "\\ISiloX.exe";  // with hooks for the tests
  std::vector<std::string> allowedLeftovers;
};

}  // namespace e2e
