#pragma once
// A document laid out as a PalmDOC database's text. Portable C++.
#include "morvanedoc/model/Document.h"
#include "morvanedoc/palmdoc/TextBuilder.h"
#include "morvanedoc/text/CodePage.h"

namespace morvanedoc {

// The document's text in `codePage` (Windows-1251 or Windows-1252), as a
// plain-text reader shows it:
// - paragraphs and headings stand between empty lines, other blocks on
//   lines of their own, never two empty lines in a row and no line ending
//   in white space; a plain text file's text stands exactly as it is;
// - a list item starts with its label after two spaces a level of depth
//   (up to kDeepestIndent), a table row is a line with a tab between its
//   cells, each cell's text in its column (an empty cell keeps its tab
//   where a later cell of its row has text; empty cells at a row's end add
//   nothing, a row of empty cells no line), a rule is the line
//   "----------"; a block's own spacing (Block::Spacing) stands
//   in for its kind's, and a span of kKeptSpace keeps its white space;
// - superscript and subscript are written "^" and "_" before their text,
//   in parentheses when it is more than letters and digits ("2^32",
//   "x^(n+1)"); a linked superscript is a footnote mark, "[1]", and so is
//   a note's mark;
// - the notes follow the text under the heading "Notes" (NotesHeading),
//   each after its mark: "[1] The note text.";
// - a picture gives its alt text where that is part of the text
//   (Picture::altInText), else nothing; a book's chapters follow each
//   other after an empty line;
// - the bookmarks are the entries of the document's table of contents, or
//   without one its listed headings of levels 1 to 3, named once across the
//   whole document (ShortenBookmarkNames).
DocumentText RenderText(const Document& document, Encoding codePage);

// List items deeper than this are indented no further, so that a line
// still holds text.
inline constexpr int kDeepestIndent = 8;

}  // namespace morvanedoc
