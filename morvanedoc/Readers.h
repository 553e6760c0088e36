#pragma once
// Which reader reads a source, and the database's name. Portable C++.
#include <cstdint>
#include <string>
#include <string_view>

#include "morvanedoc/ControlFile.h"
#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// One kind of source the converter reads.
struct Reader {
  // True for a source of this kind, by its path and its bytes.
  bool (*recognises)(std::string_view path, std::string_view bytes);
  // Reads the bytes, in the ANSI code page `ansiCodePage` where they name
  // no encoding; false, with a one-line reason in `error`.
  bool (*read)(std::string_view bytes, unsigned ansiCodePage, Document& document,
               std::string& error);
  // Its documents carry their own title (a book's, a Word document's, a
  // page's <title>, rich text's \title), which names the database when the
  // job gives none (Morvane leaves books', Word documents' and rich text's
  // titles to the converter).
  bool titled;
};

// The first reader, in order, that recognises the source. What its bytes
// are decides, whatever its name: a Word document (IsWordDocument: a zip
// holding word/document.xml, or a compound file, which is refused), rich
// text ("{\rtf"), an EPUB book (IsEpub, by its bytes or a ".epub" path).
// Then the name: a Word document by a ".docx" path; any other zip, damaged
// or not, is refused rather than read as text; HTML by an HTML path; plain
// text for anything else.
const Reader& ReaderFor(std::string_view path, std::string_view bytes);

// The database's name, in the ANSI code page `ansiCodePage`: the job's
// title; else, for a titled reader's document, its own title (unless it is
// only white space) or else the file name, numbered and shortened as
// Morvane's titles are (titles::NumberedTitle, the numbers drawn from
// `seed`); else the source's file name.
std::string DatabaseName(const DocumentJob& job, const Document& document, bool titled,
                         unsigned ansiCodePage, std::uint32_t seed);

// The file name without its folder and extension ('\' and '/' separate).
std::string NameStem(std::string_view path);

}  // namespace morvanedoc
