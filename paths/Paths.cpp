/*
 * Cuts and builds path strings by their text alone. The exceptions are ProgramDir and TempDir,
 * which ask the system, and ExpandLongPath, which looks up each component with os::FindFirstName.
 * ExpandLongPath walks the path one backslash at a time, extending an accumulator of expanded
 * prefixes.
 */
#include "paths/Paths.h"

#include "os/Files.h"
#include "os/System.h"

namespace {

constexpr const char* kSeparators = "\\/:";
constexpr std::size_t kMaxNameLength = 1000;

bool EndsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

std::string WithTrailingBackslash(std::string dir) {
  if (!EndsWith(dir, '\\')) dir += '\\';
  return dir;
}

// "C:" for a drive path, "\\server\share" for a UNC path, otherwise empty.
std::string DrivePart(const std::string& path) {
  // "C:x" gives "C:", and "\\server\share\dir" gives "\\server\share". "\\server" alone gives
  // nothing.
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  if (path.rfind("\\\\", 0) == 0) {
    std::size_t serverEnd = path.find('\\', 2);
    if (serverEnd == std::string::npos) return {};
    std::size_t shareEnd = path.find('\\', serverEnd + 1);
    return path.substr(0, shareEnd);
  }
  return {};
}

// Expands one prefix that may end in '\'; false when it cannot be found.
bool ExpandPrefix(const std::string& prefix, std::string& expanded) {
  const bool trailing = EndsWith(prefix, '\\');
  const std::string bare = trailing ? prefix.substr(0, prefix.size() - 1) : prefix;
  // A bare drive or share, such as "C:" or "\\server\share", cannot be searched for and is kept as
  // given.
  if (bare.size() <= DrivePart(bare).size()) {
    expanded = prefix;
    return true;
  }
  std::string found;
  if (!os::FindFirstName(bare, found)) return false;
  // The found name replaces only the last component. For "C:\PROGRA~1" the folder is "C:\", and
  // the search's long name is appended to it.
  const std::size_t cut = bare.find_last_of("\\:");
  const std::string folder = cut == std::string::npos ? std::string() : bare.substr(0, cut + 1);
  expanded = folder + found + (trailing ? "\\" : "");
  return true;
}

}  // namespace

std::string ProgramDir() {
  const std::string exe = os::ModulePath();
  if (exe.empty()) return {};
  // Step back to the last '\', but never past the first character.
  std::size_t pos = exe.size() - 1;
  while (pos > 0 && exe[pos] != '\\') --pos;
  return exe.substr(0, pos + 1);
}

std::string ProgramExePath() { return ProgramDir() + "Morvane.exe"; }

std::string TempDir() {
  std::string dir = os::GetEnv("TEMP");
  if (dir.empty()) dir = os::GetEnv("TMP");
  if (dir.empty()) dir = os::CurrentDir();
  return WithTrailingBackslash(dir);
}

std::string NamePart(const std::string& path) {
  const std::size_t cut = path.find_last_of(kSeparators);
  const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
  return path.substr(start, kMaxNameLength);
}

std::string StripExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  // The last dot anywhere is cut, even one in a folder name: "C:\a.b\file" gives "C:\a".
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string DirPart(const std::string& path) {
  const std::size_t cut = path.find_last_of(kSeparators);
  if (cut == std::string::npos) return {};
  // cut + 1 keeps the separator, so "C:x" gives "C:" with a '\' added, which is "C:\".
  return WithTrailingBackslash(path.substr(0, cut + 1));
}

std::string WithoutTrailingBackslash(const std::string& path) {
  return EndsWith(path, '\\') ? path.substr(0, path.size() - 1) : path;
}

std::string ExpandLongPath(const std::string& path) {
  // No file name holds a wildcard: searching for one could only find some
  // other file. (A name outside the ANSI code page arrives with '?'s.)
  if (path.find_first_of("?*") != std::string::npos) return path;
  std::string acc;
  std::string rest = path;
  for (std::size_t slash; (slash = rest.find('\\')) != std::string::npos;) {
    if (!ExpandPrefix(acc + rest.substr(0, slash + 1), acc)) return path;
    rest.erase(0, slash + 1);
  }
  // For a path that ends in '\', nothing is left after the loop, and the expanded folders return
  // with their trailing backslash.
  if (rest.empty()) return acc;
  std::string result;
  return ExpandPrefix(acc + rest, result) ? result : path;
}

std::string QuoteProgram(const std::string& program) {
  const bool quoted = program.size() >= 2 && program.front() == '"' && program.back() == '"';
  return quoted ? program : "\"" + program + "\"";
}
