#pragma once
// HTML pages and plain text files as documents. Portable C++.
#include <optional>
#include <string>
#include <string_view>

#include "morvanedoc/model/Builder.h"
#include "morvanedoc/model/Document.h"
#include "morvanedoc/text/CodePage.h"

namespace morvanedoc {

// True when the path's extension is .htm, .html or .xhtml (ASCII case
// ignored); '\' and '/' separate folders.
bool IsHtmlPath(std::string_view path);

// An HTML page, read in the encoding it names (DeclaredHtmlEncoding), else
// as DecodeUndeclared reads it in the ANSI code page `ansiCodePage`:
// - script, style, title, template, comments and the head give nothing, nor
//   does deleted text (del, s, strike), as the page now reads without it;
// - p is a paragraph, h1 to h6 headings (listed unless they stand in the
//   page's navigation, header or footer), li list items labelled with a
//   bullet or their number (ol's start and li's value honoured), tables
//   rows of cells, pre (listing, xmp, textarea, plaintext) preformatted,
//   hr a rule, and the other block elements divisions;
// - b, strong, i, em, u, code and their kin are emphasis, sup and sub
//   superscript and subscript, a with an href a link (internal for
//   "#id"), an element with an id (or an a with a name) an anchor, img a
//   picture with its alt text; a heading's permalink (class "headerlink",
//   "anchor" or "permalink") is marked as one, and a link in a heading that
//   is only a mark ("#", "¶", "§", a link symbol) and leads to the heading
//   itself (its id, an anchor in it, its section's id) or is so classed (or
//   "mark") gives nothing;
// - every character reference is decoded.
// The document's title is the text of the page's first title element (none
// in an SVG picture), its white space collapsed.
Document ReadHtml(std::string_view bytes, unsigned ansiCodePage);

// A book's page, its blocks added to `builder`: read in the encoding of its
// byte order mark, else in `declared` (what its XML declaration names) when
// given, else in the charset of its <meta> element, else in UTF-8. Its
// anchors are named `anchorPrefix` followed by the id.
void ReadHtmlPage(std::string_view bytes, std::optional<Encoding> declared,
                  const std::string& anchorPrefix, DocumentBuilder& builder);

// A plain text file as one kVerbatim block: a UTF-8 or UTF-16 byte order
// mark is honoured, other text read as DecodeUndeclared reads it (UTF-8
// where it looks like it, else the ANSI code page). CR LF and CR become LF;
// NULs are dropped, a form feed (a new page) is an empty line, and
// fixed-width spaces become plain ones.
Document ReadPlainText(std::string_view bytes, unsigned ansiCodePage);

}  // namespace morvanedoc
