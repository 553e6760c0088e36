// Word and rich-text documents end to end, with the word-processor stand-in
// registered as "Word.Basic".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "InstalledDatabase.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "TestRegistry.h"

namespace {

const support::RegistryKey kControlKey{HKEY_CURRENT_USER, "Software\\Morvane Test\\Word Standin"};
// The limit for a whole send, longer than the 20 seconds RunStandin allows for registration.
constexpr DWORD kRunLimitMs = 60000;

// The info group's title is what the HTML export names the database by ("Quarterly report"). The
// text export names it after the file instead ("Report"). The picture leaves no trace in the
// expected text "First line\nSecond line\n".
constexpr const char* kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\info{\\title Quarterly report}}"
    "\\f0 First line\\par Second line{\\pict\\pngblip 00}\\par}";

class WordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = support::LayOutDesktop(box);
    ASSERT_TRUE(RunStandin("/regserver"));
    SetControl("Log", log);
  }
  void TearDown() override {
    RunStandin("/unregserver");
    support::DeleteTree({HKEY_CURRENT_USER, "Software\\Morvane Test"});
    ::RemoveDesktop();
    EXPECT_EQ(support::ListDir(box.TempDir()), std::vector<std::string>{})
        << "TEMP holds files of ours";
  }

  // Starts WordStandin.exe from the build folder with one option. Success means it exited within
  // 20 seconds with code 0.
  bool RunStandin(const char* option) {
    support::Program server =
        support::Program::Start(box, {option}, {}, support::BuildDir() + "\\WordStandin.exe");
    return server.WaitForExit(20000) && server.ExitCode() == 0;
  }
  void SetControl(const char* name, const std::string& value) {
    EXPECT_TRUE(support::WriteString(kControlKey, name, value)) << name;
  }
  void SetControl(const char* name, DWORD value) {
    EXPECT_TRUE(support::WriteDword(kControlKey, name, value)) << name;
  }
  // MorvaneDoc.exe from the product folder is the converter, and "Just copy=1" makes the database
  // land in the install folder. The html flag selects the temporary format.
  void WriteSettings(bool html) {
    box.WriteIni("[Options]\r\nISiloPath=" + support::ProductDir() +
                 "\\MorvaneDoc.exe\r\nJust copy=1\r\nUse HTML=" + (html ? "1" : "0") + "\r\n");
  }

  // Runs the program to its end, answering message boxes in turn.
  std::vector<support::MessageBoxInfo> Send(const std::string& doc, std::vector<int> answers = {}) {
    support::Program program = support::Program::Start(box, {doc});
    const support::RunOutcome outcome =
        support::AnswerUntilEnd(program, std::move(answers), kRunLimitMs);
    EXPECT_TRUE(outcome.ended) << "the program did not end";
    return outcome.shown;
  }

  pdbreader::Database OnlyInstalledDatabase() {
    std::string error;
    const auto database = support::ReadOnlyDatabaseIn(desktop.installDir, error);
    EXPECT_TRUE(database) << error;
    // An empty Database is returned after a failure so that the caller's EXPECTs fail instead of
    // reading an empty optional.
    return database.value_or(pdbreader::Database{});
  }

  support::Sandbox box;
  support::Desktop desktop;
  // This initializer uses box, so it depends on box being declared before log.
  std::string log = box.Root() + "\\word.log";
};

TEST_F(WordTest, RichTextInTextFormat) {
  WriteSettings(false);
  const std::string doc = box.WriteDoc("Report.rtf", kRtf);
  EXPECT_TRUE(Send(doc).empty());
  // The exact call sequence: open the document, save it into TEMP under the same base name as
  // .txt, then close the document and the application.
  EXPECT_EQ(support::ReadWholeFile(log),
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
  const std::string calls = support::ReadWholeFile(log);
  // A find is used instead of an equality test, because other calls come before and after this
  // part of the log.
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
  // FileSaveHtml fails once; the Yes answer below then retries the conversion in text format.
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
  // The retry in text format does not change the stored "Use HTML=1".
  EXPECT_NE(support::ReadWholeFile(box.IniPath()).find("Use HTML=1"), std::string::npos);
}

TEST_F(WordTest, FailedHtmlExportAnsweredNoEndsTheSend) {
  WriteSettings(true);
  SetControl("Fail", "FileSaveHtml");
  // With No the send ends, so nothing may be installed.
  const auto shown = Send(box.WriteDoc("Report.doc", kRtf), {IDNO});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_TRUE(support::ListDir(desktop.installDir).empty());
}

// A document whose name the code page (Windows-1252) cannot spell reaches
// the word processor in a form it can open, and the database is named
// after the name the user knows: "Otchyot", its yo a random digit.
TEST_F(WordTest, DocumentNamedOutsideTheCodePageIsExportedAndNamedAsKnown) {
  // The test needs Windows-1252, whose ANSI code page cannot spell the document's name.
  ASSERT_EQ(::GetACP(), 1252u);
  WriteSettings(false);
  const std::wstring docs = support::Widen(box.DocsDir());
  const std::wstring doc = docs + L"\\\u041E\u0442\u0447\u0451\u0442.doc";
  support::WriteWholeFile(doc, kRtf);
  // StartWide passes the wide path on the command line, as Explorer does.
  support::Program program = support::Program::StartWide(box, doc);
  const support::RunOutcome outcome = support::AnswerUntilEnd(program, {}, kRunLimitMs);
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.shown.empty());
  const auto files = support::ListDir(desktop.installDir);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0], std::regex("Otc[0-8]t[0-9]{1,4}\\.pdb"))) << files[0];
  const pdbreader::Database db = OnlyInstalledDatabase();
  EXPECT_TRUE(std::regex_match(db.name, std::regex("Otc[0-8]t[0-9]{1,4}"))) << db.name;
  EXPECT_EQ(db.text, "First line\nSecond line\n");
}

// With no word processor registered, MorvaneDoc.exe beside the program reads
// a rich-text or Word (.docx) document itself, though another converter is configured; a
// binary Word document keeps the message.
TEST_F(WordTest, WithoutWordMorvaneDocReadsRichTextItself) {
  // Unregistering first means no word processor is found; TearDown unregisters again afterwards.
  ASSERT_TRUE(RunStandin("/unregserver"));
  ASSERT_TRUE(::CopyFileA((support::ProductDir() + "\\MorvaneDoc.exe").c_str(),
                          (box.AppDir() + "\\MorvaneDoc.exe").c_str(), FALSE));
  // The configured converter does not exist; MorvaneDoc.exe, copied beside the program, is what
  // reads the document.
  box.WriteIni("[Options]\r\nISiloPath=" + box.Root() +
               "\\nowhere\\ISiloX.exe\r\nJust copy=1\r\nUse HTML=1\r\n");
  EXPECT_TRUE(Send(box.WriteDoc("Letter.rtf",
                                "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                                "{\\pard\\outlinelevel0 Caf\\'e9\\par}"
                                "Second {\\field{\\*\\fldinst PAGE}{\\fldrslt line}}\\par}"))
                  .empty());
  const pdbreader::Database db = OnlyInstalledDatabase();
  // The \'e9 escape becomes byte E9. The level-0 outline paragraph becomes the single bookmark.
  // The field keeps its result "line" and drops its instruction.
  EXPECT_EQ(db.text, "Caf\xE9\n\nSecond line");
  ASSERT_EQ(db.bookmarks.size(), 1u);
  EXPECT_EQ(db.bookmarks[0].name, "Caf\xE9");
  EXPECT_FALSE(support::FileExists(log)) << "the word processor was started";
  // The install folder is emptied so that OnlyInstalledDatabase finds only the next send's
  // database.
  for (const std::string& name : support::ListDir(desktop.installDir))
    ASSERT_TRUE(::DeleteFileA((desktop.installDir + "\\" + name).c_str())) << name;

  // A Word document as pandoc writes it (tests/morvanedoc/docx/README.md).
  std::ifstream docx(MORVANE_DOCX_SAMPLE, std::ios::binary);
  ASSERT_TRUE(docx) << MORVANE_DOCX_SAMPLE;
  EXPECT_TRUE(
      Send(box.WriteDoc("Sample.docx", std::string(std::istreambuf_iterator<char>(docx), {})))
          .empty());
  const pdbreader::Database sample = OnlyInstalledDatabase();
  EXPECT_TRUE(sample.text.starts_with("Sample\n\nChapter One\n\nSome text with caf\xE9"))
      << sample.text;
  ASSERT_FALSE(sample.bookmarks.empty());
  EXPECT_EQ(sample.bookmarks[0].name, "Chapter One");
  EXPECT_FALSE(support::FileExists(log)) << "the word processor was started";

  // A binary .doc still needs the word processor, so its message is shown.
  const auto shown = Send(box.WriteDoc("Report.doc", kRtf));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Unable to start Microsoft Word. Conversion impossible.");
}

TEST_F(WordTest, MissingWordProcessorIsReported) {
  ASSERT_TRUE(RunStandin("/unregserver"));
  WriteSettings(true);
  // Even with the HTML format chosen, the result is a single message box and no database.
  const auto shown = Send(box.WriteDoc("Report.doc", kRtf));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Morvane");
  EXPECT_EQ(shown[0].text, "Unable to start Microsoft Word. Conversion impossible.");
}

}  // namespace
