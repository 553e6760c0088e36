#pragma once
// Text encodings: the ones documents and control files arrive in, and the
// ANSI code page a database's text is written in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvanedoc {

// Mac Roman and the DOS code pages 437 and 850 are for rich text that names
// them; no label or ANSI code page gives them.
enum class Encoding {
  kWindows1252,
  kWindows1251,
  kUtf8,
  kUtf16Le,
  kUtf16Be,
  kMacRoman,
  kCodePage437,
  kCodePage850,
};

// The single-byte encoding of an ANSI code page: Windows-1251 for 1251,
// Windows-1252 for every other (the Western code page is the closest
// stand-in for the ones this program has no table for).
Encoding AnsiEncoding(unsigned codePage);

// The encoding an XML declaration or an HTML charset names ("UTF-8",
// "windows-1251", "ISO-8859-1", ...), case and surrounding blanks ignored.
// ASCII and Latin-1 labels give Windows-1252, as browsers read them.
std::optional<Encoding> EncodingByLabel(std::string_view label);

// A byte order mark at the start of `bytes`: its encoding and length.
std::optional<std::pair<Encoding, std::size_t>> DetectBom(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// For each byte that starts no valid UTF-8 sequence, at least this many
// valid multi-byte sequences make text UTF-8. Text in a Western or Cyrillic
// code page makes a valid sequence only by chance, where a capital stands
// before a symbol (or one of the few letters among bytes 0x80-0xBF), while
// nearly every other byte of its upper half is a stray one; UTF-8 that a few
// stray bytes damaged keeps hundreds of sequences for each.
inline constexpr std::size_t kUtf8SequencesPerStrayByte = 8;

// UTF-8 holding at least one multi-byte sequence, and at least
// kUtf8SequencesPerStrayByte of them for each stray byte (a byte that starts
// no valid sequence): pure ASCII reads the same either way.
bool LooksLikeUtf8(std::string_view bytes);

// Decodes `bytes` to code points. In UTF-8, a byte that starts no valid
// sequence is read as a character of `fallback` (a single-byte encoding),
// or as U+FFFD without one; in UTF-16, a lone surrogate or an odd last byte
// becomes U+FFFD.
std::u32string Decode(std::string_view bytes, Encoding encoding,
                      std::optional<Encoding> fallback = Encoding::kWindows1252);

// Text that names no encoding of its own: UTF-8 where it looks like it
// (LooksLikeUtf8), each stray byte there U+FFFD, as the byte is no
// character; otherwise in `ansi`.
std::u32string DecodeUndeclared(std::string_view bytes, Encoding ansi);

void AppendUtf8(char32_t c, std::string& out);
std::string ToUtf8(std::u32string_view text);

// A capital letter: A-Z, a Latin letter whose base letter is one ("E" of
// E-acute, "L" of L-with-stroke), Latin-1's other capitals (AE, Thorn), or a
// Cyrillic capital.
bool IsCapital(char32_t c);

// The character last written to a string and where its form stands there,
// for the character after it.
struct WrittenCharacter {
  char32_t c = 0;  // 0: none, or something that is no character came between
  std::size_t start = 0;
  std::size_t end = 0;
};

// Writes characters in a single-byte code page. A character the code page
// lacks takes a close form where one exists: punctuation its ASCII form ("-"
// for an en dash, "..." for an ellipsis), a letter its base letter ("e" for
// e-acute, "L" for L-with-stroke: the accented letter only where the code
// page lacks it), a Cyrillic letter its Latin transliteration ("Zh");
// otherwise it becomes "?". A capital's form of several letters is in title
// case ("Shch", "Ya"), or all capitals where the character right before or
// after it, with nothing between, is a capital too: "SHCHUKA" and
// "INFORMATSIYA" for words in capitals, "Shchuka" and "Ya" otherwise.
class CodePageWriter {
 public:
  explicit CodePageWriter(Encoding codePage);  // Windows-1251 or Windows-1252

  // A character on its own, with no character beside it.
  void Append(char32_t c, std::string& out) const {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      AppendHigh(c, out);
    }
  }
  // The character after `last` in a text, whose form `out` still holds
  // where it was written (bytes written since, such as a style's codes, are
  // no characters of the text). A capital after a capital raises both forms
  // to capitals. `last` becomes `c`.
  void Append(char32_t c, std::string& out, WrittenCharacter& last) const;
  // The whole text, each character written after the one before it.
  std::string Encode(std::u32string_view text) const;

 private:
  bool AppendByte(char32_t c, std::string& out) const;
  void AppendHigh(char32_t c, std::string& out) const;
  void AppendLatinOrMark(char32_t c, std::string& out) const;
  std::vector<std::pair<char32_t, unsigned char>> high_;  // sorted by code point
};

}  // namespace morvanedoc
