#include "morvanedoc/text/CodePage.h"

#include <algorithm>
#include <array>

#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/AsciiForms.h"
#include "unicode/BaseForms.h"

namespace morvanedoc {
namespace {

// Bytes 0x80-0xFF of each code page. A byte the code page leaves undefined
// reads as the C1 control of the same number, as Windows reads it, so that
// every byte survives a decode and an encode.
constexpr std::array<char16_t, 128> kWindows1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char16_t, 128> kWindows1251 = [] {
  constexpr std::array<char16_t, 64> kLow{
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
      0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
      0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
      0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
      0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
  };
  std::array<char16_t, 128> table{};
  for (std::size_t i = 0; i < 64; ++i) table[i] = kLow[i];
  for (std::size_t i = 64; i < 128; ++i)
    table[i] = static_cast<char16_t>(0x0410 + (i - 64));  // А-я
  return table;
}();

#include "CodePageTables.inc"

const std::array<char16_t, 128>& HighHalf(Encoding singleByte) {
  switch (singleByte) {
    case Encoding::kWindows1251: return kWindows1251;
    case Encoding::kMacRoman: return kMacRoman;
    case Encoding::kCodePage437: return kCodePage437;
    case Encoding::kCodePage850: return kCodePage850;
    default: return kWindows1252;
  }
}

char32_t SingleByte(unsigned char b, Encoding singleByte) {
  return b < 0x80 ? char32_t{b} : char32_t{HighHalf(singleByte)[b - 0x80]};
}

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text)
    lower.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  return lower;
}

// Length of the valid UTF-8 sequence at `at` (its code point in `c`), or 0.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t at, char32_t& c) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length;
  char32_t lowest;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, c = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, c = lead & 0x07u;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3Fu);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// A-Z for a-z from `from` up to `to` of `out`: a capital's form in capitals.
void RaiseToCapitals(std::string& out, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < out.size(); ++i) out[i] = AsciiUpper(out[i]);
}

std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u32string text;
  text.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t at) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[at]),
               b = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text.push_back(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(c >= 0xD800 && c <= 0xDFFF ? char32_t{0xFFFD} : c);
  }
  if (i < bytes.size()) text.push_back(0xFFFD);
  return text;
}

}  // namespace

Encoding AnsiEncoding(unsigned codePage) {
  return codePage == 1251 ? Encoding::kWindows1251 : Encoding::kWindows1252;
}

std::optional<Encoding> EncodingByLabel(std::string_view label) {
  while (!label.empty() && (label.front() == ' ' || label.front() == '\t')) label.remove_prefix(1);
  while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.remove_suffix(1);
  const std::string name = Lower(label);
  for (std::string_view utf8 : {"utf-8", "utf8", "unicode-1-1-utf-8"})
    if (name == utf8) return Encoding::kUtf8;
  for (std::string_view cyrillic : {"windows-1251", "cp1251", "x-cp1251"})
    if (name == cyrillic) return Encoding::kWindows1251;
  for (std::string_view western :
       {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",
        "l1", "us-ascii", "ascii", "iso-ir-100", "cp819", "ibm819"})
    if (name == western) return Encoding::kWindows1252;
  if (name == "utf-16" || name == "utf-16le") return Encoding::kUtf16Le;
  if (name == "utf-16be") return Encoding::kUtf16Be;
  return std::nullopt;
}

std::optional<std::pair<Encoding, std::size_t>> DetectBom(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::pair{Encoding::kUtf8, std::size_t{3}};
  if (bytes.substr(0, 2) == "\xFF\xFE") return std::pair{Encoding::kUtf16Le, std::size_t{2}};
  if (bytes.substr(0, 2) == "\xFE\xFF") return std::pair{Encoding::kUtf16Be, std::size_t{2}};
  return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
  char32_t c;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8Sequence(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool LooksLikeUtf8(std::string_view bytes) {
  std::size_t sequences = 0;
  std::size_t strayBytes = 0;
  char32_t c;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8Sequence(bytes, i, c);
    if (length == 0) {
      ++strayBytes;
      ++i;
    } else {
      if (length > 1) ++sequences;
      i += length;
    }
  }
  return sequences > 0 && sequences >= kUtf8SequencesPerStrayByte * strayBytes;
}

std::u32string Decode(std::string_view bytes, Encoding encoding, std::optional<Encoding> fallback) {
  if (encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be)
    return DecodeUtf16(bytes, encoding == Encoding::kUtf16Be);
  std::u32string text;
  text.reserve(bytes.size());
  if (encoding != Encoding::kUtf8) {
    for (char b : bytes) text.push_back(SingleByte(static_cast<unsigned char>(b), encoding));
    return text;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    const std::size_t length = Utf8Sequence(bytes, i, c);
    if (length == 0) {
      text.push_back(fallback ? SingleByte(static_cast<unsigned char>(bytes[i]), *fallback)
                              : char32_t{0xFFFD});
      ++i;
    } else {
      text.push_back(c);
      i += length;
    }
  }
  return text;
}

std::u32string DecodeUndeclared(std::string_view bytes, Encoding ansi) {
  return LooksLikeUtf8(bytes) ? Decode(bytes, Encoding::kUtf8, std::nullopt) : Decode(bytes, ansi);
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

bool IsCapital(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return true;
  if ((c >= 0x400 && c <= 0x42F) || c == 0x490) return true;  // Ukrainian Ghe with upturn
  const bool latinOrCyrillic = (c >= 0x100 && c < 0x250) || (c >= 0x460 && c < 0x530);
  if (!latinOrCyrillic) return false;
  const std::u16string_view base = unicode::BaseForm(c);
  return !base.empty() && base.front() != c && IsCapital(base.front());
}

CodePageWriter::CodePageWriter(Encoding codePage) {
  const auto& table = HighHalf(codePage);
  for (std::size_t i = 0; i < table.size(); ++i)
    high_.emplace_back(table[i], static_cast<unsigned char>(0x80 + i));
  std::sort(high_.begin(), high_.end());
}

bool CodePageWriter::AppendByte(char32_t c, std::string& out) const {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return true;
  }
  const auto found =
      std::lower_bound(high_.begin(), high_.end(), std::pair<char32_t, unsigned char>{c, 0});
  if (found == high_.end() || found->first != c) return false;
  out.push_back(static_cast<char>(found->second));
  return true;
}

// Punctuation takes its own forms first ("(TM)", not a superscript "TM"),
// then a letter its base letters, each written as the code page can.
void CodePageWriter::AppendHigh(char32_t c, std::string& out) const {
  if (AppendByte(c, out)) return;
  if (const auto symbol = SymbolForm(c)) {
    out += *symbol;
    return;
  }
  // Before the base letter: Yo has a Latin form of its own.
  if (unicode::AppendCyrillicInLatin(c, out)) return;
  const std::u16string_view base = unicode::BaseForm(c);
  if (base.empty()) {
    out += "?";
    return;
  }
  for (const char16_t part : base)
    if (!AppendByte(part, out)) AppendLatinOrMark(part, out);
}

// A Cyrillic letter in Latin letters, a symbol's form, else "?".
void CodePageWriter::AppendLatinOrMark(char32_t c, std::string& out) const {
  if (unicode::AppendCyrillicInLatin(c, out)) return;
  const auto symbol = SymbolForm(c);
  out += symbol ? *symbol : "?";
}

void CodePageWriter::Append(char32_t c, std::string& out, WrittenCharacter& last) const {
  const std::size_t start = out.size();
  Append(c, out);
  if (IsCapital(c) && IsCapital(last.c)) {
    RaiseToCapitals(out, last.start, last.end);
    RaiseToCapitals(out, start, out.size());
  }
  last = {c, start, out.size()};
}

std::string CodePageWriter::Encode(std::u32string_view text) const {
  std::string out;
  out.reserve(text.size());
  WrittenCharacter last;
  for (char32_t c : text) Append(c, out, last);
  return out;
}

}  // namespace morvanedoc
