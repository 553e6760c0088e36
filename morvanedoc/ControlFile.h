#pragma once
// The control file: which documents to convert, where to write each and
// under which title. Portable C++.
#include <string>
#include <string_view>
#include <vector>

namespace morvanedoc {

struct DocumentJob {
  std::string sourcePath;       // Source/Sources/Path (the first), UTF-8
  std::string title;            // Destination/Title, UTF-8; may be empty
  std::string destinationPath;  // Destination/Files/Path (the first), UTF-8
};

// Reads a control file: one document element (a root named "...Document")
// or a document list (a root named "...DocumentList" holding document
// elements). Element names are matched ignoring case; elements not named
// here are ignored; values are trimmed of surrounding white space.
//
// The text is read in the encoding a byte order mark or the XML
// declaration names (UTF-8, Windows-1251, Windows-1252 and their aliases).
// Without a declared encoding, or when bytes declared UTF-8 are not, it is
// read in the ANSI code page `ansiCodePage`: the encoding Morvane writes
// paths in.
//
// A malformed file, an unknown encoding, no document or a document without
// a source or destination path: false, with a one-line reason in `error`.
bool ReadControlFile(std::string_view bytes, unsigned ansiCodePage,
                     std::vector<DocumentJob>& documents, std::string& error);

}  // namespace morvanedoc
