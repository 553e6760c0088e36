#include "morvanedoc/rtf/Reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "morvanedoc/model/Builder.h"
#include "morvanedoc/rtf/Tokenizer.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/FileName.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/wordproc/Paragraphs.h"

namespace morvanedoc {
namespace {

constexpr std::size_t kLongestName = 64;     // of a list label or a style
constexpr std::size_t kLongestTitle = 1000;  // the document's
constexpr int kBodyText = 9;                 // an outline level no heading has

// Groups whose text is not part of the body, each name between spaces. Any
// {\*\...} group the reader does not know is skipped too.
constexpr std::string_view kSkippedDestinations =
    " colortbl listtable listoverridetable revtbl rsidtbl filetbl pgdsctbl xmlnstbl "
    "latentstyles themedata colorschememapping datastore generator private "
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

// The emphasis character formatting gives; a parameter of 0 ends it.
unsigned EmphasisOf(std::string_view word) {
  if (word == "b") return kBold;
  if (word == "i") return kItalic;
  if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw") return kUnderline;
  if (word == "strike" || word == "striked") return kStruck;
  return 0;
}

// The characters control words stand for.
std::optional<char32_t> CharacterWord(std::string_view word) {
  constexpr std::array<std::string_view, 12> kWords{"emdash",  "endash",    "bullet",    "lquote",
                                                    "rquote",  "ldblquote", "rdblquote", "emspace",
                                                    "enspace", "qmspace",   "zwj",       "zwnj"};
  constexpr std::array<char32_t, 12> kCharacters{0x2014, 0x2013, 0x2022, 0x2018, 0x2019, 0x201C,
                                                 0x201D, ' ',    ' ',    ' ',    0x200D, 0x200C};
  const auto found = std::find(kWords.begin(), kWords.end(), word);
  if (found == kWords.end()) return std::nullopt;
  return kCharacters[static_cast<std::size_t>(found - kWords.begin())];
}

// Where a group's text goes. kStarred: a {\*\...} group in the body,
// until its word says what it is (skipped unless the reader knows it).
enum class Destination {
  kBody,
  kSkipped,
  kStarred,
  kPicture,
  kFontTable,
  kStyleSheet,
  kListLabel,
  kInfo,  // the document's properties, of which only the title is read
  kTitle,
};

// The picture formats a picture's data may be in, and whether a writer can
// show them: PNG and JPEG; not the metafiles and device-dependent bitmaps,
// which are left out as if the document had no such picture.
constexpr std::array<std::pair<std::string_view, bool>, 8> kPictureFormats{{
    {"pngblip", true},
    {"jpegblip", true},
    {"emfblip", false},
    {"wmetafile", false},
    {"pmmetafile", false},
    {"macpict", false},
    {"dibitmap", false},
    {"wbitmap", false},
}};

// A picture's data, as its group ({\pict}) gives it.
struct PictureData {
  bool shown = false;  // in a format a writer can show
  std::string bytes;
  int high = -1;  // the first hex digit of a byte, waiting for its second
  bool tooLarge = false;

  void Add(std::string_view data) {
    const std::size_t room = kLargestPicture - std::min(bytes.size(), kLargestPicture);
    bytes.append(data.substr(0, room));
    tooLarge = tooLarge || data.size() > room;
  }

  // Hex digits, two a byte; anything else between them (white space) is
  // nothing.
  void AddHex(std::string_view text) {
    if (!shown) return;
    for (const char c : text) {
      const int digit = HexDigitValue(static_cast<unsigned char>(c));
      if (digit < 0) continue;
      if (high < 0) {
        high = digit;
      } else {
        const char byte = static_cast<char>(high << 4 | digit);
        Add(std::string_view(&byte, 1));
        high = -1;
      }
    }
  }

  void AddBinary(std::string_view data) {
    if (shown) Add(data);
  }
};

using ByteTable = std::array<char32_t, 256>;

ByteTable TableOf(Encoding encoding) {
  std::string bytes(256, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  const std::u32string decoded = Decode(bytes, encoding);
  ByteTable table{};
  std::copy(decoded.begin(), decoded.end(), table.begin());
  return table;
}

template <Encoding kEncoding>
const ByteTable& Table() {
  static const ByteTable table = TableOf(kEncoding);
  return table;
}
const ByteTable& Western() { return Table<Encoding::kWindows1252>(); }

// The table of a code page (\ansicpg, \cpg), or none this reader has.
const ByteTable* TableOfCodePage(long codePage) {
  switch (codePage) {
    case 1251: return &Table<Encoding::kWindows1251>();
    case 1252: return &Western();
    case 10000: return &Table<Encoding::kMacRoman>();
    case 437: return &Table<Encoding::kCodePage437>();
    case 850: return &Table<Encoding::kCodePage850>();
    default: return nullptr;
  }
}
// The table of a font's character set (\fcharset).
const ByteTable* TableOfCharset(long charset) {
  if (charset == 204) return &Table<Encoding::kWindows1251>();
  if (charset == 0) return &Western();
  if (charset == 77) return &Table<Encoding::kMacRoman>();
  return nullptr;
}
// The table of the character set a document names: \ansi, \mac, \pc
// (code page 437) or \pca (850); none for any other word.
const ByteTable* TableOfCharacterSet(std::string_view word) {
  if (word == "ansi") return &Western();
  if (word == "mac") return &Table<Encoding::kMacRoman>();
  if (word == "pc") return &Table<Encoding::kCodePage437>();
  if (word == "pca") return &Table<Encoding::kCodePage850>();
  return nullptr;
}

bool IsAlphanumeric(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void Trim(std::u32string& text) {
  const auto blank = [](char32_t c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  text.erase(text.begin(), first);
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
  long font = -1;         // -1: the default font
  bool hidden = false;    // hidden text (\v) or text a revision deleted
  unsigned emphasis = 0;  // of Emphasis
  Paragraph paragraph;
  bool beginsNote = false;  // a footnote's group, the text of its note
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : tokens_(rtf) {}

  Document Read() {
    RtfToken token;
    while (tokens_.Next(token)) {
      switch (token.kind) {
        case RtfToken::Kind::kGroupStart: OpenGroup(); break;
        case RtfToken::Kind::kGroupEnd: CloseGroup(); break;
        case RtfToken::Kind::kWord:
          if (token.word == "bin" && Current().destination == Destination::kPicture)
            picture_.AddBinary(token.bytes);
          Word(token.word, token.parameter);
          break;
        case RtfToken::Kind::kSymbol: Symbol(token.symbol); break;
        case RtfToken::Kind::kText: Bytes(token.bytes); break;
        case RtfToken::Kind::kCharacter: Unicode(token.character); break;
      }
    }
    paragraphs_.Finish();
    Document document;
    document.blocks = builder_.Finish();
    document.title = ToUtf8(CollapsedSpaces(title_, IsHtmlSpace));
    document.notes = builder_.TakeNotes();
    return document;
  }

 private:
  Group& Current() { return groups_.back(); }

  void OpenGroup() {
    groups_.push_back(groups_.back());
    Current().beginsNote = false;
    Destination& destination = Current().destination;
    // A group in a picture holds none of its data ({\*\picprop}, {\*\blipuid});
    // one opened before a {\*\...} group's word is skipped with it.
    if (destination == Destination::kPicture || destination == Destination::kStarred)
      destination = Destination::kSkipped;
    if (destination == Destination::kStyleSheet) StartStyle();
  }

  void CloseGroup() {
    if (groups_.size() <= 1) return;  // not below what is outside the document
    const Destination closed = Current().destination;
    const bool note = Current().beginsNote;
    groups_.pop_back();
    if (closed == Destination::kListLabel && Current().destination == Destination::kBody)
      EmitLabel();
    if (closed == Destination::kPicture) EmitPicture();
    if (note) paragraphs_.EndNote();
  }

  void Symbol(char symbol) {
    switch (symbol) {
      case '\\':
      case '{':
      case '}': Character(static_cast<unsigned char>(symbol)); break;
      case '~': Character(0xA0); break;
      case '_': Character('-'); break;
      case '*':
        Current().destination = Current().destination == Destination::kBody ? Destination::kStarred
                                                                            : Destination::kSkipped;
        break;
      case '\r':
      case '\n': ParagraphWord("par"); break;
      case '\t': ParagraphWord("tab"); break;
      default: break;  // \- optional hyphen, \| and \: of index entries
    }
  }

  void Word(std::string_view word, std::optional<long> parameter) {
    Group& group = Current();
    const long value = parameter.value_or(0);
    if (group.destination == Destination::kStarred) {
      // A picture stored twice, {\*\shppict {\pict ...}} then
      // {\nonshppict {\pict ...}}: the first is read, the second skipped. A
      // footnote, {\*\footnote ...}, begins its note below.
      group.destination = word == "shppict" ? Destination::kBody : Destination::kSkipped;
    }
    if (word == "ansicpg") {
      const ByteTable* table = TableOfCodePage(value);
      codePage_ = table ? table : codePage_ ? codePage_ : &Western();
    } else if (const ByteTable* characterSet = TableOfCharacterSet(word)) {
      if (!codePage_) codePage_ = characterSet;  // \ansicpg, given first, says more
    } else if (word == "footnote" && !group.beginsNote && InBodyText()) {
      BeginNote();
    } else if (group.destination == Destination::kSkipped) {
      return;
    } else if (group.destination == Destination::kPicture) {
      PictureWord(word);
    } else if (word == "pict") {
      group.destination = group.destination == Destination::kBody && !group.hidden
                              ? Destination::kPicture
                              : Destination::kSkipped;
      picture_ = PictureData{};
    } else if (word == "fonttbl") {
      group.destination = Destination::kFontTable;
    } else if (word == "stylesheet") {
      group.destination = Destination::kStyleSheet;
      StartStyle();
    } else if (word == "listtext" || word == "pntext") {
      group.destination = Destination::kListLabel;
      label_.clear();
    } else if (word == "info") {
      group.destination = Destination::kInfo;
    } else if (group.destination == Destination::kInfo) {
      if (word == "title") group.destination = Destination::kTitle;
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

  void PictureWord(std::string_view word) {
    for (const auto& [format, shown] : kPictureFormats)
      if (word == format) picture_.shown = shown;
  }

  // A picture a writer can show, where its group stands; one too large
  // without its bytes.
  void EmitPicture() {
    if (!picture_.shown) return;
    Picture picture;
    if (!picture_.tooLarge) picture.bytes = std::move(picture_.bytes);
    picture_ = PictureData{};
    StartParagraphText();
    paragraphs_.Picture(std::move(picture));
  }

  // Whether the group around the current one holds the body's text (a
  // note's too), shown.
  bool InBodyText() const {
    if (groups_.size() < 2) return false;
    const Group& outer = groups_[groups_.size() - 2];
    return outer.destination == Destination::kBody && !outer.hidden;
  }

  // A footnote's group ({\*\footnote ...}, an endnote's too): its mark stands
  // where the group does, and its text, in paragraphs of its own, is the
  // group's. (\chftn, the note's number, gives no text: the mark stands for
  // it.)
  void BeginNote() {
    StartParagraphText();
    paragraphs_.BeginNote();
    Group& group = Current();
    group.destination = Destination::kBody;
    group.beginsNote = true;
    group.paragraph = Paragraph{};
    group.emphasis = 0;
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
          styleOutline_ >= 0 ? styleOutline_ : OutlineLevelOfStyleName(styleName_);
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
      group.emphasis = 0;
    } else if (word == "v" || word == "deleted") {
      group.hidden = value != 0 || !parameter;
    } else if (const unsigned emphasis = EmphasisOf(word)) {
      if (value != 0 || !parameter) {
        group.emphasis |= emphasis;
      } else {
        group.emphasis &= ~emphasis;
      }
    } else if (word == "ulnone") {
      group.emphasis &= ~kUnderline;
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

  // The words that lay out the body: ignored in a list label.
  void ParagraphWord(std::string_view word) {
    if (Current().destination != Destination::kBody) return;
    if (word == "par") {
      if (!paragraphs_.InParagraph()) Place();  // an empty paragraph stands where it belongs
      paragraphs_.EndParagraph();
    } else if (word == "line") {
      StartParagraphText();
      paragraphs_.LineBreak();
    } else if (word == "tab") {
      StartParagraphText();
      paragraphs_.Tab(Current().emphasis);
    } else if (word == "cell" || word == "nestcell") {
      if (!paragraphs_.InCell()) paragraphs_.BeginCell();  // an empty cell
      paragraphs_.EndCell();
    } else if (word == "row" || word == "nestrow") {
      paragraphs_.EndRow();
    } else if (word == "page" || word == "sect") {
      if (paragraphs_.InParagraph()) paragraphs_.EndParagraph();
      paragraphs_.PageBreak();
    }
  }

  // A character beyond the 16 bits of \uN comes as a pair of surrogates:
  // the second stands for it, as no code page written here has one.
  void Unicode(char32_t c) {
    if (c >= 0xD800 && c <= 0xDBFF) return;
    Character(c > 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF) ? char32_t{0xFFFD} : c);
  }

  // Bytes of text, in the code page of their font or of the document; in
  // a picture, its data in hex.
  void Bytes(std::string_view bytes) {
    if (Current().destination == Destination::kPicture) {
      picture_.AddHex(bytes);
      return;
    }
    const long font = Current().font >= 0 ? Current().font : defaultFont_;
    const auto found = fonts_.find(font);
    const ByteTable& table = found != fonts_.end() ? *found->second
                             : codePage_           ? *codePage_
                                                   : Western();
    std::u32string text;
    for (const char byte : bytes) {
      if (byte == '\t') {
        Characters(std::exchange(text, {}));
        ParagraphWord("tab");
      } else {
        text.push_back(table[static_cast<unsigned char>(byte)]);
      }
    }
    Characters(text);
  }

  void Character(char32_t c) { Characters(std::u32string_view(&c, 1)); }

  void Characters(std::u32string_view text) {
    switch (Current().destination) {
      case Destination::kBody:
        if (Current().hidden || text.empty()) break;
        StartParagraphText();
        paragraphs_.Text(text, Current().emphasis);
        break;
      case Destination::kListLabel:
        // The label is written as it stands: no control character in it.
        for (const char32_t c : text)
          if (label_.size() < kLongestName && c >= 0x20 && c != 0x7F) label_.push_back(c);
        break;
      case Destination::kStyleSheet:
        for (const char32_t c : text) {
          if (c == ';') {
            FinishStyle();
          } else if (styleName_.size() < kLongestName) {
            styleName_.push_back(c);
          }
        }
        break;
      case Destination::kTitle:
        for (const char32_t c : text)
          if (title_.size() < kLongestTitle) title_.push_back(c);
        break;
      case Destination::kFontTable:
      case Destination::kInfo:
      case Destination::kSkipped:
      case Destination::kStarred:
      case Destination::kPicture: break;
    }
  }

  // A list label's text: a number or letter stays, any symbol (a byte of a
  // font of symbols, as often as not) is a bullet.
  void EmitLabel() {
    Trim(label_);
    if (label_.empty()) return;
    std::u32string text =
        std::any_of(label_.begin(), label_.end(), IsAlphanumeric) ? label_ : U"\u2022";
    if (paragraphs_.InParagraph()) {
      paragraphs_.Text(text + U" ", Current().emphasis);  // after the text: as text
      return;
    }
    StartParagraphText(LabelOf(std::move(text)));
  }

  // A paragraph's place: a cell of a table, or outside every table.
  void Place() {
    if (!Current().paragraph.inTable) {
      paragraphs_.EndTable();
    } else if (!paragraphs_.InCell()) {
      paragraphs_.BeginCell();
    }
  }

  // Before a paragraph's first content: where it stands and what it is.
  void StartParagraphText(ListLabel label = {}) {
    if (paragraphs_.InParagraph()) return;
    Place();
    ParagraphProperties properties;
    properties.outlineLevel = OutlineLevel();
    properties.label = std::move(label);
    properties.depth = static_cast<int>(Current().paragraph.listLevel);
    paragraphs_.BeginParagraph(properties);
  }

  int OutlineLevel() {
    const Paragraph& paragraph = Current().paragraph;
    long level = paragraph.outlineLevel;
    if (level < 0) {
      const auto found = headingStyles_.find(paragraph.style);
      level = found == headingStyles_.end() ? -1 : found->second;
    }
    return level < 0 ? -1 : static_cast<int>(std::min<long>(level, kBodyText));
  }

  RtfTokenizer tokens_;
  std::vector<Group> groups_{Group{}};  // the first stands for what is outside the document

  const ByteTable* codePage_ = nullptr;     // the document's
  std::map<long, const ByteTable*> fonts_;  // fonts whose character set is known
  long defaultFont_ = -1;
  long fontEntry_ = -1;

  std::map<long, long> headingStyles_;  // style number to outline level, -1 for none
  long styleIndex_ = 0;
  long styleOutline_ = -1;
  std::u32string styleName_;

  std::u32string label_;
  std::u32string title_;  // \title's, in \info
  PictureData picture_;   // of the picture being read
  DocumentBuilder builder_;
  ParagraphBuilder paragraphs_{builder_};
};

}  // namespace

bool IsRtfPath(std::string_view path) { return HasExtension(path, "rtf"); }

bool IsRtf(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view bytes) { return RtfReader(bytes).Read(); }

}  // namespace morvanedoc
