#pragma once
// One document turned into one PalmDOC database. Portable C++.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/ControlFile.h"

namespace morvanedoc {

// Converts the source's bytes (HTML for a ".htm" or ".html" path, rich
// text for a ".rtf" path, plain text otherwise) into a database named by the job's title, or by the
// source's file name when the title is empty, all in the ANSI code page
// `ansiCodePage`. False, with a one-line reason, for a document too long
// for one database.
bool ConvertDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                     std::uint32_t palmTime, std::vector<std::uint8_t>& database,
                     std::string& error);

// The file name without its folder and extension ('\' and '/' separate).
std::string NameStem(std::string_view path);

}  // namespace morvanedoc
