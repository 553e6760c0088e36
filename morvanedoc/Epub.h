#pragma once
// EPUB books (EPUB 2 and EPUB 3) as a database's text. Portable C++.
#include <string>
#include <string_view>

#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// True for a ".epub" path (ASCII case ignored), or for bytes that begin as
// every EPUB zip does, with its stored "mimetype" entry.
bool IsEpub(std::string_view path, std::string_view bytes);

struct Book {
  DocumentText text;
  std::string title;  // dc:title, UTF-8; empty if the book has none
};

// Reads a book: META-INF/container.xml leads to the package document, whose
// spine gives the pages in reading order (linear="no" ones last), each read
// as HTML (UTF-8 unless it says otherwise) and started after an empty line.
// The table of contents (the EPUB 3 nav, else the NCX; two levels) gives
// the bookmarks, each at the start of its target's text; without one, the
// pages' headings do. False, with a one-line reason, for a zip that is
// damaged or inflates past kMaxInflatedTotal, a missing package document
// or spine file, and a book with encrypted content (DRM).
bool ReadEpub(std::string_view bytes, unsigned ansiCodePage, Book& book, std::string& error);

}  // namespace morvanedoc
