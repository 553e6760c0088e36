// Hostile input to the whole program: huge, deep, malformed and oddly named
// documents, a broken template, settings and users' list. Each run ends in
// an installed database or the expected message; the document is left as it
// was and TEMP holds nothing of ours (the fixture checks it).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <random>

#include "SendFixture.h"

namespace {

using e2e::SendTest;
using support::MessageBoxInfo;

constexpr std::size_t kRecordSize = 4096;
constexpr std::size_t kMostRecords = 65534;  // text records of one database

// What a run must end in: a database whose name and text begin as given, or
// exactly this message box.
struct Outcome {
  std::string namePrefix;  // installed: the database name starts so
  std::string textPart;    // installed: the text contains this
  std::string message;     // shown instead: the text,
  std::string caption;     // its caption
  bool errorIcon = false;  // and whether it has the error icon
};

// The document a case sends, and what it expects.
struct Prepared {
  std::string document;
  std::vector<std::string> untouched;  // files that must keep their bytes (the document's added)
  Outcome outcome;
  std::map<std::string, std::string> env = {};  // for the program
  std::string log = {};                         // a stand-in's log that must hold
  std::string logPart = {};                     // this
};

class HostileInputTest;
struct HostileCase {
  const char* name;
  Prepared (*prepare)(HostileInputTest&);
};

void PrintTo(const HostileCase& test, std::ostream* out) { *out << test.name; }

// A 64-bit FNV-1a of the file's bytes, read in pieces (some are hundreds of
// MB); 0 when the file cannot be read.
std::uint64_t FileDigest(const std::wstring& path) {
  const os::win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
  std::uint64_t hash = 14695981039346656037ull;
  if (!file) return 0;
  std::vector<unsigned char> buffer(1 << 20);
  DWORD read = 0;
  while (::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
         read > 0) {
    for (DWORD i = 0; i < read; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
  }
  return hash;
}

std::uint64_t FileDigest(const std::string& path) { return FileDigest(support::Widen(path)); }

// Writes `size` bytes of `pattern` repeated, a megabyte at a time.
void WriteRepeated(const std::string& path, const std::string& pattern, std::uint64_t size) {
  const os::win::FileHandle file(
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file) << path;
  std::string chunk;
  while (chunk.size() < (1u << 20)) chunk += pattern;
  for (std::uint64_t done = 0; done < size;) {
    const DWORD part = static_cast<DWORD>(std::min<std::uint64_t>(chunk.size(), size - done));
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), chunk.data(), part, &written, nullptr) && written == part);
    done += part;
  }
}

Outcome InstalledAs(const std::string& namePrefix, const std::string& textPart) {
  return {namePrefix, textPart, {}, {}, false};
}

Outcome Reported(const std::string& message, const std::string& caption, bool errorIcon) {
  return {{}, {}, message, caption, errorIcon};
}

class HostileInputTest : public SendTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void ExpectInstalled(const Outcome& expected) {
    const std::vector<std::string> files = Installed();
    ASSERT_EQ(files.size(), 1u);
    const pdbreader::Database db = ReadDatabase(desktop.installDir + "\\" + files[0]);
    EXPECT_EQ(db.name.rfind(expected.namePrefix, 0), 0u) << db.name;
    EXPECT_NE(db.text.find(expected.textPart), std::string::npos) << db.text.substr(0, 400);
    EXPECT_EQ(db.text.find('\0'), std::string::npos);
  }

  void ExpectShown(const std::vector<MessageBoxInfo>& shown, const Outcome& expected) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, expected.message);
    EXPECT_EQ(shown[0].caption, expected.caption);
    EXPECT_EQ(shown[0].hasIcon, expected.errorIcon);
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(Installed().empty());
  }

 public:
  support::Sandbox& Box() { return box; }
  support::Desktop& PalmDesktop() { return desktop; }
  const std::string& Converter() const { return converter; }
};

TEST_P(HostileInputTest, EndsAsExpectedAndLosesNothing) {
  Prepared prepared = GetParam().prepare(*this);
  prepared.untouched.push_back(prepared.document);
  std::vector<std::uint64_t> before;
  for (const std::string& file : prepared.untouched) before.push_back(FileDigest(file));

  const std::vector<MessageBoxInfo> shown = Send(prepared.document, prepared.env);

  if (prepared.outcome.message.empty()) {
    EXPECT_TRUE(shown.empty()) << shown[0].text;
    ExpectInstalled(prepared.outcome);
  } else {
    ExpectShown(shown, prepared.outcome);
  }
  for (std::size_t i = 0; i < prepared.untouched.size(); ++i) {
    EXPECT_EQ(FileDigest(prepared.untouched[i]), before[i]) << prepared.untouched[i] << " changed";
  }
  if (!prepared.log.empty()) {
    EXPECT_NE(support::ReadWholeFile(prepared.log).find(prepared.logPart), std::string::npos)
        << prepared.log;
  }
}

Prepared FiftyMegabyteHtml(HostileInputTest& test) {
  std::string page = "<html><head><title>Big page</title></head><body>\n";
  for (int n = 0; page.size() < 50u << 20; ++n)
    page += "<p>Paragraph " + std::to_string(n) + " of the big page.</p>\n";
  page += "<p>The last paragraph.</p></body></html>\n";
  return {
      test.Box().WriteDoc("big.html", page), {}, InstalledAs("Big page", "The last paragraph.")};
}

Prepared HundredThousandNestedTags(HostileInputTest& test) {
  std::string page = "<html><body>";
  for (int i = 0; i < 25000; ++i) page += "<div><ul><li><b>";
  page += "deep inside";
  for (int i = 0; i < 25000; ++i) page += "</b></li></ul></div>";
  page += "</body></html>";
  return {test.Box().WriteDoc("nested.html", page), {}, InstalledAs("nested", "deep inside")};
}

// Broken UTF-8 sequences and NUL bytes. The broken bytes are read as the ANSI
// code page's characters; the NULs vanish.
const char kBadBytes[] = "before \xC3\x28 \xFF\xFE middle\0NUL\0after \xE2\x82 end";
const std::string kBadText(kBadBytes, sizeof kBadBytes - 1);
const std::string kBadTextAsRead = "before \xC3\x28 \xFF\xFE middleNULafter \xE2\x82 end";

Prepared InvalidUtf8Html(HostileInputTest& test) {
  const std::string page =
      "<html><head><meta charset=\"utf-8\"><title>Bad bytes</title></head><body><p>" + kBadText +
      "</p></body></html>";
  return {test.Box().WriteDoc("bad.html", page), {}, InstalledAs("Bad bytes", kBadTextAsRead)};
}

// A text file declares UTF-8 by its byte order mark.
Prepared InvalidUtf8Text(HostileInputTest& test) {
  return {test.Box().WriteDoc("bad.txt", "\xEF\xBB\xBF" + kBadText),
          {},
          InstalledAs("bad", kBadTextAsRead)};
}

// The title's closing tag lies beyond the 1,000 characters read: no title is
// taken, the file name gives it.
Prepared TenThousandCharacterTitle(HostileInputTest& test) {
  const std::string page =
      "<html><head><title>" + std::string(10000, 'T') + "</title></head><body>body</body></html>";
  return {test.Box().WriteDoc("long title.html", page), {}, InstalledAs("long title", "body")};
}

// One byte more than 65,534 records of 4,096 bytes hold. (A file lengthened
// with SetEndOfFile would not do: its zeros are NULs, which are dropped, and
// an empty database would be installed.)
Prepared TextTooLongForOneDatabase(HostileInputTest& test) {
  const std::string doc = test.Box().DocsDir() + "\\huge.txt";
  WriteRepeated(doc, "A line of text that repeats.\n", kMostRecords * kRecordSize + 1);
  return {doc, {}, Reported("Unable to convert document with ISiloX.", "Morvane", true)};
}

// <Sources> before <Source>: the search for it starts below <Source>.
Prepared TemplateTagsInWrongOrder(HostileInputTest& test) {
  const std::string templatePath = test.Box().AppDir() + "\\template.ixl";
  support::WriteWholeFile(
      templatePath,
      "<?xml version=\"1.0\"?>\r\n<iSiloXDocument>\r\n  <Sources>\r\n    "
      "<Path>document.html</Path>\r\n"
      "  </Sources>\r\n  <Source>\r\n  </Source>\r\n  <Destination>\r\n    "
      "<Title>Document</Title>\r\n"
      "    <Files>\r\n      <Path>document.pdb</Path>\r\n    </Files>\r\n  </Destination>\r\n"
      "</iSiloXDocument>\r\n");
  return {test.Box().WriteDoc("page.html", "<title>Page</title>text"),
          {templatePath},
          Reported("Error in template file. Branch \"<SOURCES>\" not found.", "Error", false)};
}

// Random bytes hold no [Options] section, so every setting takes its default:
// no converter configured and no ISiloX.exe in the working folder or on PATH
// gives MorvaneDoc.exe beside the program; "Just copy" off sends the database
// through the install tool, whose window is confirmed ("PressButtons" on).
// The title comes from the HTML ("UseFileName" off).
Prepared GarbageSettings(HostileInputTest& test) {
  std::mt19937 random(20240611);
  std::string garbage(1u << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
  test.Box().WriteIni(garbage);
  const std::string ownConverter = test.Box().AppDir() + "\\MorvaneDoc.exe";
  EXPECT_TRUE(::CopyFileA(test.Converter().c_str(), ownConverter.c_str(), FALSE));
  const std::string toolLog = test.Box().Root() + "\\instapp.log";
  return {test.Box().WriteDoc("page.html", "<title>Page</title>text"),
          {test.Box().IniPath()},
          InstalledAs("Page", "text"),
          {{"PATH", "C:\\windows\\system32;C:\\windows"}, {"INSTAPP_STANDIN_LOG", toolLog}},
          toolLog,
          "title=Install Tool enters=1 result=installed"};
}

// users.dat cut short inside its only user lists no one: the copy goes to
// <desktop>\<user>\install\ without a word.
Prepared DamagedUsersDat(HostileInputTest& test) {
  DesktopParts parts;
  parts.usersDat = {{3138288777u, "John Smith", "SmithJ"}};
  parts.damagedUsersDat = true;
  test.PalmDesktop() = support::LayOutDesktop(test.Box(), "John Smith", parts);
  EXPECT_EQ(test.PalmDesktop().installDir, test.PalmDesktop().palmPath + "\\John Smith\\install");
  return {test.Box().WriteDoc("a.txt", "some text"),
          {test.PalmDesktop().palmPath + "\\users.dat"},
          InstalledAs("a", "some text")};
}

// The longest path the ANSI file functions take, most of it the file's name
// (the temporary database's name grows with it).
Prepared PathOf259Characters(HostileInputTest& test) {
  const std::string folder = test.Box().DocsDir() + "\\" + std::string(100, 'f');
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string doc = folder + "\\" + std::string(259 - folder.size() - 1 - 4, 'n') + ".txt";
  EXPECT_EQ(doc.size(), 259u);
  support::WriteWholeFile(doc, "at the end of a long path");
  return {doc, {}, InstalledAs("nnnn", "at the end of a long path")};
}

const HostileCase kCases[] = {
    {"FiftyMegabyteHtml", FiftyMegabyteHtml},
    {"HundredThousandNestedTags", HundredThousandNestedTags},
    {"InvalidUtf8Html", InvalidUtf8Html},
    {"InvalidUtf8Text", InvalidUtf8Text},
    {"TenThousandCharacterTitle", TenThousandCharacterTitle},
    {"TextTooLongForOneDatabase", TextTooLongForOneDatabase},
    {"TemplateTagsInWrongOrder", TemplateTagsInWrongOrder},
    {"GarbageSettings", GarbageSettings},
    {"DamagedUsersDat", DamagedUsersDat},
    {"PathOf259Characters", PathOf259Characters},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
