#include "morvanedoc/RtfText.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "morvanedoc/FileName.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/Xml.h"

namespace morvanedoc {
namespace {

// Word processors nest a few dozen groups at most; deeper groups share the
// state of the deepest, so that a hostile file costs no memory.
constexpr std::size_t kDeepestGroup = 400;
// Parameters past this say nothing a document needs; every one read stays
// inside a 32-bit long, as long is on Windows.
constexpr long kLargestParameter = 1'000'000'000;
constexpr int kDeepestIndent = 8;
constexpr std::size_t kLongestName = 64;  // of a list label or a style

// Groups whose text is not part of the body, each name between spaces. Any
// {\*\...} group the reader does not know is skipped too.
constexpr std::string_view kSkippedDestinations =
    " colortbl listtable listoverridetable revtbl rsidtbl filetbl pgdsctbl xmlnstbl "
    "latentstyles themedata colorschememapping datastore info generator private pict "
    "nonshppict object header headerl headerr headerf footer footerl footerr footerf footnote"
    " ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn annotation atnid atnauthor fldinst "
    "bkmkstart bkmkend xe tc tcn nonesttables pn ";

bool IsSkippedDestination(std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = kSkippedDestinations.find(word); at != std::string_view::npos;
       at = kSkippedDestinations.find(word, at + 1)) {
    if (kSkippedDestinations[at - 1] == ' ' && kSkippedDestinations[at + word.size()] == ' ')
      return true;
  }
  return false;
}

enum class Destination { kBody, kSkipped, kFontTable, kStyleSheet, kListLabel };

using ByteTable = std::array<char32_t, 256>;

ByteTable TableOf(Encoding encoding) {
  std::string bytes(256, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  const std::u32string decoded = Decode(bytes, encoding);
  ByteTable table{};
  std::copy(decoded.begin(), decoded.end(), table.begin());
  return table;
}

const ByteTable& Western() {
  static const ByteTable table = TableOf(Encoding::kWindows1252);
  return table;
}
const ByteTable& Cyrillic() {
  static const ByteTable table = TableOf(Encoding::kWindows1251);
  return table;
}
// The table of a code page (\ansicpg, \cpg), or none this reader has.
const ByteTable* TableOfCodePage(long codePage) {
  if (codePage == 1251) return &Cyrillic();
  if (codePage == 1252) return &Western();
  return nullptr;
}
// The table of a font's character set (\fcharset).
const ByteTable* TableOfCharset(long charset) {
  if (charset == 204) return &Cyrillic();
  if (charset == 0) return &Western();
  return nullptr;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
std::optional<int> HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

void Trim(std::u32string& text) {
  const auto blank = [](char32_t c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  text.erase(text.begin(), first);
}

// "heading 1" to "heading 9" (case ignored, aliases after a comma dropped)
// give their outline level, 0 to 8; any other name gives -1.
int HeadingLevelOfName(std::u32string name) {
  name = name.substr(0, name.find(U','));
  Trim(name);
  constexpr std::u32string_view kHeading = U"heading ";
  if (name.size() != kHeading.size() + 1) return -1;
  for (std::size_t i = 0; i < kHeading.size(); ++i) {
    const char32_t c = name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i];
    if (c != kHeading[i]) return -1;
  }
  const char32_t digit = name.back();
  return digit >= '1' && digit <= '9' ? static_cast<int>(digit - '1') : -1;
}

// What \pard resets.
struct Paragraph {
  long style = 0;
  long outlineLevel = -1;  // none given
  long listLevel = 0;
  bool inTable = false;
};

// What a group saves and '}' restores.
struct Group {
  Destination destination = Destination::kBody;
  long fallbackLength = 1;  // \ucN: characters after \uN that stand in for it
  long font = -1;           // -1: the default font
  bool hidden = false;      // hidden text (\v) or text a revision deleted
  Paragraph paragraph;
};

class RtfReader {
 public:
  RtfReader(std::string_view rtf, Encoding codePage) : input_(rtf), text_(codePage) {}

  DocumentText Read() {
    while (pos_ < input_.size() && !ended_) {
      const char c = input_[pos_++];
      switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': Control(); break;
        case '\r':
        case '\n': break;  // line ends in the file are not text
        default:
          if (!SkippedAsFallback()) Byte(static_cast<unsigned char>(c));
          break;
      }
    }
    EndParagraphText();
    return text_.Finish();
  }

 private:
  Group& Current() { return groups_.back(); }

  void OpenGroup() {
    fallbackLeft_ = 0;
    if (groups_.size() >= kDeepestGroup) {
      ++overflow_;
      return;
    }
    groups_.push_back(groups_.back());
    if (Current().destination == Destination::kStyleSheet) StartStyle();
  }

  void CloseGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (groups_.size() <= 1) return;  // not below the document's own group
    const Destination closed = Current().destination;
    groups_.pop_back();
    if (groups_.size() == 1) ended_ = true;  // what follows the document is not read
    if (closed == Destination::kListLabel && Current().destination == Destination::kBody)
      EmitLabel();
  }

  void Control() {
    if (pos_ >= input_.size()) return;
    const char first = input_[pos_];
    if (!IsLetter(first)) {
      ++pos_;
      if (first == '\'') {
        const std::optional<unsigned char> byte = HexByte();
        if (!SkippedAsFallback() && byte) Byte(*byte);
      } else if (!SkippedAsFallback()) {
        Symbol(first);
      }
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
    const std::string_view word = input_.substr(start, pos_ - start);
    const std::optional<long> parameter = Parameter();
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;  // the delimiter
    if (word == "bin") {
      // Binary data, as long as the parameter says, never read as text.
      const auto length = static_cast<std::size_t>(std::max(parameter.value_or(0), 0L));
      pos_ += std::min(length, input_.size() - pos_);
    }
    if (!SkippedAsFallback()) Word(word, parameter);
  }

  // An optional '-' and the digits after it, however many, bounded.
  std::optional<long> Parameter() {
    const bool negative =
        pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ >= input_.size() || !IsDigit(input_[pos_])) return std::nullopt;
    long value = 0;
    for (; pos_ < input_.size() && IsDigit(input_[pos_]); ++pos_) {
      value =
          value >= kLargestParameter / 10 ? kLargestParameter : value * 10 + (input_[pos_] - '0');
    }
    return negative ? -value : value;
  }

  // The two hex digits after \' (fewer when they are not hex digits).
  std::optional<unsigned char> HexByte() {
    int value = 0;
    int digits = 0;
    for (; digits < 2 && pos_ < input_.size(); ++digits, ++pos_) {
      const std::optional<int> digit = HexDigit(input_[pos_]);
      if (!digit) break;
      value = value * 16 + *digit;
    }
    if (digits < 2) return std::nullopt;
    return static_cast<unsigned char>(value);
  }

  // After \uN, the next \ucN characters (a byte, a \'hh, a control word or
  // symbol) are its stand-in for readers without Unicode.
  bool SkippedAsFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
  }

  void Symbol(char symbol) {
    switch (symbol) {
      case '\\':
      case '{':
      case '}': Character(static_cast<unsigned char>(symbol)); break;
      case '~': Character(0xA0); break;
      case '_': Character('-'); break;
      case '*': Current().destination = Destination::kSkipped; break;
      case '\r':
      case '\n': ParagraphWord("par"); break;
      case '\t': ParagraphWord("tab"); break;
      default: break;  // \- optional hyphen, \| and \: of index entries
    }
  }

  void Word(std::string_view word, std::optional<long> parameter) {
    Group& group = Current();
    const long value = parameter.value_or(0);
    if (word == "ansicpg") {
      if (const ByteTable* table = TableOfCodePage(value)) codePage_ = table;
    } else if (word == "uc") {
      group.fallbackLength = std::max(value, 0L);
    } else if (word == "u" && parameter) {
      Unicode(value);
      fallbackLeft_ = group.fallbackLength;
    } else if (group.destination == Destination::kSkipped) {
      return;
    } else if (word == "fonttbl") {
      group.destination = Destination::kFontTable;
    } else if (word == "stylesheet") {
      group.destination = Destination::kStyleSheet;
      StartStyle();
    } else if (word == "listtext" || word == "pntext") {
      group.destination = Destination::kListLabel;
      label_.clear();
    } else if (IsSkippedDestination(word)) {
      group.destination = Destination::kSkipped;
    } else if (group.destination == Destination::kFontTable) {
      FontTableWord(word, value);
    } else if (group.destination == Destination::kStyleSheet) {
      StyleSheetWord(word, value);
    } else {
      BodyWord(word, parameter);
    }
  }

  void FontTableWord(std::string_view word, long value) {
    if (word == "f") {
      fontEntry_ = value;
    } else if (word == "fcharset") {
      if (const ByteTable* table = TableOfCharset(value)) fonts_[fontEntry_] = table;
    } else if (word == "cpg") {
      if (const ByteTable* table = TableOfCodePage(value)) fonts_[fontEntry_] = table;
    }
  }

  void StartStyle() {
    styleIndex_ = 0;
    styleOutline_ = -1;
    styleName_.clear();
  }

  void StyleSheetWord(std::string_view word, long value) {
    if (word == "s") {
      styleIndex_ = value;
    } else if (word == "cs" || word == "ds" || word == "ts") {
      styleIndex_ = -1;  // a character, section or table style: no paragraph is in it
    } else if (word == "outlinelevel") {
      styleOutline_ = value;
    }
  }

  // The name ends at ';'.
  void FinishStyle() {
    if (styleIndex_ >= 0)
      headingStyles_[styleIndex_] =
          styleOutline_ >= 0 ? styleOutline_ : HeadingLevelOfName(styleName_);
    StartStyle();
  }

  void BodyWord(std::string_view word, std::optional<long> parameter) {
    const long value = parameter.value_or(0);
    Group& group = Current();
    Paragraph& paragraph = group.paragraph;
    if (word == "deff") {
      defaultFont_ = value;
    } else if (word == "f") {
      group.font = value;
    } else if (word == "plain") {
      group.font = -1;
      group.hidden = false;
    } else if (word == "v" || word == "deleted") {
      group.hidden = value != 0 || !parameter;
    } else if (word == "pard") {
      paragraph = Paragraph{};
    } else if (word == "s") {
      paragraph.style = value;
    } else if (word == "outlinelevel") {
      paragraph.outlineLevel = value;
    } else if (word == "ilvl") {
      paragraph.listLevel = value;
    } else if (word == "intbl") {
      paragraph.inTable = true;
    } else if (const std::optional<char32_t> c = CharacterWord(word)) {
      Character(*c);
    } else {
      ParagraphWord(word);
    }
  }

  static std::optional<char32_t> CharacterWord(std::string_view word) {
    constexpr std::array<std::pair<std::string_view, char32_t>, 12> kCharacters{{
        {"emdash", 0x2014},
        {"endash", 0x2013},
        {"bullet", 0x2022},
        {"lquote", 0x2018},
        {"rquote", 0x2019},
        {"ldblquote", 0x201C},
        {"rdblquote", 0x201D},
        {"emspace", ' '},
        {"enspace", ' '},
        {"qmspace", ' '},
        {"zwj", 0x200D},
        {"zwnj", 0x200C},
    }};
    for (const auto& [name, c] : kCharacters)
      if (name == word) return c;
    return std::nullopt;
  }

  // The words that lay out the body: ignored in a list label.
  void ParagraphWord(std::string_view word) {
    if (Current().destination != Destination::kBody) return;
    if (word == "par") {
      const bool listItem = listItem_;
      EndParagraphText();
      if (Current().paragraph.inTable) {
        owedSpace_ = true;  // a cell's paragraphs stay on its row
      } else if (listItem) {
        text_.EndItem();
        text_.EndLine();  // list items follow each other line by line
      } else {
        text_.EndParagraph();
      }
    } else if (word == "line") {
      text_.BreakLine();
    } else if (word == "tab") {
      StartParagraphText();
      text_.Keep('\t');
    } else if (word == "cell" || word == "nestcell") {
      EndParagraphText();
      StartRow();
      text_.Cell(false);  // the next cell starts
      owedSpace_ = false;
    } else if (word == "row" || word == "nestrow") {
      EndParagraphText();
      text_.EndItem();
      text_.EndLine();
      inRow_ = false;
      owedSpace_ = false;
    } else if (word == "page" || word == "sect") {
      EndParagraphText();
      text_.EndParagraph();
    }
  }

  // A character beyond the 16 bits of \uN comes as a pair of surrogates:
  // the second stands for it, as no code page written here has one.
  void Unicode(long value) {
    const char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (c >= 0xD800 && c <= 0xDBFF) return;
    Character(c > 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF) ? char32_t{0xFFFD} : c);
  }

  // A byte of text, in the code page of its font or of the document.
  void Byte(unsigned char byte) {
    if (byte == '\t') {
      ParagraphWord("tab");
      return;
    }
    const long font = Current().font >= 0 ? Current().font : defaultFont_;
    const auto found = fonts_.find(font);
    Character((found != fonts_.end() ? *found->second : *codePage_)[byte]);
  }

  void Character(char32_t c) {
    switch (Current().destination) {
      case Destination::kBody:
        if (Current().hidden) break;
        StartParagraphText();
        text_.Flow(c);
        break;
      case Destination::kListLabel:
        // The label is written as it stands: no control character in it.
        if (label_.size() < kLongestName && c >= 0x20 && c != 0x7F) label_.push_back(c);
        break;
      case Destination::kStyleSheet:
        if (c == ';') {
          FinishStyle();
        } else if (styleName_.size() < kLongestName) {
          styleName_.push_back(c);
        }
        break;
      case Destination::kFontTable:
      case Destination::kSkipped: break;
    }
  }

  // A list label's text: a number or letter stays, any symbol is a bullet.
  void EmitLabel() {
    Trim(label_);
    if (label_.empty()) return;
    const long level = std::clamp<long>(Current().paragraph.listLevel, 0, kDeepestIndent);
    std::u32string marker(2 * static_cast<std::size_t>(level), U' ');
    if (std::any_of(label_.begin(), label_.end(), IsAlphanumeric)) {
      marker += label_ + U" ";
    } else {
      marker += U"\u2022 ";
    }
    StartParagraphText();
    text_.Mark(marker);
    listItem_ = true;
  }

  // A row's first cell starts at its first text or \cell.
  void StartRow() {
    if (inRow_) return;
    text_.Cell(true);
    inRow_ = true;
  }

  // Before text: a table row's start, or the space of a paragraph ended in
  // its cell, and at a paragraph's start, a heading's bookmark.
  void StartParagraphText() {
    if (Current().paragraph.inTable) StartRow();
    if (std::exchange(owedSpace_, false)) text_.Flow(' ');
    if (inParagraph_) return;
    inParagraph_ = true;
    if (const long level = HeadingLevel(); level >= 0 && level <= 2) {
      text_.BeginBookmark();
      inHeading_ = true;
    }
  }

  void EndParagraphText() {
    if (inHeading_) text_.EndBookmark();
    inHeading_ = false;
    inParagraph_ = false;
    listItem_ = false;
  }

  long HeadingLevel() {
    const Paragraph& paragraph = Current().paragraph;
    if (paragraph.outlineLevel >= 0) return paragraph.outlineLevel;
    const auto found = headingStyles_.find(paragraph.style);
    return found == headingStyles_.end() ? -1 : found->second;
  }

  std::string_view input_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  std::vector<Group> groups_{Group{}};  // the first stands for what is outside the document
  std::size_t overflow_ = 0;            // groups opened past kDeepestGroup
  long fallbackLeft_ = 0;

  const ByteTable* codePage_ = &Western();
  std::map<long, const ByteTable*> fonts_;  // fonts whose character set is known
  long defaultFont_ = -1;
  long fontEntry_ = -1;

  std::map<long, long> headingStyles_;  // style number to outline level, -1 for none
  long styleIndex_ = 0;
  long styleOutline_ = -1;
  std::u32string styleName_;

  std::u32string label_;
  bool inRow_ = false;      // a table row has started and not ended
  bool owedSpace_ = false;  // a paragraph ended inside a cell
  bool inParagraph_ = false;
  bool inHeading_ = false;
  bool listItem_ = false;  // the paragraph has a list label
  TextBuilder text_;
};

bool LooksLikeRtf(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

}  // namespace

bool IsRtfPath(std::string_view path) { return HasExtension(path, "rtf"); }

DocumentText RtfToText(std::string_view bytes, unsigned ansiCodePage) {
  if (!LooksLikeRtf(bytes)) return DocumentText{PlainText(bytes, ansiCodePage), {}};
  return RtfReader(bytes, AnsiEncoding(ansiCodePage)).Read();
}

}  // namespace morvanedoc
