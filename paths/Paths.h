#pragma once
// Cutting and building Windows paths. Names are cut at any of '\', '/' and
// ':'; folders built here end in '\'.
#include <string>

std::string ProgramDir();
std::string ProgramExePath();  // always names "Morvane.exe" in ProgramDir
std::string TempDir();

std::string NamePart(const std::string& path);
std::string StripExtension(const std::string& path);
std::string DirPart(const std::string& path);
std::string WithoutTrailingBackslash(const std::string& path);

// Every component replaced by its long name; the input unchanged when any
// component cannot be found.
std::string ExpandLongPath(const std::string& path);

// `program` in double quotes, so that a path with spaces can never start a
// shorter program name; a path that is quoted already stays as it is.
std::string QuoteProgram(const std::string& program);
