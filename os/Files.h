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
// for the first match, in its long form.
bool FindFirstName(const std::string& pattern, std::string& name);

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
