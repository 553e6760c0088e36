#pragma once
// Word documents (.docx) as a database's text. Portable C++.
#include <string>
#include <string_view>

#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// True when the path's extension is .docx (ASCII case ignored); '\' and '/'
// separate folders.
bool IsDocxPath(std::string_view path);

struct WordDocument {
  DocumentText text;
  std::string title;  // the document's own title (docProps/core.xml), UTF-8; may be empty
};

// Reads a .docx package, its parts found through its relationships, into
// text in the ANSI code page `ansiCodePage`:
// - paragraphs end in an empty line, line breaks and tabs are kept, and so
//   is the text of links, fields' results and inserted text; text a
//   tracked change deleted, hidden text, field instructions, pictures and
//   drawings give none (headers, footers, footnotes and comments are other
//   parts, not read);
// - a table row is a line with a tab before each cell's text after the
//   first (an empty cell adds nothing);
// - a numbered or bulleted paragraph starts with "• " or its number, as its
//   list's level formats it, counted per list and level;
// - paragraphs at outline level 0 to 2, given by the paragraph or its style
//   in styles.xml, or in the styles "heading 1" to "heading 3", become
//   bookmarks.
// A file that is not a whole zip package (damaged, cut short, inflating past
// the zip reader's cap), a package without its main document, and a
// password-protected document (a compound file, not a zip): false, with a
// one-line reason in `error`.
bool ReadDocx(std::string_view bytes, unsigned ansiCodePage, WordDocument& document,
              std::string& error);

}  // namespace morvanedoc
