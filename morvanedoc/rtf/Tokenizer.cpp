#include "morvanedoc/rtf/Tokenizer.h"

#include <algorithm>

#include "morvanedoc/text/Ascii.h"

namespace morvanedoc {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Where a run of text ends.
bool EndsText(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }

}  // namespace

bool RtfTokenizer::Next(RtfToken& token) {
  // Once ended_ is set by the outermost '}', the bytes left stay unread and every later call
  // returns false.
  while (pos_ < input_.size() && !ended_) {
    const char c = input_[pos_];
    switch (c) {
      case '{':
        ++pos_;
        if (OpenGroup()) {
          token.kind = RtfToken::Kind::kGroupStart;
          return true;
        }
        break;
      case '}':
        ++pos_;
        if (CloseGroup()) {
          token.kind = RtfToken::Kind::kGroupEnd;
          return true;
        }
        break;
      case '\\':
        ++pos_;
        if (Control(token)) return true;
        break;
      case '\r':
      case '\n': ++pos_; break;  // line ends in the file are not text
      default:
        if (Text(token)) return true;
        break;
    }
  }
  return false;
}

bool RtfTokenizer::OpenGroup() {
  fallbackLeft_ = 0;
  if (++depth_ > kDeepestGroup) return false;
  fallbackLengths_.push_back(fallbackLengths_.back());
  return true;
}

bool RtfTokenizer::CloseGroup() {
  fallbackLeft_ = 0;
  if (depth_ == 0) return false;
  // Decided before depth_ drops: the '}' of group 401 gives nothing and pops nothing, as OpenGroup
  // pushed nothing for it.
  const bool given = depth_ <= kDeepestGroup;
  if (given) fallbackLengths_.pop_back();
  if (--depth_ == 0) ended_ = true;  // what follows the document is not read
  return given;
}

// After the '\'.
bool RtfTokenizer::Control(RtfToken& token) {
  if (pos_ >= input_.size()) return false;
  const char first = input_[pos_];
  if (!IsLetter(first)) {
    ++pos_;
    if (first == '\'') {
      const std::optional<unsigned char> byte = HexByte();
      if (SkippedAsFallback() || !byte) return false;
      // Copied into byte_ so the token can point at it; the next \'hh overwrites it.
      byte_ = static_cast<char>(*byte);
      token.kind = RtfToken::Kind::kText;
      token.bytes = std::string_view(&byte_, 1);
      return true;
    }
    if (SkippedAsFallback()) return false;
    token.kind = RtfToken::Kind::kSymbol;
    token.symbol = first;
    return true;
  }
  const std::size_t start = pos_;
  while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
  const std::string_view word = input_.substr(start, pos_ - start);
  const std::optional<long> parameter = Parameter();
  if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;  // the delimiter
  std::string_view binary;
  if (word == "bin") {
    // Binary data, as long as the parameter says, never read as text.
    const auto length = static_cast<std::size_t>(std::max(parameter.value_or(0), 0L));
    binary = input_.substr(pos_, length);
    pos_ += binary.size();
  }
  // The \bin data is consumed before this check, so even a skipped \bin leaves no bytes to be read
  // as text.
  if (SkippedAsFallback()) return false;
  if (word == "uc") {
    // Only the current group's entry changes, so the value returns to the parent's at its '}'.
    fallbackLengths_.back() = std::max(parameter.value_or(0), 0L);
    return false;
  }
  if (word == "u" && parameter) {
    token.kind = RtfToken::Kind::kCharacter;
    token.character = static_cast<char32_t>(*parameter < 0 ? *parameter + 65536 : *parameter);
    fallbackLeft_ = fallbackLengths_.back();
    return true;
  }
  token.kind = RtfToken::Kind::kWord;
  token.word = word;
  token.parameter = parameter;
  token.bytes = binary;
  return true;
}

// A run of text bytes, less those that stand in for a \uN's character.
bool RtfTokenizer::Text(RtfToken& token) {
  std::size_t start = pos_;
  while (pos_ < input_.size() && !EndsText(input_[pos_])) ++pos_;
  const auto skipped = std::min(static_cast<std::size_t>(fallbackLeft_), pos_ - start);
  fallbackLeft_ -= static_cast<long>(skipped);
  start += skipped;
  if (start == pos_) return false;
  token.kind = RtfToken::Kind::kText;
  token.bytes = input_.substr(start, pos_ - start);
  return true;
}

// An optional '-' and the digits after it, however many, bounded.
std::optional<long> RtfTokenizer::Parameter() {
  // A '-' counts only before a digit; otherwise it stays in place, the word has no parameter and
  // the '-' reads as text.
  const bool negative =
      pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1]);
  if (negative) ++pos_;
  if (pos_ >= input_.size() || !IsDigit(input_[pos_])) return std::nullopt;
  long value = 0;
  for (; pos_ < input_.size() && IsDigit(input_[pos_]); ++pos_) {
    // Saturates once value reaches kLargestParameter / 10: nine digits are kept exactly, ten or
    // more give 1,000,000,000.
    value = value >= kLargestParameter / 10 ? kLargestParameter : value * 10 + (input_[pos_] - '0');
  }
  return negative ? -value : value;
}

// The two hex digits after \' (fewer when they are not hex digits).
std::optional<unsigned char> RtfTokenizer::HexByte() {
  int value = 0;
  int digits = 0;
  for (; digits < 2 && pos_ < input_.size(); ++digits, ++pos_) {
    const int digit = HexDigitValue(static_cast<unsigned char>(input_[pos_]));
    // A non-hex byte stops the loop before pos_ advances, so it is not consumed.
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  if (digits < 2) return std::nullopt;
  return static_cast<unsigned char>(value);
}

bool RtfTokenizer::SkippedAsFallback() {
  if (fallbackLeft_ == 0) return false;
  --fallbackLeft_;
  return true;
}

}  // namespace morvanedoc
