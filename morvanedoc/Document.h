#pragma once
// One document turned into one PalmDOC database's text and name. Portable C++.
#include <string>
#include <string_view>

#include "morvanedoc/ControlFile.h"
#include "morvanedoc/TextBuilder.h"

namespace morvanedoc {

// Reads the source's bytes: HTML for a ".htm" or ".html" path, rich text
// for a ".rtf" path, a Word document for a ".docx" path, plain text
// otherwise, into text in the ANSI code page `ansiCodePage`, and the
// database's name in it: the job's title, else the Word document's own
// title, else the source's file name. False, with a one-line reason, for a
// Word document that cannot be read.
bool ReadDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                  DocumentText& text, std::string& name, std::string& error);

// The file name without its folder and extension ('\' and '/' separate).
std::string NameStem(std::string_view path);

}  // namespace morvanedoc
