#include "RtfReader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace word_standin {
namespace {

// Where the text of the current group goes.
enum class Destination { Body, Info, Title, Ignored };

struct GroupState {
  Destination destination = Destination::Body;
  int unicodeFallbackLength = 1;  // \ucN: characters after \uN to drop
};

// Groups whose text is never part of the document body.
constexpr std::string_view kIgnoredDestinations[] = {
    "fonttbl",           "colortbl",     "stylesheet", "listtable",
    "listoverridetable", "rsidtbl",      "revtbl",     "filetbl",
    "pgdsctbl",          "latentstyles", "themedata",  "colorschememapping",
    "datastore",         "xmlnstbl",     "generator",  "header",
    "headerl",           "headerr",      "headerf",    "footer",
    "footerl",           "footerr",      "footerf",    "footnote",
    "annotation",        "fldinst",
};

// Control words that stand for a single ANSI character.
constexpr std::pair<std::string_view, char> kCharacterWords[] = {
    {"par", '\n'},         {"line", '\n'},     {"row", '\n'},      {"page", '\n'},
    {"tab", '\t'},         {"cell", '\t'},     {"emdash", '\x97'}, {"endash", '\x96'},
    {"bullet", '\x95'},    {"lquote", '\x91'}, {"rquote", '\x92'}, {"ldblquote", '\x93'},
    {"rdblquote", '\x94'},
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::string Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

class RtfParser {
 public:
  explicit RtfParser(std::string_view rtf) : input_(rtf) {}

  // pos_ moves past each character before Step, so ReadControl starts at the character after the
  // backslash.
  DocumentContent Parse() {
    while (pos_ < input_.size()) Step(input_[pos_++]);
    // The title loses leading and trailing blanks and line breaks.
    content_.title = Trimmed(content_.title);
    return std::move(content_);
  }

 private:
  GroupState& Group() { return groups_.back(); }

  void Step(char c) {
    switch (c) {
      case '{':
        // A new group starts as a copy of its parent, so anything nested in an ignored destination
        // stays hidden; a brace also ends any pending fallback.
        groups_.push_back(Group());
        pendingFallback_ = 0;
        break;
      case '}':
        // The outermost state is never popped, so extra closing braces leave Group() valid.
        if (groups_.size() > 1) groups_.pop_back();
        pendingFallback_ = 0;
        break;
      case '\\': ReadControl(); break;
      case '\r':
      case '\n':
      case '\0': break;  // raw line breaks are not text in RTF
      default: Emit(c); break;
    }
  }

  void ReadControl() {
    if (pos_ >= input_.size()) return;
    if (IsAsciiLetter(input_[pos_])) {
      ReadControlWord();
    } else {
      ControlSymbol(input_[pos_++]);
    }
  }

  // For example "\fs24 Hello" gives word "fs", parameter 24, the space eaten as delimiter, and
  // "Hello" left as text.
  void ReadControlWord() {
    const size_t start = pos_;
    while (pos_ < input_.size() && IsAsciiLetter(input_[pos_])) ++pos_;
    const std::string_view word = input_.substr(start, pos_ - start);
    const std::optional<long> parameter = ReadParameter();
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;  // the delimiter
    // \bin skips its raw bytes even during a fallback; any other control word counts as one
    // fallback character while one is pending.
    if (word == "bin") {
      SkipBinary(parameter.value_or(0));
    } else if (!DropAsFallback()) {
      ControlWord(word, parameter);
    }
  }

  std::optional<long> ReadParameter() {
    const size_t start = pos_;
    if (pos_ < input_.size() && input_[pos_] == '-') ++pos_;
    const size_t digits = pos_;
    long value = 0;
    // At most ten digits are read; any digit after that stays in the input.
    while (pos_ < input_.size() && IsDigit(input_[pos_]) && pos_ - digits < 10) {
      value = value * 10 + (input_[pos_++] - '0');
    }
    if (pos_ == digits) {
      pos_ = start;  // a lone '-' is text, not a parameter
      return std::nullopt;
    }
    return input_[start] == '-' ? -value : value;
  }

  void SkipBinary(long length) {
    const size_t remaining = input_.size() - pos_;
    // A negative length skips nothing and a length past the end stops at the end.
    pos_ += std::min(remaining, static_cast<size_t>(std::max(length, 0L)));
  }

  void ControlWord(std::string_view word, std::optional<long> parameter) {
    // The picture's data sits in this group, so the group is hidden.
    if (word == "pict") {
      content_.hasPicture = true;
      Group().destination = Destination::Ignored;
    } else if (word == "info") {
      // For example {\info{\title Report}} sets the title to "Report", while a \title outside
      // \info is hidden.
      EnterDestination(Destination::Body, Destination::Info);
    } else if (word == "title") {
      EnterDestination(Destination::Info, Destination::Title);
    } else if (word == "u" && parameter) {
      Emit(AnsiFromCodePoint(*parameter < 0 ? *parameter + 65536 : *parameter));
      pendingFallback_ = Group().unicodeFallbackLength;
    } else if (word == "uc" && parameter) {
      Group().unicodeFallbackLength = static_cast<int>(std::max(*parameter, 0L));
    } else if (IsIgnoredDestination(word)) {
      Group().destination = Destination::Ignored;
    } else if (const auto character = CharacterFor(word)) {
      Emit(*character);
    }
  }

  // Switches the group to `inner` when it sits in `outer`; anywhere else the
  // group is markup we do not show.
  void EnterDestination(Destination outer, Destination inner) {
    Group().destination = Group().destination == outer ? inner : Destination::Ignored;
  }

  static bool IsIgnoredDestination(std::string_view word) {
    return std::ranges::find(kIgnoredDestinations, word) != std::end(kIgnoredDestinations);
  }

  static std::optional<char> CharacterFor(std::string_view word) {
    for (const auto& [name, character] : kCharacterWords) {
      if (name == word) return character;
    }
    return std::nullopt;
  }

  void ControlSymbol(char symbol) {
    // \'hh is read before the fallback check because Emit itself drops the byte as a fallback
    // character, with both hex digits consumed either way.
    if (symbol == '\'') {
      ReadHexByte();
      return;
    }
    if (DropAsFallback()) return;
    switch (symbol) {
      case '\\':
      case '{':
      case '}': Emit(symbol); break;
      case '~': Emit('\xA0'); break;
      case '_': Emit('-'); break;
      // \* marks a destination the reader may skip, so the whole group is hidden.
      case '*': Group().destination = Destination::Ignored; break;
      case '\r':
      case '\n': Emit('\n'); break;  // backslash before a line break means \par
      default: break;                // \- optional hyphen and the like
    }
  }

  void ReadHexByte() {
    // Fewer than two characters left ends the parse; bad hex digits are consumed and emit nothing.
    if (input_.size() - pos_ < 2) {
      pos_ = input_.size();
      return;
    }
    const auto high = HexValue(input_[pos_]);
    const auto low = HexValue(input_[pos_ + 1]);
    pos_ += 2;
    if (high && low) Emit(static_cast<char>(*high * 16 + *low));
  }

  // After \uN the next characters are the fallback for readers without
  // Unicode; we already used N, so they are dropped.
  bool DropAsFallback() {
    if (pendingFallback_ == 0) return false;
    --pendingFallback_;
    return true;
  }

  void Emit(char c) {
    if (DropAsFallback()) return;
    switch (Group().destination) {
      case Destination::Body: content_.text += c; break;
      case Destination::Title: content_.title += c; break;
      // Text in \info outside \title is dropped.
      case Destination::Info:
      case Destination::Ignored: break;
    }
  }

  std::string_view input_;
  size_t pos_ = 0;
  std::vector<GroupState> groups_{GroupState{}};
  int pendingFallback_ = 0;
  DocumentContent content_;
};

// Code points 0x80-0x9F of Windows-1252 and the characters they stand for.
constexpr std::pair<long, unsigned char> kWindows1252Extras[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

}  // namespace

char AnsiFromCodePoint(long codePoint) {
  // ASCII and 0xA0-0xFF keep their value, so 0xE9 stays the byte 0xE9, while a code point in
  // neither range nor the table, such as 0x4E2D, becomes '?'.
  if ((codePoint >= 0 && codePoint < 0x80) || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (const auto& [unicode, ansi] : kWindows1252Extras) {
    if (unicode == codePoint) return static_cast<char>(ansi);
  }
  return '?';
}

bool LooksLikeRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

DocumentContent ReadRtf(std::string_view rtf) { return RtfParser(rtf).Parse(); }

// For example "a\r\nb\rc" becomes "a\nb\nc": a CR followed by LF yields one '\n'.
DocumentContent ReadPlainText(std::string_view bytes) {
  DocumentContent content;
  content.text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      content.text += bytes[i];
    } else {
      content.text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
  }
  return content;
}

DocumentContent ReadDocument(std::string_view bytes) {
  return LooksLikeRtf(bytes) ? ReadRtf(bytes) : ReadPlainText(bytes);
}

}  // namespace word_standin
