#include "os/win/AnsiPaths.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "os/win/Handle.h"
#include "os/win/Text.h"

namespace os::win {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\", "C:", "\\server\share\", "\" or nothing: what no name is taken from.
std::size_t RootLength(const std::wstring& path) {
  std::size_t length = 0;
  if (path.size() >= 2 && path[1] == L':') {
    length = 2;
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    const std::size_t server = path.find_first_of(L"\\/", 2);
    const std::size_t share =
        server == std::wstring::npos ? std::wstring::npos : path.find_first_of(L"\\/", server + 1);
    length = share == std::wstring::npos ? path.size() : share;
  }
  if (length < path.size() && IsSeparator(path[length])) ++length;
  return length;
}

std::optional<std::string> ShortNameInCodePage(const std::wstring& entryPath) {
  WIN32_FIND_DATAW entry{};
  const FindHandle search(::FindFirstFileW(entryPath.c_str(), &entry));
  if (!search) return std::nullopt;
  const std::wstring shortName = ShortName(entry);
  if (shortName.empty()) return std::nullopt;
  return PathInCodePage(shortName);
}

struct Remembered {
  std::string held;
  std::wstring known;
};

// The program's threads may show messages; a slim lock, as the 32-bit
// build has no std::mutex.
SRWLOCK memoryLock = SRWLOCK_INIT;

class MemoryGuard {
 public:
  MemoryGuard() { ::AcquireSRWLockExclusive(&memoryLock); }
  ~MemoryGuard() { ::ReleaseSRWLockExclusive(&memoryLock); }
  MemoryGuard(const MemoryGuard&) = delete;
  MemoryGuard& operator=(const MemoryGuard&) = delete;
};

std::vector<Remembered>& Memory() {
  static std::vector<Remembered> memory;
  return memory;
}

}  // namespace

std::optional<std::string> PathInCodePage(std::wstring_view path) {
  std::optional<std::string> narrow = NarrowExactly(path);
  if (!narrow) return std::nullopt;
  for (std::size_t i = 0; i < narrow->size(); ++i) {
    if (!::IsDBCSLeadByte(static_cast<BYTE>((*narrow)[i])) || i + 1 >= narrow->size()) continue;
    const char trail = (*narrow)[++i];
    if (trail == '\\' || trail == '/') return std::nullopt;
  }
  return narrow;
}

std::optional<std::string> AnsiPath(const std::wstring& path) {
  if (auto exact = PathInCodePage(path)) return exact;
  std::size_t start = RootLength(path);
  std::optional<std::string> held = PathInCodePage(path.substr(0, start));
  if (!held) return std::nullopt;
  while (start < path.size()) {
    std::size_t end = path.find_first_of(L"\\/", start);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring name = path.substr(start, end - start);
    std::optional<std::string> part = PathInCodePage(name);
    if (!part) part = ShortNameInCodePage(path.substr(0, end));
    if (!part) return std::nullopt;
    *held += *part;
    if (end < path.size()) *held += '\\';
    start = end + 1;
  }
  return held;
}

std::string HeldPath(const std::wstring& path) {
  std::string held = AnsiPath(path).value_or(NarrowWithoutLookAlikes(path));
  if (Widen(held) != path) RememberKnownPath(held, path);
  return held;
}

void RememberKnownPath(const std::string& held, const std::wstring& known) {
  const MemoryGuard guard;
  auto& memory = Memory();
  const auto same = [&](const Remembered& r) { return r.held == held; };
  memory.erase(std::remove_if(memory.begin(), memory.end(), same), memory.end());
  memory.push_back({held, known});
  // Longest first, so that a path is shown whole before a folder of it.
  std::stable_sort(memory.begin(), memory.end(), [](const Remembered& a, const Remembered& b) {
    return a.held.size() > b.held.size();
  });
}

void ForgetKnownPath(const std::string& held) {
  const MemoryGuard guard;
  auto& memory = Memory();
  memory.erase(std::remove_if(memory.begin(), memory.end(),
                              [&](const Remembered& r) { return r.held == held; }),
               memory.end());
}

std::optional<std::wstring> KnownPath(const std::string& held) {
  const MemoryGuard guard;
  for (const Remembered& r : Memory()) {
    if (r.held == held) return r.known;
  }
  return std::nullopt;
}

std::wstring AsKnown(const std::string& text) {
  const MemoryGuard guard;
  std::wstring shown;
  for (std::size_t i = 0; i < text.size();) {
    const auto match = std::find_if(Memory().begin(), Memory().end(), [&](const Remembered& r) {
      return !r.held.empty() && text.compare(i, r.held.size(), r.held) == 0;
    });
    if (match != Memory().end()) {
      shown += match->known;
      i += match->held.size();
      continue;
    }
    // One character of the code page: up to a DBCS trail byte.
    const std::size_t next =
        ::IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? i + 2 : i + 1;
    shown += Widen(std::string_view(text).substr(i, next - i));
    i = next;
  }
  return shown;
}

}  // namespace os::win
