#pragma once
// One document turned into one PalmDOC database's text and name. Portable C++.
#include <cstdint>
#include <string>
#include <string_view>

#include "morvanedoc/ControlFile.h"
#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// Reads the source's bytes: an EPUB book (IsEpub), HTML for an HTML path,
// rich text for a ".rtf" path, a Word document for a ".docx" path, plain
// text otherwise, into text in the ANSI code page `ansiCodePage`, and the
// database's name in it: the job's title; else, for a book or a Word
// document, its own title or else the file name, numbered and shortened as
// Morvane's titles are (NumberedTitle, the numbers drawn from `seed`); else
// the source's file name. False, with a one-line reason, for a book or Word
// document that cannot be read.
bool ReadDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                  std::uint32_t seed, DocumentText& text, std::string& name, std::string& error);

// `title` with `number` (below 9999) appended; when that is longer than 25
// bytes, its first 21 bytes less the up to 5 digits it ends in, "...", the
// digits and `tail` (below 1000) in parentheses: Morvane's rule for titles.
std::string NumberedTitle(std::string title, unsigned number, unsigned tail);

// The file name without its folder and extension ('\' and '/' separate).
std::string NameStem(std::string_view path);

}  // namespace morvanedoc
