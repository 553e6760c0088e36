#pragma once
// Rich-text documents as a database's text. Portable C++.
#include <string_view>

#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// True when the path's extension is .rtf (ASCII case ignored); '\' and '/'
// separate folders.
bool IsRtfPath(std::string_view path);

// The text of a rich-text document, written in the ANSI code page
// `ansiCodePage`, as word processors write it:
// - \'hh is read in the document's code page (\ansicpg, or the Cyrillic
//   code page for a font of that character set), \uN as its character with
//   the \ucN characters after it skipped;
// - \par ends a paragraph (an empty line follows), \line a line, \tab is a
//   tab; a table row is a line with a tab before each cell's text after
//   the first (an empty cell adds nothing);
// - a list label (\listtext, \pntext) becomes "• " or its number;
// - font, colour, style and list tables, \info, pictures, objects, headers,
//   footers, footnotes, field instructions and every {\*\...} destination
//   give no text, nor does hidden text or text a revision deleted; a
//   field's result is kept;
// - paragraphs at outline level 0 to 2, or in the styles named "heading 1"
//   to "heading 3", become bookmarks.
// Whatever the bytes, the reading ends: nesting deeper than a few hundred
// groups stays at the deepest, numbers are bounded, groups left open are
// closed at the end. Bytes that do not start with "{\rtf" are read as plain
// text.
DocumentText RtfToText(std::string_view bytes, unsigned ansiCodePage);

}  // namespace morvanedoc
