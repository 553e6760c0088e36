#pragma once
// The ASCII character classes the readers share. Portable C++.

namespace morvanedoc {

// White space as HTML reads it: space, tab, line feed, carriage return, form feed.
constexpr bool IsHtmlSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// White space as XML reads it: space, tab, carriage return, line feed.
constexpr bool IsXmlSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An ASCII capital in lower case; any other character as it is.
constexpr char32_t AsciiLower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace morvanedoc
