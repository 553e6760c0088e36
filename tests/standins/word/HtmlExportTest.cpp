/*
 * Pins down the export helpers. They escape markup characters, split text into lines, and lay out
 * an HTML page with one paragraph per line and an optional picture paragraph. They also convert
 * plain text to CRLF line ends, derive the picture file name from the HTML stem, and supply a
 * fixed one-pixel GIF.
 */
#include "HtmlExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace word_standin {
namespace {

TEST(HtmlExportTest, EscapesMarkupCharacters) {
  // Only <, >, & and the double quote are escaped; the single quote and bytes above 0x7F pass
  // through unchanged.
  EXPECT_EQ(EscapeHtml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
  EXPECT_EQ(EscapeHtml("caf\xE9"), "caf\xE9");  // ANSI passes through
}

TEST(HtmlExportTest, SplitsLines) {
  // A trailing newline ends the last line instead of starting an empty one, so "a\n" gives one
  // line and "\n" gives one empty line. An empty text gives no lines at all.
  const std::pair<std::string, std::vector<std::string_view>> cases[] = {
      {"", {}},       {"a", {"a"}},
      {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},   {"a\nb\n\n", {"a", "b", ""}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(SplitLines(text), lines) << "text '" << text << "'";
  }
}

TEST(HtmlExportTest, RendersOneParagraphPerLine) {
  // The fields are title, text and picture name; an empty picture name leaves out the img
  // paragraph. The blank middle line still becomes an empty <p></p>.
  const HtmlPage page{"Q&A <1>", "First & only\n\nx < y\n", ""};
  EXPECT_EQ(RenderHtml(page),
            "<html><head><title>Q&amp;A &lt;1&gt;</title></head><body>\r\n"
            "<p>First &amp; only</p>\r\n"
            "<p></p>\r\n"
            "<p>x &lt; y</p>\r\n"
            "</body></html>\r\n");
}

TEST(HtmlExportTest, ReferencesThePicture) {
  const HtmlPage page{"T", "text", "report_image001.gif"};
  EXPECT_EQ(RenderHtml(page),
            "<html><head><title>T</title></head><body>\r\n"
            "<p>text</p>\r\n"
            "<p><img src=\"report_image001.gif\"></p>\r\n"
            "</body></html>\r\n");
}

TEST(HtmlExportTest, PlainTextUsesCrLf) {
  // Tabs pass through, and a blank line keeps both of its line ends.
  EXPECT_EQ(RenderPlainText("a\nb\tc\n\nd"), "a\r\nb\tc\r\n\r\nd");
  EXPECT_EQ(RenderPlainText(""), "");
}

TEST(HtmlExportTest, PictureNameFollowsHtmlStem) {
  EXPECT_EQ(PictureFileName(L"report"), L"report_image001.gif");
}

TEST(HtmlExportTest, TinyGifIsAOnePixelGif) {
  const std::string_view gif = TinyGif();
  // A GIF89a file is 43 bytes: the six-byte signature, then width and height as little-endian
  // 16-bit values, and the trailer byte last.
  ASSERT_EQ(gif.size(), 43u);
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.substr(6, 4), std::string_view("\x01\x00\x01\x00", 4));  // width, height
  EXPECT_EQ(gif.back(), '\x3B');                                         // trailer
}

}  // namespace
}  // namespace word_standin
