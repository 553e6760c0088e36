// The send mode end to end: the real Morvane.exe with MorvaneDoc.exe as its
// converter (or the stand-in ISiloX.exe where a test needs its hooks) and the
// stand-in handheld desktop.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

#include "SendFixture.h"

namespace {

using e2e::kRunLimitMs;
using e2e::SendTest;
using support::MessageBoxInfo;

// Each argument runs once and must produce exactly one box naming it as given: a file that does
// not exist, "-UNINSTALL" taken as a document path, and the documents folder, which exists but is
// not a file.
TEST_F(SendTest, MissingDocumentsAreReported) {
  const std::string missing = box.DocsDir() + "\\missing.html";
  for (const std::string& argument : {missing, std::string("-UNINSTALL"), box.DocsDir()}) {
    const auto shown = Send(argument);
    ASSERT_EQ(shown.size(), 1u) << argument;
    ExpectError(shown[0], "File not found: \"" + argument + "\"");
  }
}

// The fixture's EnglishPDBFilename=1 governs the file name, while the HTML title becomes the
// database name.
TEST_F(SendTest, HtmlDocumentIsConvertedAndCopiedWithItsTitle) {
  const std::string doc =
      box.WriteDoc("Tom & Jerry.html",
                   "<html><head><title>Cats & Mice</title></head>\n"
                   "<body><p>First paragraph.</p><p>Second &lt;one&gt;.</p></body></html>\n");
  // Send returns the boxes the run showed, so an empty list means the send finished without a
  // message.
  EXPECT_TRUE(Send(doc).empty());
  const auto files = Installed();
  ASSERT_EQ(files.size(), 1u);
  // The pattern accepts the spaces as underscores, the '&' as a single digit from 0 to 8, and then
  // one to four digits before ".pdb".
  EXPECT_TRUE(std::regex_match(files[0], std::regex("Tom_[0-8]_Jerry[0-9]{1,4}\\.pdb")))
      << files[0];
  const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + files[0]);
  EXPECT_EQ(db.name.rfind("Cats & Mice", 0), 0u) << db.name;
  // Type "TEXt" and creator "REAd" mark a plain text document database.
  EXPECT_EQ(db.type, "TEXt");
  EXPECT_EQ(db.creator, "REAd");
  EXPECT_NE(db.text.find("First paragraph."), std::string::npos) << db.text;
  // The HTML entities are decoded in the text, so "&lt;one&gt;" arrives as "<one>".
  EXPECT_NE(db.text.find("Second <one>."), std::string::npos) << db.text;
}

// A .txt file is not parsed as HTML, so its title tag stays literal text, and the test expects
// CRLF line ends to become LF.
TEST_F(SendTest, TextDocumentTakesItsFileNameAsTitle) {
  const std::string doc = box.WriteDoc("notes.txt", "<title>not a title</title>\r\nplain text\r\n");
  EXPECT_TRUE(Send(doc).empty());
  const auto files = Installed();
  ASSERT_EQ(files.size(), 1u);
  const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + files[0]);
  EXPECT_EQ(db.name.rfind("notes", 0), 0u);
  EXPECT_EQ(db.name.find("title"), std::string::npos);
  EXPECT_EQ(db.text, "<title>not a title</title>\nplain text\n");
}

TEST_F(SendTest, ShortPathIsExpandedBeforeNamesAreMade) {
  const std::string folder = box.DocsDir() + "\\Long folder name";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string doc = folder + "\\Long document name.txt";
  support::WriteWholeFile(doc, "x");
  // The short path must lack the long name; otherwise the file name could come out right without
  // any expansion.
  char shortPath[MAX_PATH] = {};
  ASSERT_GT(::GetShortPathNameA(doc.c_str(), shortPath, MAX_PATH), 0u);
  ASSERT_EQ(std::string(shortPath).find("Long document"), std::string::npos) << shortPath;
  // EnglishPDBFilename=0 keeps the spaces, so the installed name can be compared with the long
  // name directly.
  box.WriteIni("[Options]\r\nISiloPath=" + converter +
               "\r\nJust copy=1\r\nEnglishPDBFilename=0\r\n");
  EXPECT_TRUE(Send(shortPath).empty());
  const auto files = Installed();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("Long document name", 0), 0u) << files[0];
}

// "Old.Docs" holds ".Doc" and sends the document down the Word route, while "Docs.Old" holds "Doc"
// without a leading dot and is converted as usual.
TEST_F(SendTest, PathContainingDocOrRtfTakesTheWordRoute) {
  for (const char* folder : {"Old.Docs", "Docs.Old"}) {
    const std::string dir = box.DocsDir() + "\\" + folder;
    ::CreateDirectoryA(dir.c_str(), nullptr);
    support::WriteWholeFile(dir + "\\readme.txt", "read me");
  }
  // Without a word processor the Word route ends at once with its message.
  const auto word = Send(box.DocsDir() + "\\Old.Docs\\readme.txt");
  ASSERT_EQ(word.size(), 1u);
  ExpectError(word[0], "Unable to start Microsoft Word. Conversion impossible.");
  EXPECT_TRUE(Send(box.DocsDir() + "\\Docs.Old\\readme.txt").empty());
  // Only the "Docs.Old" send installs anything, because the Word route gave up.
  EXPECT_EQ(Installed().size(), 1u);
}

// With the settings file deleted, the converter must come from PATH, whose first entry is a folder
// that does not exist and must be passed over.
TEST_F(SendTest, ConverterIsFoundOnPathWithoutSettingsAndInstallToolIsConfirmed) {
  ::DeleteFileA(box.IniPath().c_str());
  const std::string tools = box.Root() + "\\tool dir";
  ::CreateDirectoryA(tools.c_str(), nullptr);
  ASSERT_TRUE(::CopyFileA(standIn.c_str(), (tools + "\\ISiloX.exe").c_str(), FALSE));
  const std::string converterLog = box.Root() + "\\converter.log";
  const std::string toolLog = box.Root() + "\\instapp.log";
  const std::string doc = box.WriteDoc("page.html", "<title>Page</title>hello");
  EXPECT_TRUE(Send(doc, {{"PATH", box.Root() + "\\empty;" + tools + ";C:\\windows"},
                         {"ISILOX_STANDIN_LOG", converterLog},
                         {"INSTAPP_STANDIN_LOG", toolLog}})
                  .empty());
  EXPECT_EQ(support::ReadWholeFile(converterLog), "\"" + tools + "\\ISiloX.exe\" -Hs -x \"" +
                                                      box.TempDir() + "\\isiloconvert324.ixl\"\n");
  const std::string toolRun = support::ReadWholeFile(toolLog);
  EXPECT_NE(toolRun.find("title=Install Tool enters=1 result=installed"), std::string::npos)
      << toolRun;
  EXPECT_EQ(Installed().size(), 1u);
}

// PressButtons=0 leaves the tool unanswered, so it times out after 1500 ms and nothing reaches the
// install folder.
TEST_F(SendTest, InstallToolIsLeftAloneWhenPressingIsOff) {
  box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\nPressButtons=0\r\n");
  const std::string toolLog = box.Root() + "\\instapp.log";
  const std::string doc = box.WriteDoc("page.html", "<title>Page</title>hello");
  EXPECT_TRUE(Send(doc, {{"INSTAPP_STANDIN_LOG", toolLog}, {"INSTAPP_STANDIN_TIMEOUT_MS", "1500"}})
                  .empty());
  const std::string toolRun = support::ReadWholeFile(toolLog);
  EXPECT_NE(toolRun.find("enters=0 result=timeout"), std::string::npos) << toolRun;
  EXPECT_TRUE(Installed().empty());
}

// Pressing is on here, but a tool window kept in the background still gets no key, so it times out
// as well.
TEST_F(SendTest, InstallToolWindowInTheBackgroundIsLeftAlone) {
  box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\n");
  const std::string toolLog = box.Root() + "\\instapp.log";
  const std::string doc = box.WriteDoc("page.html", "<title>Page</title>hello");
  EXPECT_TRUE(Send(doc, {{"INSTAPP_STANDIN_LOG", toolLog},
                         {"INSTAPP_STANDIN_BACKGROUND", "1"},
                         {"INSTAPP_STANDIN_TIMEOUT_MS", "1500"}})
                  .empty());
  const std::string toolRun = support::ReadWholeFile(toolLog);
  EXPECT_NE(toolRun.find("title=Install Tool enters=0 result=timeout"), std::string::npos)
      << toolRun;
  EXPECT_TRUE(Installed().empty());
}

// Without the install folder, the tool shows its error window, and that window must be confirmed
// too.
TEST_F(SendTest, InstallToolErrorWindowIsConfirmedToo) {
  ::RemoveDirectoryA(desktop.installDir.c_str());
  box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\n");
  const std::string toolLog = box.Root() + "\\instapp.log";
  EXPECT_TRUE(Send(box.WriteDoc("a.txt", "a"), {{"INSTAPP_STANDIN_LOG", toolLog}}).empty());
  const std::string toolRun = support::ReadWholeFile(toolLog);
  EXPECT_NE(toolRun.find("title=Install Tool Error enters=1 result=error"), std::string::npos)
      << toolRun;
}

// "John Smith" synchronises into the folder SmithJ, as users.dat says.
class HotSyncSendTest : public SendTest {
 protected:
  // The base SetUp lays out a desktop first; it is replaced by one whose users.dat lists two
  // users, with a folder for each as the third value.
  void SetUp() override {
    SendTest::SetUp();
    DesktopParts parts;
    parts.usersDat = {{300, "Bob", "Bob"}, {3138288777u, "John Smith", "SmithJ"}};
    desktop = support::LayOutDesktop(box, "John Smith", parts);
  }
};

TEST_F(HotSyncSendTest, CopyGoesToTheListedFolderAndIsFlaggedForHotSync) {
  // The install folder comes from the users.dat entry for "John Smith", not from the user's name.
  EXPECT_EQ(desktop.installDir, desktop.palmPath + "\\SmithJ\\Install");
  EXPECT_TRUE(Send(box.WriteDoc("a.txt", "a")).empty());
  EXPECT_EQ(Installed().size(), 1u);
  // The copy is also marked for the next HotSync by exactly one install flag.
  EXPECT_EQ(InstallFlags(), std::vector<std::string>{"Install-1156678519=1"});
}

// When only the Install folder is missing, it is created and the copy succeeds.
TEST_F(HotSyncSendTest, MissingInstallFolderIsMade) {
  ASSERT_TRUE(::RemoveDirectoryA(desktop.installDir.c_str()));
  EXPECT_TRUE(Send(box.WriteDoc("a.txt", "a")).empty());
  EXPECT_EQ(Installed().size(), 1u);
}

// When the user folder is missing, the send reports a failure rather than creating the folder, and
// it sets no flag.
TEST_F(HotSyncSendTest, MissingUserFolderIsReported) {
  const std::string userDir = desktop.palmPath + "\\SmithJ";
  ASSERT_TRUE(::RemoveDirectoryA(desktop.installDir.c_str()) &&
              ::RemoveDirectoryA(userDir.c_str()));
  const auto shown = Send(box.WriteDoc("a.txt", "a"));
  ASSERT_EQ(shown.size(), 1u);
  ExpectError(shown[0], "Unable to copy the document to \"" + desktop.installDir + "\\\".");
  EXPECT_FALSE(support::DirExists(userDir));
  EXPECT_TRUE(InstallFlags().empty());
}

// 259 is the value GetExitCodeProcess returns as STILL_ACTIVE, so a converter that exits with it
// must still be seen as finished.
TEST_F(SendTest, ConverterExitingWith259IsNotTakenForStillRunning) {
  box.WriteIni("[Options]\r\nISiloPath=" + standIn + "\r\nJust copy=1\r\n");
  EXPECT_TRUE(Send(box.WriteDoc("a.txt", "a"), {{"ISILOX_STANDIN_EXIT_CODE", "259"}}).empty());
  EXPECT_EQ(Installed().size(), 1u);
}

// Each failure case is keyed by its name, which chooses both the setup branch and the test's
// printed name.
struct FailureCase {
  const char* name;
  const char* text;  // "%c" stands for the converter path
};

class SendFailures : public SendTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SendFailures, AreReportedAndLeaveNothingBehind) {
  const std::string name = GetParam().name;
  std::map<std::string, std::string> env;
  if (name == "ConverterMissing") {
    // A converter path in a folder that does not exist makes the launch fail.
    converter = box.Root() + "\\no such dir\\ISiloX.exe";
    box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\nJust copy=1\r\n");
    // The control file is written to TEMP before the failed launch and stays there, so TearDown
    // must allow it.
    allowedLeftovers = {"isiloconvert324.ixl"};
  } else if (name == "NoOutput") {
    converter = standIn;
    box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\nJust copy=1\r\n");
    env["ISILOX_STANDIN_NO_OUTPUT"] = "1";
  } else if (name == "NoDesktop") {
    ::RemoveDesktop();
  } else if (name == "NoUser") {
    DesktopParts parts;
    parts.user = false;
    ASSERT_TRUE(::LayOutDesktop(desktop.palmPath, "Tester", "", parts));
  }
  const auto shown = Send(box.WriteDoc("page.html", "<title>T</title>x"), env);
  ASSERT_EQ(shown.size(), 1u);
  std::string text = GetParam().text;
  // The placeholder is replaced only after the branch above has set the converter, so the message
  // names the path the settings hold.
  if (text.find("%c") != std::string::npos) text.replace(text.find("%c"), 2, converter);
  ExpectError(shown[0], text);
  EXPECT_TRUE(Installed().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendFailures,
    ::testing::Values(FailureCase{"ConverterMissing", "Unable to execute \"%c\""},
                      FailureCase{"NoOutput", "Unable to convert document with ISiloX."},
                      FailureCase{"NoDesktop", "Unable to find Palm Desktop application."},
                      FailureCase{"NoUser",
                                  "Unable to find any user for Palm Desktop application."}),
    [](const ::testing::TestParamInfo<FailureCase>& test) { return std::string(test.param.name); });

// All ten processes start before any is awaited, so they contend for the run lock and the install
// folder.
TEST_F(SendTest, TenDocumentsSentAtOnceAreEachInstalledOnce) {
  std::vector<support::Program> programs;
  for (int i = 0; i < 10; ++i) {
    const std::string doc =
        box.WriteDoc("doc" + std::to_string(i) + ".txt", "body of document " + std::to_string(i));
    programs.push_back(support::Program::Start(box, {doc}));
  }
  for (support::Program& program : programs) {
    ASSERT_TRUE(program.WaitForExit(kRunLimitMs));
    // The zero wait only checks that no box is still open after the process has exited.
    EXPECT_FALSE(support::WaitForMessageBox(program.Pid(), 0));
  }
  // A multiset catches both a document installed twice and one overwritten by another.
  std::multiset<std::string> texts;
  for (const std::string& file : Installed())
    texts.insert(ReadDatabase(desktop.installDir + "\\" + file).text);
  ASSERT_EQ(texts.size(), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(texts.count("body of document " + std::to_string(i)), 1u) << i;
}

}  // namespace

namespace {

// Run with LC_ALL=ru_RU.UTF-8, where the ANSI code page is Windows-1251.
TEST_F(SendTest, CyrillicFileNameIsTransliterated) {
  // The window's ANSI code page decides how the Cyrillic bytes are read, so any other locale would
  // test nothing.
  ASSERT_EQ(::GetACP(), 1251u) << "needs a Russian locale";
  // "Moy otchyot.html" in Cyrillic, with the letter yo, which has no Latin form.
  const std::string doc = box.WriteDoc("\xCC\xEE\xE9 \xEE\xF2\xF7\xB8\xF2.html",
                                       "<title>\xCE\xF2\xF7\xB8\xF2</title>text");
  EXPECT_TRUE(Send(doc).empty());
  const auto files = Installed();
  ASSERT_EQ(files.size(), 1u);
  const std::string& name = files[0];
  ASSERT_GE(name.size(), 14u) << name;
  // After "Moy_otc", the letter with no Latin form becomes a single digit from 0 to 8, and the
  // rest of the name follows.
  EXPECT_EQ(name.substr(0, 7), "Moy_otc") << name;
  EXPECT_TRUE(name[7] >= '0' && name[7] <= '8') << name;
  EXPECT_EQ(name[8], 't') << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".pdb");
  // The database name keeps the title's original Cyrillic bytes; only the file name is
  // transliterated.
  EXPECT_EQ(ReadDatabase(desktop.installDir + "\\" + name).name.rfind("\xCE\xF2\xF7\xB8\xF2", 0),
            0u);
}

}  // namespace
