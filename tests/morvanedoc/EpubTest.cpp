#include "Rendered.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EpubBooks.h"
#include "morvanedoc/Readers.h"
#include "morvanedoc/epub/Package.h"
#include "morvanedoc/html/Reader.h"

namespace {

using epubtest::Item;
using epubtest::Page;

std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(MORVANEDOC_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

morvanedoc::Book Read(const std::string& bytes, unsigned codePage = 1252) {
  morvanedoc::Book book;
  std::string error;
  EXPECT_TRUE(morvanedoc::ReadEpub(bytes, codePage, book, error)) << error;
  return book;
}

// "name@offset" for each bookmark, and the text at it.
std::vector<std::string> Marks(const morvanedoc::Book& book) {
  std::vector<std::string> marks;
  for (const auto& bookmark : book.text.bookmarks)
    marks.push_back(bookmark.name + "@" + book.text.text.substr(bookmark.offset, 8));
  return marks;
}

const std::string kNcx =
    "<?xml version=\"1.0\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\"><navMap>"
    "<navPoint id=\"n1\"><navLabel><text>Part One</text></navLabel><content src=\"one.xhtml\"/>"
    "  <navPoint id=\"n2\"><navLabel><text>The middle of one</text></navLabel>"
    "  <content src=\"one.xhtml#mid\"/>"
    "    <navPoint id=\"n3\"><navLabel><text>Too deep</text></navLabel>"
    "    <content src=\"one.xhtml#deep\"/></navPoint></navPoint></navPoint>"
    "<navPoint id=\"n4\"><navLabel><text>Part\n  Two</text></navLabel>"
    "<content src=\"two.xhtml\"/></navPoint></navMap></ncx>";

TEST(Epub, Epub2WithAnNcx) {
  const std::string book = epubtest::Book(
      "OEBPS/content.opf",
      {{"OEBPS/content.opf",
        epubtest::Package("  A   Book  ",
                          Item("toc", "toc.ncx", "application/x-dtbncx+xml") +
                              Item("c2", "two.xhtml") + Item("c1", "one.xhtml"),
                          "<itemref idref=\"c1\"/><itemref idref=\"c2\"/>", " toc=\"toc\"")},
       {"OEBPS/toc.ncx", kNcx},
       {"OEBPS/one.xhtml", Page("<h1>One</h1><p>Start.</p><p id=\"mid\">Middle <b id=\"deep\">"
                                "deep</b>.</p><h2>Heading</h2>")},
       {"OEBPS/two.xhtml", Page("<p>Caf\xC3\xA9 <img alt=\"[picture]\" src=\"p.png\"/></p>")}});
  const morvanedoc::Book read = Read(book);
  EXPECT_EQ(read.title, "A Book");
  EXPECT_EQ(read.text.text, "One\n\nStart.\n\nMiddle deep.\n\nHeading\n\nCaf\xE9 [picture]");
  // The NCX, not the headings; its third level left out.
  EXPECT_EQ(Marks(read),
            (std::vector<std::string>{"Part One@One\n\nSta", "The middle of o@Middle d",
                                      "Part Two@Caf\xE9 [pi"}));
}

TEST(Epub, Epub3WithANavAndEscapedNames) {
  const std::string nav = Page(
      "<nav epub:type=\"landmarks\"><ol><li><a href=\"../Text/End%20Notes.xhtml\">Skip me</a>"
      "</li></ol></nav>"
      "<nav epub:type=\"toc\" id=\"toc\"><h1>Contents</h1><ol>"
      "<li><a href=\"../Text/Chapter%201.xhtml\">Chapter <em>one</em></a><ol>"
      "<li><a href=\"../Text/Chapter%201.xhtml#sec%2Db\">Section B</a></li></ol></li>"
      "<li><span>No link</span></li>"
      "<li><a href=\"http://example.com/\">Elsewhere</a></li>"
      "<li><a href=\"../Text/End%20Notes.xhtml#n1\">Notes</a></li></ol></nav>");
  const std::string book = epubtest::Book(
      "book/package.opf",
      {{"book/package.opf",
        epubtest::Package(
            "Third",
            Item("nav", "Nav/nav.xhtml", "application/xhtml+xml", " properties=\"nav\"") +
                Item("notes", "Text/End%20Notes.xhtml") + Item("c1", "Text/Chapter%201.xhtml") +
                Item("cover", "cover.png", "image/png") + Item("c2", "Text/two.xhtml"),
            "<itemref idref=\"cover\"/><itemref idref=\"notes\" linear=\"no\"/>"
            "<itemref idref=\"c1\"/><itemref idref=\"c2\"/>")},
       {"book/Nav/nav.xhtml", nav},
       {"book/cover.png", "\x89PNG not text", false},
       {"book/Text/Chapter 1.xhtml",
        Page("<p>Opening.</p><div id=\"sec-b\"><h2>B</h2><p>Body of b.</p></div>")},
       {"book/Text/two.xhtml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><html><body><p>\xCF\xF0\xE8</p>"
        "</body></html>"},
       {"book/Text/End Notes.xhtml", Page("<p id=\"n1\">A note.</p>")}});
  const morvanedoc::Book read = Read(book, 1251);
  EXPECT_EQ(read.text.text, "Opening.\n\nB\n\nBody of b.\n\n\xCF\xF0\xE8\n\nA note.");
  EXPECT_EQ(Marks(read), (std::vector<std::string>{"Chapter one@Opening.", "Section B@B\n\nBody ",
                                                   "Notes@A note."}));
}

TEST(Epub, WithoutATableOfContentsTheHeadingsServe) {
  const std::string book = epubtest::Book(
      "content.opf",
      {{"content.opf",
        epubtest::Package("T", Item("a", "a.html", "text/html") + Item("b", "b.xhtml"),
                          "<itemref idref=\"a\"/><itemref idref=\"b\"/>")},
       {"a.html", Page("<h1>First</h1><p>x</p>")},
       {"b.xhtml", Page("<p>y</p><h3>Third level</h3><h4>not this</h4>")}});
  const morvanedoc::Book read = Read(book);
  EXPECT_EQ(read.text.text, "First\n\nx\n\ny\n\nThird level\n\nnot this");
  EXPECT_EQ(Marks(read), (std::vector<std::string>{"First@First\n\nx", "Third level@Third le"}));
}

// Headings are named across the whole book: two chapters' headings that
// share their first bytes keep the words where they differ.
TEST(Epub, HeadingsOfDifferentChaptersGetDistinctNames) {
  const std::string book = epubtest::Book(
      "content.opf",
      {{"content.opf", epubtest::Package("T", Item("a", "a.xhtml") + Item("b", "b.xhtml"),
                                         "<itemref idref=\"a\"/><itemref idref=\"b\"/>")},
       {"a.xhtml", Page("<h2>Typedef xsltStylePreComp</h2><p>x</p>")},
       {"b.xhtml", Page("<h2>Typedef xsltStylesheet</h2><p>y</p>")}});
  EXPECT_EQ(Marks(Read(book)),
            (std::vector<std::string>{"xsltStylePreCom@Typedef ", "xsltStylesheet@Typedef "}));
}

// Some generators list one file several times in the spine, with
// fragments: its text comes once, where the spine first names it.
TEST(Epub, AFileTheSpineListsAgainIsReadOnce) {
  const std::string book = epubtest::Book(
      "content.opf",
      {{"content.opf",
        epubtest::Package(
            "T", Item("a", "manual.xhtml") + Item("a8", "manual.xhtml#o8") + Item("b", "b.xhtml"),
            "<itemref idref=\"a\"/><itemref idref=\"b\"/><itemref idref=\"a8\"/>")},
       {"manual.xhtml", Page("<h1>Manual</h1><p id=\"o8\">eight</p>")},
       {"b.xhtml", Page("<p>bee</p>")}});
  EXPECT_EQ(Read(book).text.text, "Manual\n\neight\n\nbee");
}

// A container may leave out the rootfile's media type.
TEST(Epub, AContainerThatGivesNoMediaTypeStillNamesThePackage) {
  std::string container = epubtest::Container("p.opf");
  const std::string type = " media-type=\"application/oebps-package+xml\"";
  container.erase(container.find(type), type.size());
  const std::string book = ziptest::MakeZip(
      {{"mimetype", "application/epub+zip", false},
       {"META-INF/container.xml", container},
       {"p.opf", epubtest::Package("T", Item("c", "c.xhtml"), "<itemref idref=\"c\"/>")},
       {"c.xhtml", Page("<p>text</p>")}});
  EXPECT_EQ(Read(book).text.text, "text");
}

TEST(Epub, BooksAnotherZipWriterMade) {
  const morvanedoc::Book two = Read(Fixture("epub2.epub"));
  EXPECT_EQ(two.title, "Sample EPUB 2");
  EXPECT_EQ(Marks(two).size(), 3u);
  const morvanedoc::Book three = Read(Fixture("epub3.epub"));
  EXPECT_EQ(three.title, "Sample EPUB 3");
  EXPECT_EQ(Marks(three).size(), 3u);
  EXPECT_NE(three.text.text.find("Chapter one"), std::string::npos);
}

TEST(Epub, FailuresAreCleanAndSayWhy) {
  const std::string package =
      epubtest::Package("T", Item("c", "c.xhtml"), "<itemref idref=\"c\"/>");
  const std::string encryption =
      "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
      "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData>"
      "<enc:CipherData><enc:CipherReference URI=\"OPS/c.xhtml\"/></enc:CipherData>"
      "</enc:EncryptedData></encryption>";
  const std::string good =
      epubtest::Book("OPS/p.opf", {{"OPS/p.opf", package}, {"OPS/c.xhtml", Page("<p>text</p>")}});
  const struct {
    const char* what;
    std::string bytes;
    const char* words;
  } cases[] = {
      {"encrypted content",
       epubtest::Book("OPS/p.opf", {{"OPS/p.opf", package},
                                    {"OPS/c.xhtml", "\x01\x02 ciphertext"},
                                    {"META-INF/encryption.xml", encryption}}),
       "the book is protected (DRM)"},
      {"encrypted table of contents",
       epubtest::Book(
           "OPS/p.opf",
           {{"OPS/p.opf",
             epubtest::Package(
                 "T", Item("c", "c.xhtml") + Item("toc", "toc.ncx", "application/x-dtbncx+xml"),
                 "<itemref idref=\"c\"/>")},
            {"OPS/c.xhtml", Page("<p>text</p>")},
            {"OPS/toc.ncx", "\x01\x02 ciphertext"},
            {"META-INF/encryption.xml", encryption.substr(0, encryption.find("c.xhtml")) +
                                            "toc.ncx" +
                                            encryption.substr(encryption.find("\"/>"))}}),
       "the book is protected (DRM)"},
      {"truncated zip", good.substr(0, good.size() - 30), "not a zip archive, or it is cut short"},
      {"not a zip", "<html><p>not a book</p></html>", "not a zip archive"},
      {"missing package document", epubtest::Book("OPS/p.opf", {{"OPS/c.xhtml", "x"}}),
       "lacks its package document \"OPS/p.opf\""},
      {"no container", ziptest::MakeZip({{"mimetype", "application/epub+zip", false}}),
       "lacks \"META-INF/container.xml\""},
      {"spine names a missing file", epubtest::Book("OPS/p.opf", {{"OPS/p.opf", package}}),
       "the book's spine names \"OPS/c.xhtml\", which the book lacks"},
      {"spine names no item",
       epubtest::Book("p.opf", {{"p.opf", epubtest::Package("T", "", "<itemref idref=\"x\"/>")}}),
       "\"x\", which its manifest lacks"},
      {"malformed package document", epubtest::Book("p.opf", {{"p.opf", "<package><oops>"}}),
       "p.opf: line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    morvanedoc::Book book;
    std::string error;
    EXPECT_FALSE(morvanedoc::ReadEpub(c.bytes, 1252, book, error));
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Epub, ObfuscatedFontsDoNotMakeABookProtected) {
  const std::string book = epubtest::Book(
      "p.opf",
      {{"p.opf", epubtest::Package("T", Item("c", "c.xhtml") + Item("f", "f.otf", "font/otf"),
                                   "<itemref idref=\"c\"/>")},
       {"c.xhtml", Page("<p>text</p>")},
       {"f.otf", "obfuscated"},
       {"META-INF/encryption.xml",
        "<encryption><EncryptedData><CipherData><CipherReference URI=\"f.otf\"/></CipherData>"
        "</EncryptedData></encryption>"}});
  EXPECT_EQ(Read(book).text.text, "text");
}

TEST(Epub, EntitiesDefinedInsideADocumentAreNotExpanded) {
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE package [<!ENTITY lol \"lol\">";
  laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
  for (int i = 2; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&lol" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><package><metadata><title>&lol9;</title></metadata><manifest>" +
            Item("c", "c.xhtml") + "</manifest><spine><itemref idref=\"c\"/></spine></package>";
  const std::string book =
      epubtest::Book("p.opf", {{"p.opf", laughs}, {"c.xhtml", Page("<p>text</p>")}});
  EXPECT_EQ(Read(book).title, "&lol9;");
}

TEST(Epub, PagesGiveThePlacesOfTheirIds) {
  const std::vector<std::string> ids{"h", "br", "n", "empty", "missing", "h"};
  std::vector<std::uint32_t> places;
  const std::string text = morvanedoc::HtmlToText(
                               "<h1 id=\"h\">Head</h1><p>a<br id=\"br\">b <a name=\"n\">c</a></p>"
                               "<p id=\"empty\"></p>",
                               1252, morvanedoc::Encoding::kUtf8, ids, places)
                               .text;
  ASSERT_EQ(places.size(), ids.size());
  std::vector<std::string> at;
  for (std::uint32_t place : places) at.push_back(text.substr(place));
  EXPECT_EQ(at, (std::vector<std::string>{"Head\n\na\nb c", "b c", "c", "", "", "Head\n\na\nb c"}));
}

TEST(Epub, PagesAreUtf8UnlessTheyDeclareAnEncoding) {
  const std::string manifest = Item("a", "a.xhtml") + Item("b", "b.xhtml") + Item("c", "c.xhtml");
  const std::string book = epubtest::Book(
      "p.opf", {{"p.opf", epubtest::Package("T", manifest,
                                            "<itemref idref=\"a\"/><itemref idref=\"b\"/>"
                                            "<itemref idref=\"c\"/>")},
                {"a.xhtml", "<?xml version='1.0' encoding='windows-1252'?><p>\xC3\xA9</p>"},
                {"b.xhtml", "<p>\xC3\xA9</p>"},
                {"c.xhtml", "<meta charset=\"windows-1252\"><p>\xC3\xA9</p>"}});
  EXPECT_EQ(Read(book).text.text, "\xC3\xA9\n\n\xE9\n\n\xC3\xA9");
}

TEST(Epub, RecognisedByNameOrByItsFirstBytes) {
  const std::string book = epubtest::Book("p.opf", {});
  EXPECT_TRUE(morvanedoc::IsEpub("C:\\in\\Book.EPUB", ""));
  EXPECT_TRUE(morvanedoc::IsEpub("C:\\in\\book.zip", book));
  EXPECT_FALSE(morvanedoc::IsEpub("C:\\in\\book.zip", ziptest::MakeZip({{"a", "b"}})));
  EXPECT_FALSE(morvanedoc::IsEpub("C:\\in.epub\\book", "PK\x03\x04"));
  EXPECT_FALSE(morvanedoc::IsEpub("C:\\in\\page.html", "<p>epub</p>"));
}

TEST(Epub, HrefsResolveWithinTheBook) {
  const struct {
    const char* base;
    const char* href;
    const char* path;
    const char* fragment;
  } cases[] = {
      {"OEBPS/content.opf", "Text/a.xhtml", "OEBPS/Text/a.xhtml", ""},
      {"OEBPS/Nav/nav.xhtml", "../Text/a%20b.xhtml#c%C3%A9", "OEBPS/Text/a b.xhtml", "c\xC3\xA9"},
      {"OEBPS/Text/a.xhtml", "#frag", "OEBPS/Text/a.xhtml", "frag"},
      {"a.xhtml", "./b/../c.xhtml?x=1", "c.xhtml", ""},
      {"a/b.xhtml", "../../../c.xhtml", "c.xhtml", ""},
      {"a/b.xhtml", "/top.xhtml", "top.xhtml", ""},
      {"a/b.xhtml", "100%.xhtml", "a/100%.xhtml", ""},
      {"a/b.xhtml", "http://example.com/a.xhtml", "", ""},
      {"a/b.xhtml", "mailto:someone", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.href);
    std::string fragment;
    EXPECT_EQ(morvanedoc::ResolveHref(c.base, c.href, fragment), c.path);
    EXPECT_EQ(fragment, c.fragment);
  }
}

}  // namespace
