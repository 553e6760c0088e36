#pragma once
// What a database's text holds for a source: its reader's document laid
// out by the PalmDOC writer. For the readers' tests, fuzz targets and bench.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/docx/Reader.h"
#include "morvanedoc/epub/Reader.h"
#include "morvanedoc/html/Reader.h"
#include "morvanedoc/model/Builder.h"
#include "morvanedoc/palmdoc/Render.h"
#include "morvanedoc/rtf/Reader.h"

namespace morvanedoc {

inline DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage) {
  return RenderText(ReadHtml(bytes, ansiCodePage), AnsiEncoding(ansiCodePage));
}

inline std::string PlainText(std::string_view bytes, unsigned ansiCodePage) {
  return RenderText(ReadPlainText(bytes, ansiCodePage), AnsiEncoding(ansiCodePage)).text;
}

// A ".rtf" file, as the converter reads it: bytes that are no rich text are
// plain text.
inline DocumentText RtfToText(std::string_view bytes, unsigned ansiCodePage) {
  const Document document = IsRtf(bytes) ? ReadRtf(bytes) : ReadPlainText(bytes, ansiCodePage);
  return RenderText(document, AnsiEncoding(ansiCodePage));
}

struct WordDocument {
  DocumentText text;
  std::string title;
};

inline bool ReadDocx(std::string_view bytes, unsigned ansiCodePage, WordDocument& word,
                     std::string& error) {
  Document document;
  word = WordDocument{};
  if (!ReadDocx(bytes, document, error)) return false;
  word.text = RenderText(document, AnsiEncoding(ansiCodePage));
  word.title = document.title;
  return true;
}

// A book's page alone, with `places` receiving where each of `ids` leads
// (the text's length for an id the page lacks).
inline DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage,
                               std::optional<Encoding> declared,
                               const std::vector<std::string>& ids,
                               std::vector<std::uint32_t>& places) {
  DocumentBuilder builder;
  ReadHtmlPage(bytes, declared, "#", builder);
  Document page;
  page.blocks = builder.Finish();
  // Each id a table of contents entry, named by its number.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::u32string label;
    for (char c : std::to_string(i)) label.push_back(static_cast<char32_t>(c));
    page.contents.push_back({label, "#" + ids[i]});
  }
  DocumentText text = RenderText(page, AnsiEncoding(ansiCodePage));
  places.assign(ids.size(), static_cast<std::uint32_t>(text.text.size()));
  for (const Bookmark& bookmark : text.bookmarks)
    places[std::stoul(bookmark.name)] = bookmark.offset;
  text.bookmarks.clear();
  return text;
}

struct Book {
  DocumentText text;
  std::string title;
};

inline bool ReadEpub(std::string_view bytes, unsigned ansiCodePage, Book& book,
                     std::string& error) {
  Document document;
  book = Book{};
  if (!ReadEpub(bytes, document, error)) return false;
  book.text = RenderText(document, AnsiEncoding(ansiCodePage));
  book.title = document.title;
  return true;
}

}  // namespace morvanedoc
