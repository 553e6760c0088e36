#pragma once
// The tokens of a rich-text document: groups, control words and symbols,
// text bytes and Unicode characters. What they mean is the reader's.
// Portable C++.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace morvanedoc {

struct RtfToken {
  enum class Kind {
    kGroupStart,  // '{'
    kGroupEnd,    // '}'
    kWord,        // a control word, `word` and its `parameter`
    kSymbol,      // a control symbol: `symbol`, the character after the '\'
    kText,        // `bytes` of text in the document's code page
    kCharacter,   // \uN: `character`, N as a UTF-16 unit (a negative N counts from 65536)
  };
  Kind kind = Kind::kText;
  std::string_view word;
  std::optional<long> parameter;
  char symbol = 0;
  std::string_view bytes;  // text, or \bin's data; valid until the next token
  char32_t character = 0;
};

// Reads tokens forgivingly, whatever the bytes:
// - line ends in the file are not text, nor is the space that ends a
//   control word; \'hh gives its byte as text (nothing when hh are not two
//   hex digits);
// - \binN gives the N bytes after it as the `bytes` of its word, never
//   as text;
// - \ucN (consumed here) says how many tokens after each \uN (text bytes
//   one at a time, \'hh, control words and symbols) stand in for its
//   character: they are skipped, up to the next '{' or '}'; it lasts to the
//   end of its group;
// - parameters are bounded, each within a 32-bit long;
// - groups nest up to kDeepestGroup: deeper ones give no tokens, their
//   content read as part of the deepest;
// - the reading ends when the group the document starts with closes; a '}'
//   outside every group is nothing.
class RtfTokenizer {
 public:
  // `rtf` must outlive the tokenizer.
  explicit RtfTokenizer(std::string_view rtf) : input_(rtf) {}

  // The next token; false at the end.
  bool Next(RtfToken& token);

  static constexpr std::size_t kDeepestGroup = 400;
  static constexpr long kLargestParameter = 1'000'000'000;

 private:
  bool OpenGroup();
  bool CloseGroup();
  bool Control(RtfToken& token);
  bool Text(RtfToken& token);
  std::optional<long> Parameter();
  std::optional<unsigned char> HexByte();
  bool SkippedAsFallback();

  std::string_view input_;
  std::size_t pos_ = 0;
  std::size_t depth_ = 0;  // groups open, those past kDeepestGroup too
  bool ended_ = false;
  std::vector<long> fallbackLengths_{1};  // \ucN of each group given, the outside first
  long fallbackLeft_ = 0;
  char byte_ = 0;  // the byte of the last \'hh
};

}  // namespace morvanedoc
