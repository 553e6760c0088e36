#pragma once
// Conversions from the UTF-16 strings COM hands us.

#include <windows.h>

#include <string>
#include <string_view>

namespace word_standin {

inline std::string Narrowed(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), size, nullptr, nullptr);
  return result;
}

// Document text is ANSI, like the files the stand-in writes.
inline std::string ToAnsi(std::wstring_view text) { return Narrowed(text, CP_ACP); }

inline std::string ToUtf8(std::wstring_view text) { return Narrowed(text, CP_UTF8); }

}  // namespace word_standin
