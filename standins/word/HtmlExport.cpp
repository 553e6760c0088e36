/*
 * Turns a document's ANSI text into the files written on export: escaped HTML built from
 * SplitLines, CRLF text, and a picture name with its GIF bytes.
 */
#include "HtmlExport.h"

namespace word_standin {

// Only &, <, > and the double quote are replaced; every other byte, including ANSI bytes above
// 0x7F, passes through.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

// For example "a\n\nb\n" gives "a", "" and "b"; an empty text gives no lines, and so no <p> in
// RenderHtml.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::string RenderHtml(const HtmlPage& page) {
  std::string html = "<html><head><title>" + EscapeHtml(page.title) + "</title></head><body>\r\n";
  for (const std::string_view line : SplitLines(page.text)) {
    html += "<p>" + EscapeHtml(line) + "</p>\r\n";
  }
  // The picture's src is escaped like text, since it lands inside a quoted attribute.
  if (!page.pictureFile.empty()) {
    html += "<p><img src=\"" + EscapeHtml(page.pictureFile) + "\"></p>\r\n";
  }
  html += "</body></html>\r\n";
  return html;
}

std::string RenderPlainText(std::string_view text) {
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// For example the stem "report" gives "report_image001.gif".
std::wstring PictureFileName(std::wstring_view htmlStem) {
  return std::wstring(htmlStem) + L"_image001.gif";
}

std::string_view TinyGif() {
  // GIF89a, 1x1, two-colour palette, one transparent pixel.
  static constexpr unsigned char kGif[] = {
      'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
      0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
  };
  return {reinterpret_cast<const char*>(kGif), sizeof kGif};
}

}  // namespace word_standin
