// Word and rich-text documents end to end, with the word-processor stand-in
// registered as "Word.Basic".
#include <gtest/gtest.h>

#include "Harness.h"
#include "morvanedoc/reader/PdbReader.h"

namespace {

constexpr const char* kControlKey = "Software\\Morvane Test\\Word Standin";
constexpr DWORD kRunLimitMs = 60000;

constexpr const char* kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\info{\\title Quarterly report}}"
    "\\f0 First line\\par Second line{\\pict\\pngblip 00}\\par}";

class WordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = e2e::LayOutDesktop(box);
    ASSERT_TRUE(RunStandin("/regserver"));
    SetControl("Log", log);
  }
  void TearDown() override {
    RunStandin("/unregserver");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Morvane Test");
    e2e::RemoveDesktop();
    EXPECT_EQ(e2e::ListDir(box.TempDir()), std::vector<std::string>{})
        << "TEMP holds files of ours";
  }

  bool RunStandin(const char* option) {
    e2e::Program server =
        e2e::Program::Start(box, {option}, {}, e2e::BuildDir() + "\\WordStandin.exe");
    return server.WaitForExit(20000) && server.ExitCode() == 0;
  }
  void SetControl(const char* name, const std::string& value) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kControlKey, name, REG_SZ, value.c_str(),
                      static_cast<DWORD>(value.size() + 1));
  }
  void SetControl(const char* name, DWORD value) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kControlKey, name, REG_DWORD, &value, sizeof value);
  }
  void WriteSettings(bool html) {
    box.WriteIni("[Options]\r\nISiloPath=" + e2e::BuildDir() +
                 "\\MorvaneDoc.exe\r\nJust copy=1\r\nUse HTML=" + (html ? "1" : "0") + "\r\n");
  }

  // Runs the program to its end, answering message boxes in turn.
  std::vector<e2e::MessageBoxInfo> Send(const std::string& doc, std::vector<int> answers = {}) {
    e2e::Program program = e2e::Program::Start(box, {doc});
    std::vector<e2e::MessageBoxInfo> shown;
    const ULONGLONG deadline = ::GetTickCount64() + kRunLimitMs;
    while (!program.WaitForExit(20) && ::GetTickCount64() < deadline) {
      if (auto found = e2e::WaitForMessageBox(program.Pid(), 0)) {
        shown.push_back(*found);
        e2e::Answer(*found, answers.empty() ? IDOK : answers.front());
        if (!answers.empty()) answers.erase(answers.begin());
        for (int i = 0; i < 250 && ::IsWindow(found->window); ++i) ::Sleep(20);
      }
    }
    EXPECT_TRUE(program.WaitForExit(0)) << "the program did not end";
    return shown;
  }

  pdbreader::Database OnlyInstalledDatabase() {
    const auto files = e2e::ListDir(desktop.installDir);
    pdbreader::Database info;
    if (files.size() != 1) {
      ADD_FAILURE() << files.size() << " databases installed";
      return info;
    }
    const std::string bytes = e2e::ReadFile(desktop.installDir + "\\" + files[0]);
    std::string error;
    EXPECT_TRUE(
        pdbreader::ReadDatabase(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), info, error))
        << error;
    return info;
  }

  e2e::Sandbox box;
  e2e::Desktop desktop;
  std::string log = box.Root() + "\\word.log";
};

TEST_F(WordTest, RichTextInTextFormat) {
  WriteSettings(false);
  const std::string doc = box.WriteDoc("Report.rtf", kRtf);
  EXPECT_TRUE(Send(doc).empty());
  EXPECT_EQ(e2e::ReadFile(log),
            "FileOpen Name=" + doc + " -> ok\nFileSaveAs Name=" + box.TempDir() +
                "\\Report.txt Format=4 -> ok\nFileClose -> ok\nAppClose -> ok\n");
  const pdbreader::Database db = OnlyInstalledDatabase();
  EXPECT_EQ(db.name.rfind("Report", 0), 0u) << db.name;
  EXPECT_EQ(db.text, "First line\nSecond line\n");
}

TEST_F(WordTest, DocInHtmlFormatWithItsExportWindowConfirmedOnce) {
  WriteSettings(true);
  SetControl("ExportWindow", 1);
  SetControl("ExportWindowTimeoutMs", 15000);
  const std::string doc = box.WriteDoc("Report.doc", kRtf);
  EXPECT_TRUE(Send(doc).empty());
  const std::string calls = e2e::ReadFile(log);
  EXPECT_NE(calls.find("ExportWindow enters=1\nFileSaveHtml Name=" + box.TempDir() +
                       "\\MORVANEHTMLTEMP\\Report.html -> ok\n"),
            std::string::npos)
      << calls;
  const pdbreader::Database db = OnlyInstalledDatabase();
  EXPECT_EQ(db.name.rfind("Quarterly report", 0), 0u) << db.name;
  EXPECT_NE(db.text.find("Second line"), std::string::npos) << db.text;
}

TEST_F(WordTest, FailedHtmlExportIsRetriedInTextFormatOnYes) {
  WriteSettings(true);
  SetControl("Fail", "FileSaveHtml");
  SetControl("FailCount", 1);
  const std::string doc = box.WriteDoc("Report.doc", kRtf);
  const auto shown = Send(doc, {IDYES});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].text,
            "Unable to convert document with Microsoft Word.\r"
            "Current selected option is to use \"HTML\" as temporary format.\r"
            "Converting document using \"TXT\" temporary format can be successive.\r"
            "Would you like to try to convert document using \"TXT\" as temporary format ?");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_TRUE(shown[0].hasIcon);
  EXPECT_EQ(OnlyInstalledDatabase().text, "First line\nSecond line\n");
  EXPECT_NE(e2e::ReadFile(box.IniPath()).find("Use HTML=1"), std::string::npos);
}

TEST_F(WordTest, FailedHtmlExportAnsweredNoEndsTheSend) {
  WriteSettings(true);
  SetControl("Fail", "FileSaveHtml");
  const auto shown = Send(box.WriteDoc("Report.doc", kRtf), {IDNO});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_TRUE(e2e::ListDir(desktop.installDir).empty());
}

TEST_F(WordTest, MissingWordProcessorIsReported) {
  ASSERT_TRUE(RunStandin("/unregserver"));
  WriteSettings(true);
  const auto shown = Send(box.WriteDoc("Report.doc", kRtf));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Morvane");
  EXPECT_EQ(shown[0].text, "Unable to start Microsoft Word. Conversion impossible.");
}

}  // namespace
