#pragma once
// Files and folders (names chosen not to collide with <windows.h> macros),
// named by 8-bit paths in the system's ANSI code page.
#include <cstddef>
#include <string>
#include <vector>

namespace os {

// True when a file (not a folder) exists at the path.
bool FileExists(const std::string& path);
// True when a folder exists at the path (with or without a trailing backslash).
bool DirExists(const std::string& path);

// Searches for `pattern` with every attribute allowed (folders, hidden and
// system entries included); on success `name` is the name the search reports
// for the first match, in its long form, or in its short form where the
// code page cannot spell the long one (false when it has neither).
bool FindFirstName(const std::string& pattern, std::string& name);

// One character of a file name: its bytes in the ANSI code page, or none
// where the code page lacks it.
struct NameCharacter {
  std::string inCodePage;
  char32_t code = 0;
};
// The file name of `path` as the user knows it, when the code page cannot
// spell it (the program then holds the path in short form, or a copy of the
// file: see os/System.h CommandLine). False when `path` ends in the name the
// user knows.
bool KnownFileName(const std::string& path, std::vector<NameCharacter>& name);

// Names of the entries matching `mask` that are normal, read-only, hidden or
// archive files (folders and system files are left out), in search order.
std::vector<std::string> FindFileNames(const std::string& mask);

bool RemoveFile(const std::string& path);
bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists);
bool CreateDir(const std::string& path);
bool RemoveDir(const std::string& path);

// Appends the file's lines (without line ends) to `lines`; false when the
// file cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Reads the whole file as bytes; false when it cannot be read or is larger
// than `maxBytes`.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Creates or truncates the file and writes `text`; false on any I/O error.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace os
