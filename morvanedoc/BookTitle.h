#pragma once
// The title of an EPUB book, for whoever names the book before it is read:
// Morvane's control file. Portable C++.
#include <string>
#include <string_view>

namespace morvanedoc {

// The dc:title of the book's package document, in the single-byte ANSI code
// page `ansiCodePage`; false for a book without one, or one whose zip,
// container or package document cannot be read.
bool ReadBookTitle(std::string_view book, unsigned ansiCodePage, std::string& title);

}  // namespace morvanedoc
