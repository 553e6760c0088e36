/*
 * Hands the program its environment, folders and arguments as 8-bit strings converted from the
 * system's UTF-16. A value the ANSI code page spells exactly passes as it is. Otherwise a path
 * becomes its short form, or, for a file argument whose short form is missing or changes its type,
 * a copy under a spelled name; win::RememberKnownPath pairs it with the user's form. CommandLine
 * owns those copies and deletes and forgets them when destroyed.
 */
#include "os/System.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "os/win/AnsiPaths.h"
#include "os/win/Args.h"
#include "os/win/Environment.h"
#include "os/win/Handle.h"
#include "os/win/Text.h"

namespace os {

namespace {

// Holds what a path-returning call reports, growing the buffer as needed.
template <typename Call>
std::wstring WidePathFrom(Call call) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A length at or above the buffer size means the path did not fit. The buffer then grows to
    // double its size or to length + 1, whichever is larger: a 300-character path fails at 260 and
    // fits in 520.
    const DWORD length = call(path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(std::max<std::size_t>(path.size() * 2, length + 1));
  }
}

}  // namespace

std::string GetEnv(const std::string& name) {
  const std::wstring value = win::WideEnvironment(win::Widen(name)).value_or(std::wstring());
  // When the code page cannot spell the whole value, the value is split at ';'. Each entry that
  // has an ANSI path is kept, and an entry without one is dropped.
  if (auto exact = win::PathInCodePage(value)) return *exact;
  std::string held;
  for (std::size_t start = 0; start <= value.size();) {
    std::size_t end = value.find(L';', start);
    if (end == std::wstring::npos) end = value.size();
    const std::wstring entry = value.substr(start, end - start);
    if (auto path = win::AnsiPath(entry)) {
      if (!held.empty()) held += ';';
      held += *path;
      win::RememberKnownPath(*path, entry);
    }
    start = end + 1;
  }
  return held;
}

std::string CurrentDir() {
  return win::HeldPath(WidePathFrom(
      [](wchar_t* buffer, DWORD size) { return ::GetCurrentDirectoryW(size, buffer); }));
}

bool SetCurrentDir(const std::string& dir) { return ::SetCurrentDirectoryA(dir.c_str()) != FALSE; }

std::string ModulePath() {
  return win::HeldPath(WidePathFrom(
      [](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(nullptr, buffer, size); }));
}

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

std::wstring Extension(const std::wstring& path) {
  // A dot before the last separator belongs to a folder, so "C:\a.b\file" has no extension. The
  // result keeps the dot, as in ".txt".
  const std::size_t dot = path.rfind(L'.');
  const std::size_t slash = path.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return path.substr(dot);
}

std::wstring AsciiUpper(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return text;
}

// The short name keeps the document's type: the same extension, or ".HTM"
// for ".html". Another cut one (".DOC" for ".docx", ".EPU" for ".epub")
// would send the document down another route, or to no reader at all.
bool KeepsType(const std::wstring& known, const std::string& held) {
  const std::wstring knownType = AsciiUpper(Extension(known));
  const std::wstring heldType = AsciiUpper(Extension(win::Widen(held)));
  return heldType == knownType || (knownType == L".HTML" && heldType == L".HTM");
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A copy of the file in `folder` named "morvane-<process>[-<n>]" with the
// file's extension (where the code page spells it); nothing when no copy
// could be made.
std::optional<std::string> CopyUnderOwnName(const std::wstring& file, const std::string& folder) {
  const std::string extension = win::NarrowExactly(Extension(file)).value_or("");
  const std::string stem = folder + "morvane-" + std::to_string(::GetCurrentProcessId());
  // Names run from "morvane-<pid>" to "morvane-<pid>-100". Only an existing name moves on to the
  // next; any other copy failure gives up at once.
  for (int n = 1; n <= 100; ++n) {
    const std::string copy = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    if (!::CopyFileW(file.c_str(), win::Widen(copy).c_str(), TRUE)) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return std::nullopt;
    }
    // A read-only document must not make a copy that cannot be removed.
    ::SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    return copy;
  }
  return std::nullopt;
}

}  // namespace

CommandLine::CommandLine(const std::string& copyFolder) {
  for (const std::wstring& argument : win::WideArguments()) {
    if (auto exact = win::PathInCodePage(argument)) {
      args_.push_back(*exact);
      continue;
    }
    const std::optional<std::string> shortForm = win::AnsiPath(argument);
    std::optional<std::string> copy;
    if (!(shortForm && KeepsType(argument, *shortForm)) && IsFile(argument))
      copy = CopyUnderOwnName(argument, copyFolder);
    if (copy) {
      copies_.push_back(*copy);
      win::RememberKnownPath(*copy, argument);
      args_.push_back(*copy);
    } else {
      args_.push_back(win::HeldPath(argument));
    }
  }
}

CommandLine::~CommandLine() {
  for (const std::string& copy : copies_) {
    ::DeleteFileA(copy.c_str());
    win::ForgetKnownPath(copy);
  }
}

void SleepMs(unsigned milliseconds) { ::Sleep(milliseconds); }

void SeedRandomFromClock() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // The clock's tick count is cut to the generator's 32-bit seed. Before this call the generator
  // uses its default seed and gives the same sequence on every run.
  Generator().seed(static_cast<std::mt19937::result_type>(ticks));
}

int Random(int bound) {
  if (bound <= 1) return 0;
  // bound - 1 is the largest result, so Random(6) gives 0 to 5, and a bound of 1 or less always
  // gives 0.
  return std::uniform_int_distribution<int>(0, bound - 1)(Generator());
}

std::string UpperCase(const std::string& text) {
  std::string upper = text;
  // The system uppercases the text in place, covering more than the ASCII letters.
  if (!upper.empty()) ::CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}

}  // namespace os
