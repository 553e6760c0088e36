// MorvaneDoc.exe under Wine: chosen by the setup window when no other
// converter is there, used by a send, and run alone on control files.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "DocumentClasses.h"
#include "Hwnd.h"
#include "InstalledDatabase.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "tools/pdbinfo/PluckerReader.h"

namespace {

constexpr DWORD kWaitMs = 20000;
constexpr DWORD kSendMs = 60000;
constexpr const char* kSetupCaption = "Morvane v1.3";

// A PATH on which no ISiloX.exe can be found.
const std::map<std::string, std::string> kPlainPath{{"PATH", "C:\\windows\\system32;C:\\windows"}};

std::string OwnConverter(const support::Sandbox& box) { return box.AppDir() + "\\MorvaneDoc.exe"; }

pdbreader::Database ReadDatabase(const std::string& path) {
  std::string error;
  const auto database = support::ReadDatabaseFile(path, error);
  EXPECT_TRUE(database) << error;
  return database.value_or(pdbreader::Database{});
}

// Sends the document as Explorer would, without a message, and reads back
// the one database installed for the desktop's user (its file name too).
void SendAndReadBack(const support::Sandbox& box, const support::Desktop& desktop,
                     const std::string& document, std::string& file, pdbreader::Database& db) {
  support::Program send = support::Program::Start(box, {document}, kPlainPath);  // what %1 gives
  ASSERT_TRUE(send.WaitForExit(kSendMs));
  EXPECT_FALSE(support::WaitForMessageBox(send.Pid(), 0));
  const std::vector<std::string> installed = support::ListDir(desktop.installDir);
  ASSERT_EQ(installed.size(), 1u);
  file = installed[0];
  db = ReadDatabase(desktop.installDir + "\\" + file);
}

TEST(MorvaneDoc, TheSetupWindowSavesItAndASendConvertsWithIt) {
  support::Sandbox box;
  ASSERT_TRUE(::CopyFileA((support::ProductDir() + "\\MorvaneDoc.exe").c_str(),
                          OwnConverter(box).c_str(), FALSE));

  support::Program setup = support::Program::Start(box, {}, kPlainPath);
  // A message box before the window (a fresh prefix lacks a file class for
  // some document types) is answered.
  const HWND window = support::WaitForWindowAnsweringBoxes(setup.Pid(), kSetupCaption, kWaitMs);
  ASSERT_TRUE(window);
  EXPECT_EQ(support::HwndControlText(::FindWindowExA(window, nullptr, "Edit", nullptr)),
            OwnConverter(box));
  support::HwndPressButton(window, support::HwndChildWithText(window, "Ok"));
  ASSERT_TRUE(setup.WaitForExit(kWaitMs)) << "the program did not end; a question may be waiting";
  EXPECT_NE(support::ReadWholeFile(box.IniPath()).find("ISiloPath=" + OwnConverter(box) + "\r\n"),
            std::string::npos);

  const support::Desktop desktop = support::LayOutDesktop(box);
  const std::string doc = box.WriteDoc(
      "Guide.html",
      "<html><head><title>User &amp; guide</title><style>p { color: red }</style></head>\r\n"
      "<body><h1>Start</h1><p>First &ndash; step&hellip;</p><h2>Next</h2><pre>a  "
      "b</pre></body></html>");
  std::string file;
  pdbreader::Database db;
  ASSERT_NO_FATAL_FAILURE(SendAndReadBack(box, desktop, doc, file, db));
  ::RemoveDesktop();
  EXPECT_EQ(db.name.rfind("User & guide", 0), 0u) << db.name;
  EXPECT_EQ(db.type + db.creator, "TEXtREAd");
  EXPECT_EQ(db.text, "Start\n\nFirst \x96 step\x85\n\nNext\n\na  b");
  ASSERT_EQ(db.bookmarks.size(), 2u);
  EXPECT_EQ(db.bookmarks[0].name, "Start");
  EXPECT_EQ(db.bookmarks[0].offset, 0u);
  EXPECT_EQ(db.bookmarks[1].name, "Next");
  EXPECT_EQ(db.bookmarks[1].offset, 22u);
}

// An EPUB book sent with the command its Explorer entry holds goes to
// MorvaneDoc.exe beside the program, though another converter is set up.
TEST(MorvaneDoc, ABookSentThroughItsExplorerEntry) {
  support::Sandbox box;
  ASSERT_TRUE(::CopyFileA((support::ProductDir() + "\\MorvaneDoc.exe").c_str(),
                          OwnConverter(box).c_str(), FALSE));
  support::WriteWholeFile(box.IniPath(),
                          "[Options]\r\nISiloPath=" + box.AppDir() + "\\ISiloX.exe\r\n");
  support::Program registering = support::Program::Start(box, {"-register"}, kPlainPath);
  // A fresh prefix may lack a class for a document type: that is reported,
  // and the book entry written all the same.
  ASSERT_TRUE(support::AnswerUntilEnd(registering, {}, kWaitMs).ended);
  const auto command =
      support::ClassesDefault("SystemFileAssociations\\.epub\\shell\\Morvane\\command");
  ASSERT_TRUE(command);
  EXPECT_EQ(*command, "\"" + box.AppDir() + "\\Morvane.exe\" \"%1\"");

  const support::Desktop desktop = support::LayOutDesktop(box);
  const std::string book = box.Root() + "\\Sample book.epub";
  ASSERT_TRUE(::CopyFileA(MORVANE_EPUB_SAMPLE, book.c_str(), FALSE));
  std::string file;
  pdbreader::Database db;
  ASSERT_NO_FATAL_FAILURE(SendAndReadBack(box, desktop, book, file, db));
  ::RemoveDesktop();
  EXPECT_EQ(db.name.rfind("Sample EPUB 3", 0), 0u) << db.name;
  EXPECT_EQ(file.rfind("Sample", 0), 0u) << file;  // the file's name, as ever
  EXPECT_EQ(db.text.rfind("Chapter one\n\nIt begins.\n\nChapter two", 0), 0u) << db.text;
  ASSERT_EQ(db.bookmarks.size(), 3u);
  EXPECT_EQ(db.bookmarks[2].name, "Chapter three");
}

// With the Plucker choice in the settings, a web page sent through its
// Explorer entry reaches the handheld's install folder as a Plucker document
// with its pictures (scaled to the handheld's width), its links and headings.
TEST(MorvaneDoc, APageWithPicturesLandsAsAPluckerDocument) {
  support::Sandbox box;
  ASSERT_TRUE(::CopyFileA((support::ProductDir() + "\\MorvaneDoc.exe").c_str(),
                          OwnConverter(box).c_str(), FALSE));
  support::WriteWholeFile(box.IniPath(), "[Options]\r\nDocumentFormat=plucker\r\n");
  support::Program registering = support::Program::Start(box, {"-register"}, kPlainPath);
  ASSERT_TRUE(support::AnswerUntilEnd(registering, {}, kWaitMs).ended);
  const auto htmlClass = support::ClassesDefault(".html");
  ASSERT_TRUE(htmlClass);
  const auto command = support::ClassesDefault(support::DocumentClasses::CommandKey(*htmlClass));
  ASSERT_TRUE(command);
  EXPECT_EQ(*command, "\"" + box.AppDir() + "\\Morvane.exe\" \"%1\"");

  const std::string samples = MORVANE_SAMPLES_DIR;
  const std::string pictures = box.DocsDir() + "\\Field notes_files";
  ASSERT_TRUE(::CreateDirectoryA(pictures.c_str(), nullptr));
  for (const char* name : {"meadow.jpg", "dot.gif", "shapes.png"})
    ASSERT_TRUE(::CopyFileA((samples + "\\Field notes_files\\" + name).c_str(),
                            (pictures + "\\" + name).c_str(), FALSE));
  const std::string page = box.DocsDir() + "\\Field notes.html";
  ASSERT_TRUE(::CopyFileA((samples + "\\Field notes.html").c_str(), page.c_str(), FALSE));

  const support::Desktop desktop = support::LayOutDesktop(box);
  support::Program send = support::Program::Start(box, {page}, kPlainPath);  // what %1 gives
  ASSERT_TRUE(send.WaitForExit(kSendMs));
  EXPECT_FALSE(support::WaitForMessageBox(send.Pid(), 0));
  const std::vector<std::string> installed = support::ListDir(desktop.installDir);
  ::RemoveDesktop();
  ASSERT_EQ(installed.size(), 1u);
  const std::string bytes = support::ReadWholeFile(desktop.installDir + "\\" + installed[0]);
  pluckerreader::Document document;
  std::string error;
  ASSERT_TRUE(pluckerreader::ReadDocument(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), document,
      error))
      << error;

  EXPECT_EQ(document.name.rfind("Field notes", 0), 0u) << document.name;
  std::vector<std::string> sizes;
  for (const pluckerreader::Image& image : document.images)
    sizes.push_back(std::to_string(image.width) + "x" + std::to_string(image.height));
  EXPECT_EQ(sizes, (std::vector<std::string>{"160x90", "16x16", "120x60"}));
  ASSERT_EQ(document.bookmarks.size(), 3u);
  const pluckerreader::Bookmark& finds = document.bookmarks[2];
  EXPECT_EQ(finds.name, "What we found");
  ASSERT_EQ(document.links.size(), 2u);
  EXPECT_EQ(document.links[0].uid, finds.uid);  // "#finds" leads to its heading
  EXPECT_EQ(document.links[0].paragraph, finds.paragraph);
  EXPECT_TRUE(document.links[1].outside);
  EXPECT_EQ(document.links[1].url, "https://en.wikipedia.org/wiki/Meadow");
  EXPECT_NE(pluckerreader::PlainText(document).find("a ball | by the oak | red"),
            std::string::npos);
}

// MorvaneDoc.exe started as Morvane starts a converter, its error stream in
// a file.
struct Outcome {
  DWORD exitCode = 0;
  std::string errors;
};

Outcome RunOnControlFile(const support::Sandbox& box, const std::string& control) {
  const std::string controlPath = box.Root() + "\\job.ixl";
  support::WriteWholeFile(controlPath, control);
  const std::string errorsPath = box.Root() + "\\errors.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  os::win::FileHandle errors(::CreateFileA(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                           &inherited, CREATE_ALWAYS, 0, nullptr));
  support::Launch launch(support::ProductDir() + "\\MorvaneDoc.exe", {"-Hs", "-x", controlPath});
  launch.errors = errors.Get();
  support::Program program = support::Program::Start(launch);
  Outcome outcome;
  EXPECT_TRUE(program.WaitForExit(kWaitMs));
  outcome.exitCode = program.ExitCode();
  errors.Reset();
  outcome.errors = support::ReadWholeFile(errorsPath);
  return outcome;
}

std::string ControlFile(const std::string& source, const std::string& destination,
                        const std::string& declaration = "<?xml version=\"1.0\"?>") {
  return declaration + "\r\n<iSiloXDocument><Source><Sources><Path>" + source +
         "</Path></Sources></Source><Destination><Title>Doc</Title><Files><Path>" + destination +
         "</Path></Files></Destination></iSiloXDocument>\r\n";
}

TEST(MorvaneDoc, FailuresGiveOneLineAnExitCodeAndNoFile) {
  support::Sandbox box;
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
    EXPECT_TRUE(support::ListDir(out).empty());
  }
  EXPECT_FALSE(support::DirExists(box.Root() + "\\no folder"));
}

// Run with LC_ALL=ru_RU.UTF-8, where the ANSI code page is Windows-1251:
// paths read in the encoding their control file declares open through the
// wide-character functions, a Western name as well as a Cyrillic one.
TEST(MorvaneDoc, CyrillicSystemOpensPathsInAnyDeclaredEncoding) {
  ASSERT_EQ(::GetACP(), 1251u) << "needs a Russian locale";
  support::Sandbox box;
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
    support::WriteWholeFile(source, "report\r\n");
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
