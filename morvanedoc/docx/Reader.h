#pragma once
// Word documents (.docx) as documents. Portable C++.
#include <string>
#include <string_view>

#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// True when the path's extension is .docx (ASCII case ignored); '\' and '/'
// separate folders.
bool IsDocxPath(std::string_view path);

// True for a Word document by its bytes, whatever its name: a zip package
// holding word/document.xml, or a compound file (a Word 97-2003 document,
// or a password-protected one), which ReadDocx refuses with its reason.
bool IsWordDocument(std::string_view bytes);

// Reads a .docx package, its parts found through its relationships: the
// main document's body into `document`'s blocks, its footnotes and
// endnotes (word/footnotes.xml, word/endnotes.xml; separators are no
// notes) into its notes, each read where the text first refers to it, the
// title of its core properties (docProps/core.xml) into its title.
// - line breaks and tabs are kept, and so is the text of links, fields'
//   results and inserted text; a page or column break is an empty line;
//   text a tracked change deleted, hidden text, field instructions,
//   drawings, VML pictures and embedded objects (and the text boxes in
//   them) give none (headers, footers and comments are other parts, not
//   read); a note's own number (w:footnoteRef) gives none either, as its
//   mark stands for it, nor does a reference in a note;
// - the pictures of a drawing (its a:blip) or a VML picture (its
//   v:imagedata) stand where it does, with the bytes of the part their
//   relationship leads to (none for an external one, a part the package
//   lacks, or one over kLargestPicture) and as alt text the drawing's
//   description (docPr descr, else title; a VML shape's alt, else its
//   picture's title), which only stands in for a picture not shown;
// - a numbered or bulleted paragraph is a list item labelled "•" or its
//   number, as its list's level formats it, counted per list and level;
// - paragraphs at outline levels 0 to 8, given by the paragraph or its
//   style in styles.xml, or in the styles "heading 1" to "heading 9", are
//   headings; tables are tables, set apart from what follows;
// - bold, italic, underlined, struck, superscript and subscript runs are
//   emphasis; hyperlinks are links (to a bookmark, or to the outside
//   address their relationship gives), bookmarks anchors.
// The paragraphs are laid out as ParagraphBuilder lays them out. A file
// that is not a whole zip package (damaged, cut short, inflating past the
// zip reader's cap), a package without its main document, and a
// password-protected document (a compound file, not a zip): false, with a
// one-line reason in `error`.
bool ReadDocx(std::string_view bytes, Document& document, std::string& error);

}  // namespace morvanedoc
