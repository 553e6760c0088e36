#pragma once
// The converter's control file, made from "template.ixl" beside the program
// by replacing whole lines found by their tags.
#include <string>
#include <vector>

using TemplateLines = std::vector<std::string>;

inline constexpr int kBranchNotFound = -1;

std::string TemplatePath();

// Appends the template's lines; true when at least one line was read.
bool LoadTemplate(TemplateLines& lines);

// Moves `cursor` to the first line at or after it that contains "<NAME>"
// (compared in upper case), and returns "". When there is none, sets the
// cursor to kBranchNotFound and returns the message that reports it, for
// the caller to show; a cursor already there stays and returns "", so that
// a chain of lookups reports only its first miss.
[[nodiscard]] std::string FindBranch(const TemplateLines& lines, int& cursor,
                                     const std::string& name);

// Finds the line like FindBranch and replaces the whole line with
// "<name>value</name>", the value escaped for XML; returns what FindBranch
// returned.
[[nodiscard]] std::string ReplaceBranch(TemplateLines& lines, int& cursor, const std::string& name,
                                        const std::string& value);

// Writes the lines, each ended by CR LF; false on any I/O error.
bool SaveControlFile(const std::string& path, const TemplateLines& lines);

// `&`, `<`, `>`, `"` and `'` as XML entities.
std::string XmlEscape(const std::string& text);
