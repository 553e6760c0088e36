#pragma once
// A document laid out as a Plucker document's text: paragraphs of
// characters in a code page and the format's functions, split into
// records, with the places links, pictures and bookmarks lead to. Record
// ids are not known yet: functions that name one hold a reference, which
// the database fills in. Portable C++.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morvanedoc/model/Document.h"
#include "morvanedoc/picture/Bitmaps.h"
#include "morvanedoc/text/CodePage.h"

namespace morvanedoc::plucker {

// Uncompressed text a record holds at most: records well below the
// format's 32 KB leave a handheld's memory room to turn pages.
inline constexpr std::size_t kRecordText = 4096;

struct Paragraph {
  std::string bytes;
  unsigned spacing = 0;  // extra space above it, in units of 2 pixels (0-7)
};

// A paragraph's place: the text record (counting from 0) and the paragraph
// in it.
struct Place {
  std::size_t record = 0;
  std::size_t paragraph = 0;
};

// Two bytes in a record's text that name a record: an image, a URL's
// pseudo record, or (with the paragraph's two bytes after them) a place.
struct Reference {
  enum class Kind { kPlace, kImage, kUrl };
  Kind kind = Kind::kPlace;
  std::size_t at = 0;     // offset in the record's text
  std::size_t index = 0;  // into places, images or urls
};

struct TextRecord {
  std::vector<Paragraph> paragraphs;
  std::vector<Reference> references;
  std::size_t Size() const;
};

struct Bookmark {
  std::string name;  // in the code page
  Place place;
};

struct Layout {
  std::vector<TextRecord> records;
  std::vector<Place> places;        // where links lead
  std::vector<PalmBitmap> images;   // one record each
  std::vector<std::string> urls;    // outside addresses, shown but not followed
  std::vector<Bookmark> bookmarks;  // in order, names distinct
};

// Lays the document out in `codePage`:
// - paragraphs and headings after a little space, other blocks on lines of
//   their own, white space collapsed as in the PalmDOC text;
// - headings in the format's heading fonts, bold, italic, underline, struck,
//   monospace, superscript and subscript through its fonts and functions;
// - list items indented by their depth after their label, a table row one
//   line with its cells separated by " | ", a rule the format's rule,
//   preformatted text in the fixed-width font with its lines kept;
// - links to anchors in the document lead to the paragraph that holds
//   them, outside addresses are kept as the format keeps them;
// - a note's mark is "[1]", a link to the note, which follows the text
//   under the heading "Notes" (NotesHeading) as a paragraph starting with
//   its mark;
// - a picture that can be read becomes one image record (or several
//   stacked, when it is too tall for one) in its place; one that cannot
//   shows its alt text, or "[picture]";
// - bookmarks: the document's contents, else its listed headings of levels
//   1 to 3.
Layout LayOut(const Document& document, Encoding codePage);

}  // namespace morvanedoc::plucker
