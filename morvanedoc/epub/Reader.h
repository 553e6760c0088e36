#pragma once
// EPUB books (EPUB 2 and EPUB 3) as a database's text. Portable C++.
#include <string>
#include <string_view>

#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// True for a ".epub" path (ASCII case ignored), or for bytes that begin as
// every EPUB zip does, with its stored "mimetype" entry, or for a zip
// holding META-INF/container.xml.
bool IsEpub(std::string_view path, std::string_view bytes);

// Reads a book: META-INF/container.xml leads to the package document, whose
// spine gives the pages in reading order (linear="no" ones last, each file
// once, at its first place), each read
// as HTML (UTF-8 unless it says otherwise) into a chapter whose id is the
// page's path in the book, its anchors named "<path>#<id>", its pictures
// with the bytes of the book's own entries they name. The table of
// contents (the EPUB 3 nav, else the NCX; two levels) gives the document's
// contents, each entry leading to its target, or to its page's start where
// the page has no such id. The title is dc:title. False, with a one-line
// reason, for a zip that is damaged or inflates past kMaxInflatedTotal, a
// missing package document or spine file, and a book with encrypted
// content (DRM).
bool ReadEpub(std::string_view bytes, Document& book, std::string& error);

}  // namespace morvanedoc
