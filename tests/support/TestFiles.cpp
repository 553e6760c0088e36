#include "TestFiles.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "os/win/Handle.h"
#include "os/win/Text.h"

namespace support {
namespace {

void WriteOrThrow(const os::win::FileHandle& file, const std::string& content,
                  const std::string& name) {
  DWORD written = 0;
  if (!file ||
      !::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written,
                   nullptr) ||
      written != content.size()) {
    throw std::runtime_error("cannot write " + name);
  }
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const os::win::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    content.append(buffer, read);
  return content;
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  WriteOrThrow(os::win::FileHandle(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, 0, nullptr)),
               content, path);
}

void WriteWholeFile(const std::wstring& path, const std::string& content) {
  WriteOrThrow(os::win::FileHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, 0, nullptr)),
               content, "a file with a wide name");
}

bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> ListWideDir(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  const os::win::FindHandle search(::FindFirstFileW((dir + L"\\*").c_str(), &data));
  if (!search) return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search.Get(), &data));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  const os::win::FindHandle search(::FindFirstFileA((dir + "\\*").c_str(), &data));
  if (!search) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search.Get(), &data));
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Wide throughout, so that names the code page cannot spell go too.
void RemoveWideTree(const std::wstring& dir) {
  for (const std::wstring& name : ListWideDir(dir)) {
    const std::wstring path = dir + L"\\" + name;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      RemoveWideTree(path);
    } else {
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(path.c_str());
    }
  }
  ::RemoveDirectoryW(dir.c_str());
}

}  // namespace

void RemoveTree(const std::string& dir) { RemoveWideTree(Widen(dir)); }

std::wstring Widen(const std::string& ansi) { return os::win::Widen(ansi); }

std::string BuildDir() {
  char path[MAX_PATH * 2] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string exe = path;
  return exe.substr(0, exe.rfind('\\'));
}

std::string ProductDir() {
  const char* product = std::getenv("MORVANE_PRODUCT_BIN");
  return product && *product ? std::string(product) : BuildDir();
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + prefix + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  RemoveTree(path_);
  if (!::CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot make " + path_);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

}  // namespace support
