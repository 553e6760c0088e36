#include "os/Files.h"

#include <windows.h>

#include "os/TextLines.h"
#include "os/win/Handle.h"

namespace os {

bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FindFirstName(const std::string& pattern, std::string& name) {
  WIN32_FIND_DATAA data{};
  win::FindHandle search(::FindFirstFileA(pattern.c_str(), &data));
  if (!search) return false;
  name = data.cFileName;
  return true;
}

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
