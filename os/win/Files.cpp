/*
 * Carries out the os file functions with Win32 calls: attribute checks, searches, copying,
 * deleting, directories, and whole-file reads and writes. Most take paths in the ANSI code page,
 * while FindFirstName and KnownFileName go through UTF-16 and the win text helpers. Both readers
 * open through OpenForReading and fill their buffer through ReadToEnd.
 */
#include "os/Files.h"

#include <windows.h>

#include <optional>

#include "os/TextLines.h"
#include "os/win/AnsiPaths.h"
#include "os/win/Handle.h"
#include "os/win/Text.h"

namespace os {

// A failed query, as for a missing path, gives INVALID_FILE_ATTRIBUTES and so false, here and in
// DirExists.
bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Only the first match is reported, and `name` is left as it was whenever false comes back.
bool FindFirstName(const std::string& pattern, std::string& name) {
  WIN32_FIND_DATAW data{};
  win::FindHandle search(::FindFirstFileW(win::Widen(pattern).c_str(), &data));
  if (!search) return false;
  // The long name in the code page's '?'s, or look-alikes, would name
  // another file or none.
  std::optional<std::string> found = win::PathInCodePage(data.cFileName);
  const std::wstring shortName = win::ShortName(data);
  if (!found && !shortName.empty()) found = win::PathInCodePage(shortName);
  if (!found) return false;
  name = *found;
  return true;
}

namespace {

// The first call gives the size with the terminator, the second the length without it: with a
// 7-unit buffer and 6 units copied, 6 are kept. A length not below the size, as when the name grew
// between calls, leaves an empty result, as does a failed first call.
std::wstring LongPath(const std::wstring& path) {
  const DWORD size = ::GetLongPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = ::GetLongPathNameW(path.c_str(), full.data(), size);
  full.resize(length < size ? length : 0);
  return full;
}

// Splits a name into code points: a high surrogate followed by a low one, say 0xD83D 0xDE00, gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, while a lone surrogate stands as one unit. inCodePage
// is empty when NarrowExactly gives nothing.
std::vector<NameCharacter> Characters(const std::wstring& name) {
  std::vector<NameCharacter> characters;
  for (std::size_t i = 0; i < name.size();) {
    const bool pair =
        IS_HIGH_SURROGATE(name[i]) && i + 1 < name.size() && IS_LOW_SURROGATE(name[i + 1]);
    const std::wstring one = name.substr(i, pair ? 2 : 1);
    NameCharacter c;
    c.code = pair ? 0x10000 + ((static_cast<char32_t>(one[0]) - 0xD800) << 10) +
                        (static_cast<char32_t>(one[1]) - 0xDC00)
                  : static_cast<char32_t>(one[0]);
    c.inCodePage = win::NarrowExactly(one).value_or("");
    characters.push_back(c);
    i += one.size();
  }
  return characters;
}

}  // namespace

bool KnownFileName(const std::string& path, std::vector<NameCharacter>& name) {
  const std::wstring known = win::KnownPath(path).value_or(LongPath(win::Widen(path)));
  // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
  // name; "C:\dir\a.txt" gives "a.txt".
  const std::wstring last = known.substr(known.find_last_of(L"\\/:") + 1);
  // True only for a last component that PathInCodePage cannot give back.
  if (last.empty() || win::PathInCodePage(last)) return false;
  name = Characters(last);
  return true;
}

// Directories and system files are left out; no match, or a failed search, gives an empty list.
std::vector<std::string> FindFileNames(const std::string& mask) {
  constexpr DWORD kExcluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM;
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  win::FindHandle search(::FindFirstFileA(mask.c_str(), &data));
  if (!search) return names;
  do {
    if ((data.dwFileAttributes & kExcluded) == 0) names.emplace_back(data.cFileName);
  } while (::FindNextFileA(search.Get(), &data));
  return names;
}

bool RemoveFile(const std::string& path) { return ::DeleteFileA(path.c_str()) != FALSE; }

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  return ::CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != FALSE;
}

bool CreateDir(const std::string& path) {
  return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

bool RemoveDir(const std::string& path) { return ::RemoveDirectoryA(path.c_str()) != FALSE; }

namespace {

win::FileHandle OpenForReading(const std::string& path) {
  return win::FileHandle(::CreateFileA(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool ReadToEnd(const win::FileHandle& file, std::string& content) {
  char buffer[64 * 1024];
  DWORD read = 0;
  while (::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  const win::FileHandle file = OpenForReading(path);
  return file && ReadToEnd(file, content);
}

}  // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::string content;
  if (!ReadWholeFile(path, content)) return false;
  for (std::string& line : SplitTextLines(std::move(content))) lines.push_back(std::move(line));
  return true;
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  const win::FileHandle file = OpenForReading(path);
  LARGE_INTEGER size{};
  if (!file || !::GetFileSizeEx(file.Get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return false;
  }
  bytes.clear();
  // Checked again after reading, as the file may have grown since its size was taken.
  return ReadToEnd(file, bytes) && bytes.size() <= maxBytes;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  win::FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size();
  return file.Close() && ok;
}

}  // namespace os
