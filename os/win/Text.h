#pragma once
// Text between the system's UTF-16 and the 8-bit strings the program holds:
// the ANSI code page (CP_ACP) or UTF-8.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace os::win {

inline std::wstring Widen(std::string_view text, UINT codePage = CP_ACP) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = ::MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
  return wide;
}

namespace detail {

inline std::string Narrow(std::wstring_view text, UINT codePage, DWORD flags) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      ::WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(codePage, flags, text.data(), length, narrow.data(), size, nullptr,
                        nullptr);
  return narrow;
}

}  // namespace detail

// The text in `codePage` as the system converts it: a character the code
// page lacks becomes a look-alike where it has one ("A" for A-macron),
// else '?'.
inline std::string Narrow(std::wstring_view text, UINT codePage = CP_ACP) {
  return detail::Narrow(text, codePage, 0);
}

// The text in the ANSI code page with '?' for every character it lacks:
// in a path, a look-alike could name another file.
inline std::string NarrowWithoutLookAlikes(std::wstring_view text) {
  return detail::Narrow(text, CP_ACP, WC_NO_BEST_FIT_CHARS);
}

// The text in the ANSI code page, when the code page spells every
// character of it.
inline std::optional<std::string> NarrowExactly(std::wstring_view text) {
  if (text.empty()) return std::string();
  BOOL lacking = FALSE;
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr,
                                         0, nullptr, &lacking);
  if (size <= 0 || lacking) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, narrow.data(), size,
                        nullptr, nullptr);
  return narrow;
}

}  // namespace os::win
