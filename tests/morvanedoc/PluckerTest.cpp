/*
 * Tests the Plucker writer end to end. Each test builds a Document with the HTML, RTF, Word or
 * EPUB reader. It writes the Document with plucker::BuildDocument through Write, then reads the
 * bytes back with the pdbinfo tool's reader and checks the text, fonts, links, bookmarks and
 * pictures. Bmp and Base64 make pictures in memory that an HTML data: URL can carry, so most
 * picture cases need no files. The counting helpers walk every text record, each record's
 * paragraphs and each paragraph's events, so they see the whole document however many records it
 * spans.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DocxPackages.h"
#include "EpubBooks.h"
#include "SmallPictures.h"
#include "morvanedoc/docx/Reader.h"
#include "morvanedoc/epub/Reader.h"
#include "morvanedoc/html/Reader.h"
#include "morvanedoc/plucker/Database.h"
#include "morvanedoc/plucker/Layout.h"
#include "morvanedoc/rtf/Reader.h"
#include "tools/pdbinfo/PluckerReader.h"

namespace {

using morvanedoc::Document;
using morvanedoc::Encoding;

// A BMP of `width` × `height` pixels of one colour (24 bits, bottom-up).
std::string Bmp(int width, int height, std::uint32_t rgb = 0xFF0000) {
  // Each BMP row is padded to a multiple of four bytes: a width of 161 gives 483 bytes of pixels,
  // rounded up to 484.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  // Size of the pixel data alone, not counting the 54 bytes of headers that come before it.
  const int pixels = rowBytes * height;
  std::string bmp = "BM";
  // Appends `value` in little-endian order, low byte first, keeping only its lowest `bytes` bytes.
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(value >> (8 * i)));
  };
  // File header: the total size, a reserved zero, and the offset 54 at which the pixels start (14
  // bytes of file header plus 40 of info header).
  put(54 + pixels, 4), put(0, 4), put(54, 4);
  // Info header: its own size 40, then width and a positive height (which makes the rows
  // bottom-up), one plane, 24 bits, compression 0 and the pixel data size.
  put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2), put(0, 4), put(pixels, 4);
  // Horizontal and vertical resolution, then zero for both colour counts, as there is no palette.
  put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  for (int y = 0; y < height; ++y) {
    // A 24-bit pixel is stored blue, green, red, so the default 0xFF0000 writes 0x00, 0x00, 0xFF.
    for (int x = 0; x < width; ++x)
      put(rgb & 0xFF, 1), put((rgb >> 8) & 0xFF, 1), put(rgb >> 16, 1);
    // Zero bytes from the end of the pixels up to rowBytes; one byte for a width of 161.
    for (int pad = width * 3; pad < rowBytes; ++pad) put(0, 1);
  }
  return bmp;
}

// Standard Base64 with '=' padding, used to embed Bmp's bytes in a data: URL.
std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes left in this group, from 1 to 3; the missing ones count as zero in the chunk.
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t chunk = 0;
    // Packs up to three bytes into a 24-bit chunk, the first byte highest.
    for (std::size_t k = 0; k < 3; ++k)
      chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes give n + 1 digits and the rest '=': a final group of one byte ends in two digits and
    // "==".
    for (std::size_t k = 0; k < 4; ++k)
      out.push_back(k <= n ? kDigits[(chunk >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

// Writes `document` as a Plucker database named `name` in the given ANSI code page, then parses
// those bytes again, so every test checks what a reader would see.
pluckerreader::Document Write(const Document& document, unsigned codePage = 1252,
                              const std::string& name = "Page") {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
  // void; a failure is reported, and whatever could be read is still returned.
  EXPECT_TRUE(morvanedoc::plucker::BuildDocument(name, document, morvanedoc::AnsiEncoding(codePage),
                                                 0xC0000000u, bytes, error))
      << error;
  pluckerreader::Document read;
  EXPECT_TRUE(pluckerreader::ReadDocument(bytes, read, error)) << error;
  return read;
}

// The paragraph a link or bookmark leads to.
const pluckerreader::Paragraph* ParagraphAt(const pluckerreader::Document& document,
                                            std::uint16_t uid, int paragraph) {
  // Returns null when no record has `uid` or the index is out of range, so callers can ASSERT_NE
  // before dereferencing.
  for (const auto& text : document.texts)
    if (text.uid == uid && paragraph >= 0 &&
        static_cast<std::size_t>(paragraph) < text.paragraphs.size())
      return &text.paragraphs[static_cast<std::size_t>(paragraph)];
  return nullptr;
}

// The first value of every Font event, in document order, duplicates kept.
std::vector<int> FontsOf(const pluckerreader::Document& document) {
  std::vector<int> fonts;
  for (const auto& text : document.texts)
    for (const auto& paragraph : text.paragraphs)
      for (const auto& event : paragraph.events)
        if (event.kind == pluckerreader::EventKind::Font) fonts.push_back(event.values[0]);
  return fonts;
}

// Each matching event adds its bool comparison as 1.
int Count(const pluckerreader::Document& document, pluckerreader::EventKind kind) {
  int count = 0;
  for (const auto& text : document.texts)
    for (const auto& paragraph : text.paragraphs)
      for (const auto& event : paragraph.events) count += event.kind == kind;
  return count;
}

bool Has(const pluckerreader::Document& document, pluckerreader::EventKind kind) {
  return Count(document, kind) > 0;
}

// One HTML page that uses each element the writer handles, with both an embedded picture and a
// missing one.
TEST(Plucker, APageWithEveryElementReadsBack) {
  const std::string html =
      "<html><head><title>T</title></head><body>"
      "<h1>Top heading</h1>"
      "<p>Some <b>bold</b>, <i>italic</i>, <u>underlined</u>, <code>code</code>, "
      "E=mc<sup>2</sup> and H<sub>2</sub>O. <a href=\"#far\">Jump</a> or "
      "<a href=\"http://example.com/a b\">away</a>.</p>"
      "<ul><li>one</li><li>two<ol><li>nested</li></ol></li></ul>"
      "<table><tr><td>abs(x)</td><td>absolute value</td></tr></table>"
      "<pre>line 1\n  line 2</pre><hr>"
      "<p><img alt=\"wide\" src=\"data:image/bmp;base64," +
      Base64(Bmp(161, 10)) +
      "\"> <img alt=\"[gone]\" src=\"nowhere.png\"></p>"
      "<h2 id=\"far\">Far away</h2><p>The end.</p></body></html>";
  Document document = morvanedoc::ReadHtml(html, 1252);
  const auto read = Write(document);

  EXPECT_EQ(read.name, "Page");
  // The writer records 2252 for code page 1252; the code-page test expects 2251 for 1251.
  EXPECT_EQ(read.metadata.charset, 2252);
  ASSERT_FALSE(read.texts.empty());
  // Opening the database shows the first text record.
  EXPECT_EQ(read.homeUid, read.texts.front().uid);
  // Plain text keeps no style markers, so "E=mc<sup>2</sup>" reads "E=mc2", and a table row's
  // cells are joined by " | ".
  const std::string text = pluckerreader::PlainText(read);
  for (const char* words :
       {"Top heading", "Some bold, italic, underlined, code, E=mc2 and H2O. Jump or away.",
        "\x95 one", "\x95 two", "1. nested", "abs(x) | absolute value", "line 1\n  line 2",
        "[gone]", "Far away", "The end."})
    EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;

  // Styles: the heading fonts, bold, fixed width, superscript and subscript.
  const std::vector<int> fonts = FontsOf(read);
  // Each of these font numbers must occur at least once, wherever it comes from.
  for (int font : {1, 2, 7, 8, 10, 11})
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end()) << font;
  EXPECT_TRUE(Has(read, pluckerreader::EventKind::ItalicBegin));
  EXPECT_TRUE(Has(read, pluckerreader::EventKind::UnderlineBegin));
  EXPECT_TRUE(Has(read, pluckerreader::EventKind::Rule));
  EXPECT_TRUE(Has(read, pluckerreader::EventKind::Margin));  // the nested item

  // The in-page link leads to its heading; the outside one is kept.
  ASSERT_EQ(read.links.size(), 2u);
  // The first link is the in-page "#far"; its uid and paragraph must resolve to the h2 that
  // carries that id.
  const auto* target = ParagraphAt(read, read.links[0].uid, read.links[0].paragraph);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->text, "Far away");
  EXPECT_TRUE(read.links[1].outside);
  // The space in the outside URL is written as %20.
  EXPECT_EQ(read.links[1].url, "http://example.com/a%20b");

  // The wide picture is scaled to the handheld's width.
  ASSERT_EQ(read.images.size(), 1u);
  // 161 wide is cut to 160. The height 10 × 160 / 161 ≈ 9.94 is expected as 10, not 9.
  EXPECT_EQ(read.images[0].width, 160);
  EXPECT_EQ(read.images[0].height, 10);
  EXPECT_EQ(read.images[0].depth, 8);

  // One bookmark per heading, h1 then h2, in document order.
  ASSERT_EQ(read.bookmarks.size(), 2u);
  EXPECT_EQ(read.bookmarks[0].name, "Top heading");
  EXPECT_EQ(ParagraphAt(read, read.bookmarks[1].uid, read.bookmarks[1].paragraph)->text,
            "Far away");
}

// A row is one paragraph, " | " between its cells; an empty cell keeps its
// separator where a later cell has text, so that each cell keeps its column.
TEST(Plucker, EmptyCellsKeepTheirColumn) {
  const auto read = Write(morvanedoc::ReadHtml(
      "<table><tr><td>Name</td><td>Meaning</td><td>Notes</td></tr>"
      "<tr><td>abs(x)</td><td></td><td>abs()</td></tr><tr><td></td><td>b</td><td> </td></tr>"
      "<tr><td></td><td></td></tr></table><p>after</p>",
      1252));
  // Row 2 keeps an empty middle cell between two cells with text. Row 3 has an empty first cell
  // before "b" and a blank last cell, which are shown as "| b". Row 4 has no text at all and gives
  // no paragraph.
  EXPECT_EQ(pluckerreader::PlainText(read), "Name | Meaning | Notes\nabs(x) | | abs()\n| b\nafter");
}

// A note's mark is a link to the note's paragraph, after the text under
// "Notes"; the mark is no part of a heading's bookmark name.
TEST(Plucker, NoteMarksLeadToTheirNotes) {
  // Two footnotes, the second with \chftn and a non-breaking space before its text; both marks are
  // numbered in the order they appear.
  const auto read = Write(morvanedoc::ReadRtf(
      R"({\rtf1\pard\outlinelevel0 Sizes{\*\footnote n}\par\pard about thirty arcseconds)"
      R"({\*\footnote\chftn\~Half a degree.} for the Sun.\par})"));
  EXPECT_EQ(pluckerreader::PlainText(read),
            "Sizes[1]\nabout thirty arcseconds[2] for the Sun.\nNotes\n[1] n\n[2] Half a degree.");
  // Each mark becomes one link, in the order of the marks.
  ASSERT_EQ(read.links.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* note = ParagraphAt(read, read.links[i].uid, read.links[i].paragraph);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, i == 0 ? "[1] n" : "[2] Half a degree.");
  }
  // "Notes" gets its own bookmark, after the heading's.
  ASSERT_EQ(read.bookmarks.size(), 2u);
  EXPECT_EQ(read.bookmarks[0].name, "Sizes");
  EXPECT_EQ(read.bookmarks[1].name, "Notes");
}

TEST(Plucker, PicturesKeepTheirSizeUpToTheHandheldsWidth) {
  const struct {
    int width, height;
    int shownWidth, shownHeight;
  } cases[] = {{160, 20, 160, 20}, {161, 161, 160, 160}, {40, 30, 40, 30}, {320, 10, 160, 5}};
  for (const auto& c : cases) {
    // Names the failing case by its source width.
    SCOPED_TRACE(c.width);
    const auto read = Write(morvanedoc::ReadHtml(
        "<img src=\"data:image/bmp;base64," + Base64(Bmp(c.width, c.height)) + "\">", 1252));
    ASSERT_EQ(read.images.size(), 1u);
    EXPECT_EQ(read.images[0].width, c.shownWidth);
    EXPECT_EQ(read.images[0].height, c.shownHeight);
  }
}

// At depth 8, 160 × 1000 × 8 = 1 280 000, far above the 480000 bound checked below, so the picture
// needs at least three strips.
TEST(Plucker, APictureTooTallForOneRecordIsCutIntoStrips) {
  const auto read = Write(morvanedoc::ReadHtml(
      "<p>before <img src=\"data:image/bmp;base64," + Base64(Bmp(160, 1000)) + "\"> after</p>",
      1252));
  ASSERT_GT(read.images.size(), 1u);
  int height = 0;
  for (const auto& image : read.images) {
    // Every strip keeps width × height × depth below 480000.
    EXPECT_LT(image.width * image.height * image.depth, 480000);
    height += image.height;
  }
  // The strip heights add up to the source height, so no rows are lost or repeated.
  EXPECT_EQ(height, 1000);
  // The text around the picture survives the split.
  EXPECT_NE(pluckerreader::PlainText(read).find("before"), std::string::npos);
}

// In each case no picture record is written, and the alt text, or "[picture]" without one, stands
// in its place between "a" and "b".
TEST(Plucker, APictureThatCannotBeShownShowsItsAltText) {
  const struct {
    const char* what;
    std::string img;
    const char* shown;
  } cases[] = {
      {"missing file", "<img alt=\"a map\" src=\"missing.png\">", "a map"},
      {"damaged",
       "<img alt=\"cut\" src=\"data:image/bmp;base64," + Base64(Bmp(4, 4).substr(0, 30)) + "\">",
       "cut"},
      {"unknown format",
       "<img src=\"data:image/bmp;base64," + Base64("GIF89a?? not really") + "\">", "[picture]"},
      {"no alt, no file", "<img src=\"x.png\">", "[picture]"},
  };
  for (const auto& c : cases) {
    const auto read = Write(morvanedoc::ReadHtml("<p>a " + c.img + " b</p>", 1252));
    EXPECT_TRUE(read.images.empty()) << c.what;
    EXPECT_NE(pluckerreader::PlainText(read).find(std::string("a ") + c.shown + " b"),
              std::string::npos)
        << c.what << ": " << pluckerreader::PlainText(read);
  }
}

// A book's pictures are its own entries, named relative to their page.
TEST(Plucker, ABooksPicturesComeFromTheBook) {
  // An EPUB made in memory: a package, one page, and one picture entry beside the page's folder.
  const std::string book = epubtest::Book(
      "OEBPS/content.opf",
      {{"OEBPS/content.opf",
        epubtest::Package("T", epubtest::Item("c", "Text/c.xhtml"), "<itemref idref=\"c\"/>")},
       {"OEBPS/Text/c.xhtml",
        epubtest::Page("<p>a <img alt=\"dot\" src=\"../Images/dot.bmp\"/> b "
                       "<img alt=\"gone\" src=\"../Images/missing.png\"/></p>")},
       {"OEBPS/Images/dot.bmp", Bmp(3, 2), false}});
  Document document;
  std::string error;
  ASSERT_TRUE(morvanedoc::ReadEpub(book, document, error)) << error;
  const auto read = Write(document);
  ASSERT_EQ(read.images.size(), 1u);
  // "../Images/dot.bmp" is resolved from OEBPS/Text to OEBPS/Images/dot.bmp, the 3×2 picture.
  EXPECT_EQ(read.images[0].width, 3);
  EXPECT_EQ(read.images[0].height, 2);
  // The shown picture leaves no text, while the missing one is replaced by its alt "gone".
  EXPECT_NE(pluckerreader::PlainText(read).find("a b gone"), std::string::npos)
      << pluckerreader::PlainText(read);
}

// A word processor's pictures: the parts of a Word document its
// relationships lead to, a rich-text document's PNG and JPEG data (of a
// picture stored twice, one); one outside the package shows its
// description, else "[picture]".
TEST(Plucker, AWordProcessorsPicturesComeFromTheDocument) {
  const std::string png = picturetest::Png(7, 5);
  const std::string jpeg = picturetest::Jpeg(6, 4);
  // A Word package with paragraphs "a", the run under test and "b", plus two relationships to the
  // same media part; the cases below treat "rIdOut" as outside the package.
  const auto docx = [&](const std::string& run) {
    Document document;
    std::string error;
    EXPECT_TRUE(morvanedoc::ReadDocx(
        docxtest::Package(
            docxtest::Paragraph("a ") + "<w:p>" + run + "</w:p>" + docxtest::Paragraph("b"), "", "",
            {{"word/media/image1.png", png}},
            docxtest::PictureRelationship("rIdP", "media/image1.png") +
                docxtest::PictureRelationship("rIdOut", "media/image1.png", true)),
        document, error))
        << error;
    return document;
  };
  // A rich-text document with "a", the picture and "b", each in its own paragraph.
  const auto rtf = [](const std::string& picture) {
    return morvanedoc::ReadRtf("{\\rtf1 a\\par " + picture + "\\par b\\par}");
  };
  const struct {
    const char* what;
    Document document;
    int width, height;  // of the picture shown; 0 for none
    const char* text;
  } cases[] = {
      {"a drawing", docx(docxtest::Drawing("rIdP", "descr=\"dots\"")), 7, 5, "a\n\nb"},
      {"a VML picture", docx(docxtest::VmlPicture("rIdP", "dots")), 7, 5, "a\n\nb"},
      {"PNG in rich text", rtf("{\\pict\\pngblip " + picturetest::Hex(png) + "}"), 7, 5, "a\n\nb"},
      {"JPEG in rich text", rtf("{\\pict\\jpegblip " + picturetest::Hex(jpeg) + "}"), 6, 4,
       "a\n\nb"},
      {"a picture stored twice",
       rtf("{\\*\\shppict{\\pict\\pngblip " + picturetest::Hex(png) +
           "}}{\\nonshppict{\\pict\\wmetafile8 " + picturetest::Hex(jpeg) + "}}"),
       7, 5, "a\n\nb"},
      {"outside the package", docx(docxtest::Drawing("rIdOut", "descr=\"dots\"")), 0, 0,
       "a\ndots\nb"},
      {"outside the package, undescribed", docx(docxtest::Drawing("rIdOut")), 0, 0,
       "a\n[picture]\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = Write(c.document);
    EXPECT_EQ(pluckerreader::PlainText(read), c.text);
    // One Image event and one image record are expected exactly when the case gives a size.
    const int shown = c.width > 0 ? 1 : 0;
    EXPECT_EQ(Count(read, pluckerreader::EventKind::Image), shown);
    EXPECT_EQ(read.images.size(), static_cast<std::size_t>(shown));
    // Skips the size checks when no picture is expected, or when the count check already failed
    // and there is no image to index.
    if (shown == 0 || read.images.empty()) continue;
    EXPECT_EQ(read.images[0].width, c.width);
    EXPECT_EQ(read.images[0].height, c.height);
  }
}

// 400 paragraphs are far more than one record holds, so the text spans several records.
TEST(Plucker, ALongDocumentContinuesOverRecords) {
  std::string html;
  for (int i = 0; i < 400; ++i)
    html += "<p id=\"p" + std::to_string(i) + "\">Paragraph " + std::to_string(i) +
            " with some words to fill the records of the document.</p>";
  html += "<p><a href=\"#p399\">last</a> <a href=\"#p3\">third</a></p>";
  const auto read = Write(morvanedoc::ReadHtml(html, 1252));
  ASSERT_GT(read.texts.size(), 3u);
  for (std::size_t i = 0; i < read.texts.size(); ++i) {
    // Every record but the last is marked continued.
    EXPECT_EQ(read.texts[i].continued, i + 1 < read.texts.size());
    std::size_t size = 0;
    for (const auto& paragraph : read.texts[i].paragraphs) size += paragraph.size;
    // No record's paragraphs hold more than kRecordText bytes.
    EXPECT_LE(size, morvanedoc::plucker::kRecordText);
  }
  ASSERT_EQ(read.links.size(), 2u);
  // Links to "#p399" and "#p3" find paragraphs held in different records.
  EXPECT_EQ(ParagraphAt(read, read.links[0].uid, read.links[0].paragraph)->text.substr(0, 14),
            "Paragraph 399 ");
  EXPECT_EQ(ParagraphAt(read, read.links[1].uid, read.links[1].paragraph)->text.substr(0, 12),
            "Paragraph 3 ");
}

// A heading's permalink is shown in its text but is no part of its name, as
// in PalmDOC's bookmarks.
TEST(Plucker, APermalinkIsNoPartOfABookmarksName) {
  // A Sphinx-style "headerlink" anchor inside the heading.
  const auto read = Write(morvanedoc::ReadHtml(
      "<h2 id=i>Install <a class=headerlink href=#i>link here</a></h2><p>text</p>", 1252));
  ASSERT_EQ(read.bookmarks.size(), 1u);
  EXPECT_EQ(read.bookmarks[0].name, "Install");
  // The permalink's words still appear in the text.
  EXPECT_NE(pluckerreader::PlainText(read).find("Install link here"), std::string::npos);
}

TEST(Plucker, TextAndNamesAreInTheCodePage) {
  // The source is UTF-8 read for 1252, and the name is given in 1252 bytes; the expected text
  // keeps bytes above 0x7F, while the expected name is plain ASCII.
  const auto western = Write(morvanedoc::ReadHtml("<p>Caf\xC3\xA9 \xE2\x80\x94 \xD0\x81</p>", 1252),
                             1252, "\xC9t\xE9 \x93quoted\x94");
  EXPECT_EQ(western.metadata.charset, 2252);
  EXPECT_NE(pluckerreader::PlainText(western).find("Caf\xE9 \x97 Yo"), std::string::npos);
  EXPECT_EQ(western.name, "Ete \"quoted\"");
  const auto russian = Write(morvanedoc::ReadHtml("<p>\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0</p>", 1251),
                             1251, "\xB8\xEB\xEA\xE0");
  // Code page 1251 is recorded as 2251.
  EXPECT_EQ(russian.metadata.charset, 2251);
  EXPECT_NE(pluckerreader::PlainText(russian).find("\xA8\xEB\xEA\xE0"), std::string::npos);
  // As with 1252, the name comes out in ASCII letters.
  EXPECT_EQ(russian.name, "yolka");
}

// "<h1><b>Щ</b>УКА Щука</h1><p>ИНФОРМАЦИЯ Я<br>К</p>": a Cyrillic capital's form is
// all capitals beside another capital, in the text, bookmarks and name.
TEST(Plucker, CyrillicCapitalsStayCapitals) {
  const auto read = Write(
      morvanedoc::ReadHtml(
          "<h1><b>\xD0\xA9</b>\xD0\xA3\xD0\x9A\xD0\x90 \xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0</h1>"
          "<p>\xD0\x98\xD0\x9D\xD0\xA4\xD0\x9E\xD0\xA0\xD0\x9C\xD0\x90\xD0\xA6\xD0\x98\xD0\xAF "
          "\xD0\xAF<br>\xD0\x9A</p>",
          1252),
      1252);
  // The capital's form is chosen across the bold element boundary as well.
  EXPECT_NE(pluckerreader::PlainText(read).find("SHCHUKA Shchuka"), std::string::npos);
  EXPECT_NE(pluckerreader::PlainText(read).find("INFORMATSIYA Ya\nK"), std::string::npos);
  ASSERT_EQ(read.bookmarks.size(), 1u);
  EXPECT_EQ(read.bookmarks[0].name, "SHCHUKA Shchuka");
  // The name, given here in 1251 bytes, follows the same rule for capitals.
  const auto russian =
      Write(morvanedoc::ReadHtml("<p>x</p>", 1251), 1251, "\xD9\xD3\xCA\xC0 \xD9\xF3\xEA\xE0");
  EXPECT_EQ(russian.name, "SHCHUKA Shchuka");
}

}  // namespace
