#pragma once
// Case-insensitive comparison for the ASCII names the server deals in
// (method names, argument names, command-line switches).

#include <algorithm>
#include <string_view>

namespace word_standin {

constexpr wchar_t asciiLower(wchar_t c) {
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

constexpr bool equalsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  return std::ranges::equal(a, b,
                            [](wchar_t x, wchar_t y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace word_standin
