#pragma once
// HTML pages and plain text files as a database's text. Portable C++.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// True when the path's extension is .htm, .html or .xhtml (ASCII case
// ignored); '\' and '/' separate folders.
bool IsHtmlPath(std::string_view path);

// The text of an HTML page, read in the encoding HtmlEncoding finds and
// written in the ANSI code page `ansiCodePage`:
// - script, style, title, template, comments and the head give no text;
// - white space collapses, except in pre, listing, xmp and textarea;
// - block elements start and end lines, p and headings are paragraphs
//   (an empty line around them), br breaks a line;
// - list items start with a bullet or their number (ol's start and li's
//   value honoured), nested lists indented by two spaces a level;
// - table cells on one row are separated by a tab;
// - an image gives its alt text;
// - every character reference is decoded, and characters the code page
//   lacks take a close ASCII form or '?';
// - h1 to h3 become bookmarks at the start of their text, named by its
//   first 15 bytes.
DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage);

// The same for a page of a book: read in the encoding of its byte order
// mark, else in `declared` (what its XML declaration names) when given, else
// in the charset of its <meta> element, else in UTF-8. `places` receives,
// for each of `ids`, the offset in the text where the first element with
// that id (or an a with that name) starts, or the text's length when no
// text follows it.
DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage,
                        std::optional<Encoding> declared, const std::vector<std::string>& ids,
                        std::vector<std::uint32_t>& places);

// The text of a plain text file: a UTF-8 or UTF-16 byte order mark is
// honoured, any other text taken to be in the ANSI code page already. CR LF
// and CR become LF; NUL bytes are dropped.
std::string PlainText(std::string_view bytes, unsigned ansiCodePage);

}  // namespace morvanedoc
