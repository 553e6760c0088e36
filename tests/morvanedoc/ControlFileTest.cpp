/*
 * Tests ReadControlFile. It takes a control file's bytes and the ANSI code page and fills
 * DocumentJob records, whose source path, title and destination path are UTF-8. On failure it
 * returns false with a one-line error. Document builds the single-document form Morvane writes,
 * and Read reads it, expecting success. The tests cover choosing the encoding, lists with unknown
 * elements and names in any case, and the inputs that must be refused.
 */
#include "morvanedoc/ControlFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvanedoc::DocumentJob;

// A control file as Morvane writes it from its template.
std::string Document(const std::string& source, const std::string& title,
                     const std::string& destination,
                     const std::string& declaration = "<?xml version=\"1.0\"?>") {
  // Values go between their tags unescaped, so callers write entities such as &amp; themselves. An
  // empty declaration leaves the file starting with a bare CRLF.
  return declaration + "\r\n<iSiloXDocument>\r\n  <Source>\r\n    <Sources>\r\n<Path>" + source +
         "</Path>\r\n    </Sources>\r\n  </Source>\r\n  <Destination>\r\n<Title>" + title +
         "</Title>\r\n    <Files>\r\n<Path>" + destination +
         "</Path>\r\n    </Files>\r\n  </Destination>\r\n"
         "</iSiloXDocument>\r\n";
}

// A failed read fails the calling test and prints the error; codePage defaults to Western 1252.
std::vector<DocumentJob> Read(const std::string& bytes, unsigned codePage = 1252) {
  std::vector<DocumentJob> documents;
  std::string error;
  EXPECT_TRUE(morvanedoc::ReadControlFile(bytes, codePage, documents, error)) << error;
  return documents;
}

// "C:\Отчёт\a.htm" in Windows-1251 and in UTF-8.
const std::string kCyrillicPath1251 = "C:\\\xCE\xF2\xF7\xB8\xF2\\a.htm";
const std::string kCyrillicPathUtf8 = "C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\\a.htm";

// Entities in text are resolved, so &amp; becomes &, while paths are taken as written.
TEST(ControlFile, ReadsTheDocumentMorvaneWrites) {
  const auto documents =
      Read(Document("C:\\docs\\page.html", "Tom &amp; Jerry", "C:\\temp\\page1234.pdb"));
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].sourcePath, "C:\\docs\\page.html");
  EXPECT_EQ(documents[0].title, "Tom & Jerry");
  EXPECT_EQ(documents[0].destinationPath, "C:\\temp\\page1234.pdb");
}

// A byte order mark wins, then the declared encoding, then the ANSI code page. Undeclared UTF-8 is
// not guessed: on 1252 each of its bytes comes out as a Windows-1252 character re-encoded to
// UTF-8. A UTF-8 declaration over bytes that are not all valid UTF-8 reads the whole text in the
// ANSI page. So D0 B8 E2 on 1251 gives Р ё в, even though D0 B8 alone is valid.
TEST(ControlFile, EncodingFromTheMarkTheDeclarationOrTheAnsiCodePage) {
  const struct {
    const char* label;
    std::string bytes;
    unsigned codePage;
    std::string source;  // UTF-8
  } cases[] = {
      {"no declaration: ANSI", Document(kCyrillicPath1251, "t", "d"), 1251, kCyrillicPathUtf8},
      {"no declaration, Western", Document("C:\\caf\xE9.htm", "t", "d"), 1252,
       "C:\\caf\xC3\xA9.htm"},
      {"UTF-8 bytes, nothing declared", Document(kCyrillicPathUtf8, "t", "d"), 1252,
       "C:"
       "\\\xC3\x90\xC5\xBE\xC3\x91\xE2\x80\x9A\xC3\x91\xE2\x80\xA1\xC3\x91\xE2\x80\x98\xC3\x91\xE2"
       "\x80\x9A\\a.htm"},
      {"declared 1251 on a Western system",
       Document(kCyrillicPath1251, "t", "d", "<?xml version='1.0' encoding='windows-1251'?>"), 1252,
       kCyrillicPathUtf8},
      {"declared UTF-8",
       Document(kCyrillicPathUtf8, "t", "d", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), 1251,
       kCyrillicPathUtf8},
      {"declared UTF-8 but ANSI",
       Document(kCyrillicPath1251, "t", "d", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), 1251,
       kCyrillicPathUtf8},
      {"declared UTF-8, ANSI with a valid UTF-8 pair",  // "Рё" in Windows-1251 reads as "и" in
                                                        // UTF-8
       Document("C:\\\xD0\xB8\xE2", "t", "d", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), 1251,
       "C:\\\xD0\xA0\xD1\x91\xD0\xB2"},
      {"UTF-8 mark", "\xEF\xBB\xBF" + Document(kCyrillicPathUtf8, "t", "d"), 1252,
       kCyrillicPathUtf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto documents = Read(c.bytes, c.codePage);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].sourcePath, c.source);
  }
  // UTF-16 with its mark.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte followed by a zero byte is UTF-16LE, and the FF FE mark is what tells the
  // reader so.
  for (char c : Document("C:\\x.txt", "t", "d")) utf16 += std::string{c, '\0'};
  const auto documents = Read(utf16);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].sourcePath, "C:\\x.txt");
}

// Element names match in any case. Path and title text is trimmed of spaces, tabs and newlines.
// The first Path in Sources becomes the source. Unknown elements such as Options, Images,
// Bookmarks and Comment are passed over, and a document with no Title gets an empty one.
TEST(ControlFile, DocumentListsUnknownElementsAndAnyCase) {
  const std::string list =
      "<?xml version='1.0' encoding='windows-1252'?>\n<!DOCTYPE iSiloXDocumentList>\n"
      "<ISILOXDOCUMENTLIST version=\"2\"><Options><Mode a='b'/></Options>\n"
      "<isiloxdocument><source><sources><path>\n  "
      "C:\\a.htm\t</path><Path>C:\\second.htm</Path></sources>"
      "<Images/></source><destination><title> First </title><files><PATH>D:\\a.pdb</PATH></files>"
      "<Bookmarks>yes</Bookmarks></destination></isiloxdocument>\n"
      "<Comment>not a document</Comment>\n"
      "<iSiloXDocument><Source><Sources><Path>C:\\b.txt</Path></Sources></Source>"
      "<Destination><Files><Path>D:\\b.pdb</Path></Files></Destination></iSiloXDocument>"
      "</iSiloXDocumentList>";
  const auto documents = Read(list);
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].sourcePath, "C:\\a.htm");
  EXPECT_EQ(documents[0].title, "First");
  EXPECT_EQ(documents[0].destinationPath, "D:\\a.pdb");
  EXPECT_EQ(documents[1].sourcePath, "C:\\b.txt");
  EXPECT_EQ(documents[1].title, "");
  EXPECT_EQ(documents[1].destinationPath, "D:\\b.pdb");
}

// Each refusal returns false with an error naming its cause: the unknown label, the line of a
// parse error, or the unexpected root element. For a missing part it names the path of the
// element, which must be present and not only whitespace. One bad document fails the whole list.
TEST(ControlFile, MalformedOrIncompleteFilesAreRefused) {
  const struct {
    const char* label;
    std::string bytes;
    const char* reason;  // found in the error
  } cases[] = {
      {"unknown encoding", Document("a", "t", "d", "<?xml version='1.0' encoding='koi8-r'?>"),
       "koi8-r"},
      {"unclosed", "<iSiloXDocument><Source>", "line 1"},
      {"mismatched", Document("a", "t", "d").replace(0, 0, "<x>"), "line"},
      {"not a document", "<Settings><Path>a</Path></Settings>", "<Settings>"},
      {"empty list", "<iSiloXDocumentList><Other/></iSiloXDocumentList>", "no document"},
      {"no source",
       "<iSiloXDocument><Destination><Files><Path>d</Path></Files></Destination></iSiloXDocument>",
       "Source/Sources/Path"},
      {"empty source", Document(" \t", "t", "d"), "Source/Sources/Path"},
      {"no destination", Document("a", "t", ""), "Destination/Files/Path"},
      {"one bad document in a list",
       "<iSiloXDocumentList>" + Document("a", "t", "d", "") +
           "<iSiloXDocument/></iSiloXDocumentList>",
       "Source/Sources/Path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<DocumentJob> documents;
    std::string error;
    EXPECT_FALSE(morvanedoc::ReadControlFile(c.bytes, 1252, documents, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The error must fit on one line whatever the cause.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
