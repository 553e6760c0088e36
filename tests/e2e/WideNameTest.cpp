// Documents, folders, TEMP and the program folder with names the ANSI code
// page (Windows-1252 here) cannot spell, started as Explorer starts the
// menu entry: with a wide command line.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>

#include "SendFixture.h"

namespace {

using e2e::SendTest;
using support::MessageBoxInfo;

std::wstring Wide(const std::string& ansi) { return support::Widen(ansi); }

std::wstring MakeFolder(const std::wstring& path) {
  ::CreateDirectoryW(path.c_str(), nullptr);
  return path;
}

bool CopyWide(const std::wstring& from, const std::wstring& to) {
  return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

class WideNameTest : public SendTest {
 protected:
  // Sends `doc` with TEMP and TMP at `temp` (empty: the sandbox's).
  std::vector<MessageBoxInfo> SendWide(const std::wstring& doc, const std::wstring& temp = {},
                                       const std::wstring& exe = {}) {
    return RunToEnd(support::Program::StartWide(exe.empty() ? Wide(box.ExePath()) : exe, doc,
                                                temp.empty() ? Wide(box.TempDir()) : temp));
  }

  // The one database installed: its file name and its title match.
  void ExpectInstalled(const std::string& name, const std::string& title, const std::string& text) {
    const auto files = Installed();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex(name))) << files[0];
    const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + files[0]);
    EXPECT_TRUE(std::regex_match(db.name, std::regex(title))) << db.name;
    EXPECT_NE(db.text.find(text), std::string::npos) << db.text;
  }

  std::wstring Docs() const { return Wide(box.DocsDir()); }
};

struct WideCase {
  const char* label;
  const wchar_t* folder;  // under docs; empty: docs itself
  const wchar_t* file;
  bool standIn;      // the converter stand-in rather than MorvaneDoc.exe
  bool russianTemp;  // TEMP and TMP in a folder named in Russian
  bool installTool;  // given to the install tool rather than copied ("Just copy")
  const char* name;  // the installed database's file name
  const char* title;
};

std::ostream& operator<<(std::ostream& out, const WideCase& c) { return out << c.label; }

class WideNames : public WideNameTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideNames, AreSentAndNamedAsTheUserKnowsThem) {
  const WideCase& c = GetParam();
  box.WriteIni("[Options]\r\nISiloPath=" + (c.standIn ? standIn : converter) +
               (c.installTool ? "" : "\r\nJust copy=1") + "\r\nEnglishPDBFilename=0\r\n");
  const std::wstring folder = *c.folder ? MakeFolder(Docs() + L"\\" + c.folder) : Docs();
  const std::wstring doc = folder + L"\\" + c.file;
  support::WriteWholeFile(doc, "<p>the document's own text</p>");
  // "Temporary" in Russian.
  const std::wstring temp =
      c.russianTemp ? MakeFolder(Wide(box.TempDir()) + L"\\\u0412\u0440\u0435\u043C\u044F")
                    : std::wstring();

  EXPECT_TRUE(SendWide(doc, temp).empty());
  ExpectInstalled(c.name, c.title, "the document's own text");
  if (c.russianTemp) {
    EXPECT_TRUE(support::ListWideDir(temp).empty()) << "TEMP holds files of ours";
    ::RemoveDirectoryW(temp.c_str());
  }
}

// "Moy otchyot": yo, outside the transliteration table, is a random digit.
constexpr const wchar_t* kRussianName = L"\u041C\u043E\u0439 \u043E\u0442\u0447\u0451\u0442.html";
constexpr const wchar_t* kChineseName = L"\u6587\u66F8.txt";  // "document"
constexpr const wchar_t* kRussianFolder =
    L"\u0414\u043C\u0438\u0442\u0440\u0438\u0439";  // "Dmitry"

INSTANTIATE_TEST_SUITE_P(
    Table, WideNames,
    ::testing::Values(WideCase{"RussianName", L"", kRussianName, false, false, false,
                               "Moy_otc[0-8]t[0-9]{1,4}\\.pdb", "Moy otc[0-8]t[0-9]{1,4}"},
                      WideCase{"RussianNameStandIn", L"", kRussianName, true, false, true,
                               "Moy_otc[0-8]t[0-9]{1,4}\\.pdb", "Moy otc[0-8]t[0-9]{1,4}"},
                      WideCase{"ChineseName", L"", kChineseName, false, false, true,
                               "[0-8]{2}[0-9]{1,4}\\.pdb", "[0-8]{2}[0-9]{1,4}"},
                      WideCase{"ChineseNameStandIn", L"", kChineseName, true, false, false,
                               "[0-8]{2}[0-9]{1,4}\\.pdb", "[0-8]{2}[0-9]{1,4}"},
                      WideCase{"RussianFolder", kRussianFolder, L"notes.txt", false, false, false,
                               "notes[0-9]{1,4}\\.pdb", "notes[0-9]{1,4}"},
                      WideCase{"RussianFolderStandIn", kRussianFolder, L"notes.txt", true, false,
                               true, "notes[0-9]{1,4}\\.pdb", "notes[0-9]{1,4}"},
                      WideCase{"RussianTemp", L"", L"notes.txt", false, true, true,
                               "notes[0-9]{1,4}\\.pdb", "notes[0-9]{1,4}"},
                      WideCase{"RussianTempStandIn", L"", L"notes.txt", true, true, false,
                               "notes[0-9]{1,4}\\.pdb", "notes[0-9]{1,4}"}),
    [](const ::testing::TestParamInfo<WideCase>& test) { return std::string(test.param.label); });

// A book, whose short name would end in ".EPU" and so not be taken for one:
// sent to MorvaneDoc.exe (the configured converter is missing) through a
// copy of it, which is gone afterwards, with its own title.
TEST_F(WideNameTest, BookIsSentThroughACopyOfItsOwnType) {
  ASSERT_TRUE(CopyWide(Wide(converter), Wide(box.AppDir()) + L"\\MorvaneDoc.exe"));
  const std::wstring book = Docs() + L"\\\u0412\u043E\u0439\u043D\u0430.epub";  // "Voyna"
  ASSERT_TRUE(CopyWide(Wide(MORVANE_EPUB_SAMPLE), book));
  box.WriteIni("[Options]\r\nISiloPath=" + box.Root() + "\\nowhere\\ISiloX.exe\r\nJust copy=1\r\n");
  EXPECT_TRUE(SendWide(book).empty());
  ExpectInstalled("Voyna[0-9]{1,4}\\.pdb", "Sample EPUB 3.*", "Chapter one");
  EXPECT_EQ(support::ListWideDir(Docs()).size(), 1u);
}

// A volume that keeps no short names: Morvane.exe built to see none.
TEST_F(WideNameTest, WithoutShortNamesTheDocumentIsSentThroughACopy) {
  ASSERT_TRUE(::CopyFileA((support::BuildDir() + "\\MorvaneNoShortNames.exe").c_str(),
                          box.ExePath().c_str(), FALSE));
  const std::wstring doc = MakeFolder(Docs() + L"\\" + kRussianFolder) + L"\\" + kRussianName;
  support::WriteWholeFile(doc, "<p>the document's own text</p>");
  EXPECT_TRUE(SendWide(doc).empty());
  ExpectInstalled("Moy_otc[0-8]t[0-9]{1,4}\\.pdb", "Moy otc[0-8]t[0-9]{1,4}",
                  "the document's own text");
}

TEST_F(WideNameTest, ProgramFolderOutsideTheCodePageHoldsItsSettingsAndTemplate) {
  const std::wstring app = MakeFolder(Wide(box.Root()) + L"\\\u041F\u0440\u043E\u0433");  // "Prog"
  ASSERT_TRUE(CopyWide(Wide(box.ExePath()), app + L"\\Morvane.exe"));
  ASSERT_TRUE(CopyWide(Wide(box.AppDir()) + L"\\template.ixl", app + L"\\template.ixl"));
  // Only these settings put the database into the install folder.
  support::WriteWholeFile(app + L"\\Morvane.ini",
                          "[Options]\r\nISiloPath=" + converter + "\r\nJust copy=1\r\n");
  const std::string doc = box.WriteDoc("plain.txt", "plain text");
  EXPECT_TRUE(SendWide(Wide(doc), {}, app + L"\\Morvane.exe").empty());
  ExpectInstalled("plain[0-9]{1,4}\\.pdb", "plain[0-9]{1,4}", "plain text");
}

TEST_F(WideNameTest, MissingDocumentIsReportedByThePathTheUserKnows) {
  const std::wstring missing = Docs() + L"\\" + kRussianName;
  const std::vector<MessageBoxInfo> shown = SendWide(missing);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Morvane");
  EXPECT_EQ(shown[0].textUtf8, "File not found: \"" + box.DocsDir() +
                                   "\\\xD0\x9C\xD0\xBE\xD0\xB9 \xD0\xBE\xD1\x82\xD1\x87\xD1\x91"
                                   "\xD1\x82.html\"");
}

// The code page's '?' for each letter once made "??.html", which a search
// could match with another file of that length.
TEST_F(WideNameTest, NoOtherFileIsTakenForTheDocument) {
  const std::wstring doc = Docs() + L"\\\u6587\u66F8.html";
  support::WriteWholeFile(doc, "<title>CJK</title>cjk");
  const std::string other = box.WriteDoc("ab.html", "<title>Other</title>other");
  EXPECT_TRUE(SendWide(doc).empty());
  ExpectInstalled("[0-8]{2}[0-9]{1,4}\\.pdb", "CJK[0-9]{1,4}", "cjk");
  EXPECT_EQ(support::ReadWholeFile(other), "<title>Other</title>other");
}

// Run with LC_ALL=ja_JP.UTF-8, where the ANSI code page is Japanese (932):
// "hyo" (table) is written 0x95 0x5C there, its second byte that of '\'.
TEST_F(WideNameTest, JapaneseLetterEndingInTheByteOfABackslashStaysWhole) {
  ASSERT_EQ(::GetACP(), 932u) << "needs a Japanese locale";
  const std::wstring doc = Docs() + L"\\\u8868.txt";
  support::WriteWholeFile(doc, "table");
  EXPECT_TRUE(SendWide(doc).empty());
  const auto files = Installed();
  ASSERT_EQ(files.size(), 1u);
  const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + files[0]);
  EXPECT_EQ(db.name.rfind("\x95\x5C", 0), 0u) << db.name;
  EXPECT_EQ(db.text, "table");
}

}  // namespace
