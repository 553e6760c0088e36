#pragma once
// Rich-text documents as documents. Portable C++.
#include <string_view>

#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// True when the path's extension is .rtf (ASCII case ignored); '\' and '/'
// separate folders.
bool IsRtfPath(std::string_view path);

// True for bytes that start (after white space) with "{\rtf", whatever the
// file's name; a ".rtf" file that holds anything else is no rich text.
bool IsRtf(std::string_view bytes);

// A rich-text document (RtfTokenizer reads its tokens), read as word
// processors write it:
// - \'hh is read in the code page of its font's character set (Cyrillic,
//   Western or Mac) or code page, else in the document's: \ansicpg (1251,
//   1252, 10000 Mac Roman, 437 or 850), else its character set (\mac Mac
//   Roman, \pc 437, \pca 850), else Windows-1252; \uN as its character;
// - \par ends a paragraph, \line a line, \tab is a tab, \page and \sect
//   an empty line; paragraphs in a table (\intbl) are its cells' (\cell),
//   in rows (\row);
// - a list label (\listtext, \pntext) makes a list item: a number or letter
//   as it is, any other label a bullet, at the list level \ilvl;
// - paragraphs at outline levels 0 to 8 (\outlinelevel, or of their style,
//   or in the styles named "heading 1" to "heading 9") are headings;
// - bold, italic, underlined and struck text is emphasis (superscript and
//   subscript stay plain text, as a word processor's document has always
//   read in the PalmDOC text);
// - a footnote's group ({\*\footnote ...}, an endnote's too) is a note:
//   its mark where the group stands, its text in the document's notes (a
//   note's number, \chftn, gives no text: the mark stands for it); one
//   inside another is part of it;
// - a picture in PNG or JPEG (\pict with \pngblip or \jpegblip, its data
//   in hex or after \bin) is a picture where it stands, without its bytes
//   past kLargestPicture; of a picture stored twice, {\*\shppict} and
//   {\nonshppict}, the first; pictures in other formats give nothing;
// - font, colour, style and list tables, \info, objects, headers,
//   footers, field instructions and every other {\*\...} destination give
//   no text, nor does hidden text or text a revision deleted; a field's
//   result is kept;
// - the title in \info (\title) is the document's, its white space collapsed.
// The paragraphs are laid out as ParagraphBuilder lays them out. Whatever
// the bytes, the reading ends: groups left open are closed at the end.
Document ReadRtf(std::string_view bytes);

}  // namespace morvanedoc
