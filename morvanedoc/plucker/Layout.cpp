#include "morvanedoc/plucker/Layout.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "morvanedoc/model/Walk.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/Spaces.h"

namespace morvanedoc::plucker {
namespace {

// The format's functions: a NUL, then the code, whose low three bits give
// the length of the arguments after it.
enum Function : unsigned char {
  kPageLink = 0x0A,
  kParagraphLink = 0x0C,
  kLinkEnd = 0x08,
  kSetFont = 0x11,
  kImage = 0x1A,
  kMargin = 0x22,
  kRule = 0x33,
  kNewLine = 0x38,
  kItalic = 0x40,
  kItalicEnd = 0x48,
  kUnderline = 0x60,
  kUnderlineEnd = 0x68,
  kStrike = 0x70,
  kStrikeEnd = 0x78,
};

// The format's fonts: 1 to 6 are the headings'.
enum Font : unsigned char { kRegular = 0, kBoldFont = 7, kFixed = 8, kSubFont = 10, kSupFont = 11 };

constexpr std::size_t kLongestParagraph = kRecordText - 64;  // room for the closing functions
constexpr unsigned kIndentPixels = 8;                        // a list level's indent
constexpr unsigned kLooseSpacing = 2;                        // above paragraphs and headings
constexpr std::size_t kLongestBookmark = 40;
constexpr std::u32string_view kNoPicture = U"[picture]";

// Characters that never reach the text: the controls (a NUL would start a
// function) and the soft hyphen, which shows only where a line breaks.
bool IsDropped(char32_t c) { return c < 0x20 || c == 0x7F || c == 0xAD; }

// What the text's functions say at a point: compared with what the
// paragraph has said so far, it tells which functions to write.
struct Style {
  unsigned char font = kRegular;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<std::size_t> link;  // into the writer's links
  unsigned margin = 0;
};

struct Link {
  bool internal;
  std::size_t index;  // into places or urls
};

class Writer {
 public:
  Writer(Encoding codePage, std::set<std::string> anchors, std::size_t notes)
      : code_(codePage), anchors_(std::move(anchors)) {
    for (std::size_t i = 0; i < notes; ++i) notePlaces_.push_back(NewPlace());
  }

  void Blocks(const std::vector<Block>& blocks) {
    bool cellBefore = false;
    for (const Block& block : blocks) {
      One(block, !cellBefore);
      cellBefore = cellBefore || block.kind == Block::Kind::kCell;
    }
  }

  // The notes after the blocks, under a heading of their own, each a
  // paragraph that starts with its mark and that its marks lead to.
  void Notes(const std::vector<Note>& notes) {
    if (notes.empty()) return;
    Heading(NotesHeading());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      Break(kLooseSpacing);
      waiting_.push_back(notePlaces_[i]);
      Characters(U"[" + notes[i].mark + U"] ");
      hold_ = true;  // the note's first block follows its mark
      Blocks(notes[i].blocks);
      hold_ = false;
      Break(kLooseSpacing);
    }
  }

  Layout Finish(const Document& document) {
    EndParagraph();
    if (layout_.records.empty() && record_.paragraphs.empty()) {
      // The home record must exist, even for an empty document.
      record_.paragraphs.push_back({" ", 0});
    }
    if (!record_.paragraphs.empty()) layout_.records.push_back(std::move(record_));
    // Places met after the last text lead to the last paragraph.
    const Place last{layout_.records.size() - 1, layout_.records.back().paragraphs.size() - 1};
    for (std::size_t index : waiting_) layout_.places[index] = last;
    for (std::size_t i = 0; i < bound_.size(); ++i)
      if (!bound_[i]) layout_.places[i] = last;
    Bookmarks(document);
    return std::move(layout_);
  }

 private:
  // Blocks

  void One(const Block& block, bool firstCell) {
    switch (block.kind) {
      case Block::Kind::kPlain: Inlines(block.inlines); break;
      case Block::Kind::kVerbatim: Verbatim(block.inlines); break;
      case Block::Kind::kChapter:
        Break(kLooseSpacing);
        if (!block.id.empty()) Anchor(block.id);
        Blocks(block.children);
        break;
      case Block::Kind::kDivision:
      case Block::Kind::kList:
      case Block::Kind::kTable:
        Break(0);
        Blocks(block.children);
        Break(0);
        break;
      case Block::Kind::kParagraph:
        Break(kLooseSpacing);
        Blocks(block.children);
        Break(kLooseSpacing);
        break;
      case Block::Kind::kHeading: Heading(block); break;
      case Block::Kind::kListItem: ListItem(block); break;
      case Block::Kind::kRow: Row(block); break;
      case Block::Kind::kCell: Cell(block, firstCell); break;
      case Block::Kind::kPreformatted:
        Break(0);
        ++preformatted_;
        Blocks(block.children);
        --preformatted_;
        Break(0);
        break;
      case Block::Kind::kRule:
        Break(0);
        Function(kRule, {2, 0, 100});  // 2 pixels high, the whole width
        Break(0);
        break;
    }
  }

  void Heading(const Block& block) {
    Break(kLooseSpacing);
    const unsigned char font =
        std::exchange(headingFont_, static_cast<unsigned char>(std::clamp(block.level, 1, 6)));
    const bool bookmarked = block.listed && block.level <= 3;
    // A heading inside another (sloppy markup) is a bookmark of its own and
    // part of the outer one's name.
    std::optional<std::u32string> outer;
    const std::size_t outerPlace = headingPlace_;
    if (bookmarked) {
      outer = std::exchange(headingName_, std::u32string{});
      headingPlace_ = NewPlace();
      waiting_.push_back(headingPlace_);
    }
    Blocks(block.children);
    if (bookmarked) {
      if (headings_.size() < 0xFFFF) headings_.emplace_back(*headingName_, headingPlace_);
      if (outer) *outer += *headingName_;
      headingName_ = std::move(outer);
      headingPlace_ = outerPlace;
    }
    headingFont_ = font;
    Break(kLooseSpacing);
  }

  void ListItem(const Block& block) {
    Break(0);
    const unsigned before = margin_;
    margin_ =
        std::min<unsigned>(static_cast<unsigned>(std::max(block.depth, 0)), 8) * kIndentPixels;
    Characters(block.label.kind == ListLabel::Kind::kNone ? U"\u2022" : block.label.text);
    Characters(U" ");
    hold_ = true;  // the item's first block follows its label
    Blocks(block.children);
    hold_ = false;
    Break(0);
    margin_ = before;
  }

  void Row(const Block& row) {
    Break(0);
    Blocks(row.children);
    owedSeparators_ = 0;
    Break(0);
  }

  // A row's cells on its line, " | " between them: an empty cell keeps its
  // separator where a later cell has text; empty cells at its end add
  // nothing.
  void Cell(const Block& cell, bool first) {
    if (!first) ++owedSeparators_;
    ++cells_;
    Blocks(cell.children);
    --cells_;
  }

  // Inlines

  void Inlines(const std::vector<Inline>& inlines) {
    for (const Inline& item : inlines) {
      switch (item.kind) {
        case Inline::Kind::kText: Characters(item.text); break;
        case Inline::Kind::kLineBreak:
          if (hasText_) Function(kNewLine, {});
          pendingSpace_ = false;
          break;
        case Inline::Kind::kSpan: Span(item); break;
        case Inline::Kind::kLink: LinkTo(item); break;
        case Inline::Kind::kAnchor: Anchor(item.target); break;
        case Inline::Kind::kPicture: Picture(item.picture); break;
        case Inline::Kind::kNoteMark: NoteMark(item); break;
      }
    }
  }

  void Span(const Inline& span) {
    const Emphasis added = static_cast<Emphasis>(span.emphasis & ~emphasis_);
    emphasis_ |= added;
    permalinks_ += span.permalink;  // shown, but no part of its heading's name
    Inlines(span.children);
    permalinks_ -= span.permalink;
    emphasis_ &= ~static_cast<unsigned>(added);
  }

  void LinkTo(const Inline& link) {
    std::optional<Link> target;
    if (link.internal && anchors_.contains(link.target)) {
      target = Link{true, PlaceOf(link.target)};
    } else if (!link.internal && !link.target.empty()) {
      target = Link{false, layout_.urls.size()};
      layout_.urls.push_back(link.target);
    }
    const std::optional<std::size_t> before = link_;
    if (target) {
      links_.push_back(*target);
      link_ = links_.size() - 1;
    }
    Inlines(link.children);
    link_ = before;
  }

  // "[1]", a link to its note; no part of a heading's bookmark name.
  void NoteMark(const Inline& mark) {
    const std::optional<std::size_t> before = link_;
    if (mark.note < notePlaces_.size()) {
      links_.push_back(Link{true, notePlaces_[mark.note]});
      link_ = links_.size() - 1;
    }
    std::optional<std::u32string> name = std::exchange(headingName_, std::nullopt);
    Characters(U"[" + mark.text + U"]");
    headingName_ = std::move(name);
    link_ = before;
  }

  void Anchor(const std::string& name) {
    if (!anchors_.contains(name)) return;
    waiting_.push_back(PlaceOf(name));
  }

  void Picture(const morvanedoc::Picture& picture) {
    const std::vector<std::size_t>* strips = Strips(picture);
    if (!strips) {
      Characters(picture.alt.empty() ? kNoPicture : std::u32string_view(picture.alt));
      return;
    }
    Visible();
    for (std::size_t i = 0; i < strips->size(); ++i) {
      if (i > 0) Function(kNewLine, {});
      Function(kImage, {0, 0}, Reference::Kind::kImage, (*strips)[i]);
    }
  }

  // The image records of a picture, made once for each picture the
  // document holds however often it shows it; nullptr when it cannot be read.
  const std::vector<std::size_t>* Strips(const morvanedoc::Picture& picture) {
    if (picture.bytes.empty()) return nullptr;
    auto [made, isNew] = pictures_.try_emplace(picture.bytes);
    if (isNew) {
      std::vector<PalmBitmap> bitmaps;
      std::string reason;
      if (ToPalmBitmaps(picture.bytes, bitmaps, reason)) {
        for (PalmBitmap& bitmap : bitmaps) {
          made->second.push_back(layout_.images.size());
          layout_.images.push_back(std::move(bitmap));
        }
      }
    }
    return made->second.empty() ? nullptr : &made->second;
  }

  // A plain text file: each line a paragraph, an empty line some space.
  void Verbatim(const std::vector<Inline>& inlines) {
    ++preformatted_;
    for (const Inline& item : inlines) {
      for (char32_t c : item.text) {
        if (c != '\n') {
          Character(c);
        } else if (hasText_) {
          EndParagraph();
        } else {
          spacing_ = std::min(spacing_ + kLooseSpacing, 7u);
        }
      }
    }
    --preformatted_;
    EndParagraph();
  }

  // Characters

  void Characters(std::u32string_view text) {
    for (char32_t c : text) Character(c);
  }

  void Character(char32_t c) {
    if (preformatted_ > 0) {
      if (c == '\n') {
        Visible();
        Function(kNewLine, {});
      } else if (c == '\t' || IsFixedSpace(c)) {
        Put(U' ');
      } else if (!IsDropped(c)) {
        Put(c);
      }
    } else if (IsHtmlSpace(c)) {
      pendingSpace_ = hasText_;
    } else if (IsFixedSpace(c)) {
      Put(U' ');
    } else if (!IsDropped(c)) {
      Put(c);
    }
  }

  void Put(char32_t c) {
    if (para_.bytes.size() >= kLongestParagraph) EndParagraph();  // goes on in the next
    Visible();
    if (std::exchange(pendingSpace_, false)) Append(U' ');
    Append(c);
  }

  void Append(char32_t c) {
    code_.Append(c, para_.bytes, last_);
    if (headingName_ && permalinks_ == 0) headingName_->push_back(c);
  }

  // Before visible content: the separators a cell owes, the space a cell's
  // later paragraph owes, and the functions that bring the paragraph's
  // style to what the document says here.
  void Visible() {
    hold_ = false;
    if (owedSeparators_ > 0 && cells_ > 0) {
      // A row's empty first cells: "| b", not " | b".
      WriteText(hasText_ ? U" |" : U"|");
      for (--owedSeparators_; owedSeparators_ > 0; --owedSeparators_) WriteText(U" |");
      pendingSpace_ = true;
    }
    if (!hasText_) {
      para_.spacing = spacing_;
      for (std::size_t index : waiting_) paragraphPlaces_.push_back(index);
      waiting_.clear();
    }
    hasText_ = true;
    SyncStyle();
  }

  void WriteText(std::u32string_view text) {
    SyncStyle();
    for (char32_t c : text) code_.Append(c, para_.bytes, last_);
  }

  Style Wanted() const {
    Style style;
    if (emphasis_ & kSuperscript) {
      style.font = kSupFont;
    } else if (emphasis_ & kSubscript) {
      style.font = kSubFont;
    } else if ((emphasis_ & kMonospace) || preformatted_ > 0) {
      style.font = kFixed;
    } else if (headingFont_ != kRegular) {
      style.font = headingFont_;
    } else if (emphasis_ & kBold) {
      style.font = kBoldFont;
    }
    style.italic = emphasis_ & kItalic;
    style.underline = emphasis_ & kUnderline;
    style.strike = emphasis_ & kStrike;
    style.link = link_;
    style.margin = margin_;
    return style;
  }

  void SyncStyle() { Write(Wanted()); }

  // Writes the functions that take the paragraph from `written_` to `to`.
  void Write(const Style& to) {
    if (to.margin != written_.margin)
      Function(kMargin, {static_cast<unsigned char>(std::min(to.margin, 255u)), 0});
    if (to.link != written_.link) {
      if (written_.link) Function(kLinkEnd, {});
      if (to.link) {
        const Link& link = links_[*to.link];
        if (link.internal) {
          Function(kParagraphLink, {0, 0, 0, 0}, Reference::Kind::kPlace, link.index);
        } else {
          Function(kPageLink, {0, 0}, Reference::Kind::kUrl, link.index);
        }
      }
    }
    if (to.font != written_.font) Function(kSetFont, {to.font});
    if (to.italic != written_.italic) Function(to.italic ? kItalic : kItalicEnd, {});
    if (to.underline != written_.underline) Function(to.underline ? kUnderline : kUnderlineEnd, {});
    if (to.strike != written_.strike) Function(to.strike ? kStrike : kStrikeEnd, {});
    written_ = to;
  }

  void Function(unsigned char code, std::initializer_list<unsigned char> arguments,
                std::optional<Reference::Kind> reference = std::nullopt, std::size_t index = 0) {
    // A line break, a picture or a rule stands between characters; a style does not.
    if (code == kNewLine || code == kImage || code == kRule) last_ = {};
    para_.bytes.push_back('\0');
    para_.bytes.push_back(static_cast<char>(code));
    if (reference) references_.push_back({*reference, para_.bytes.size(), index});
    for (unsigned char argument : arguments) para_.bytes.push_back(static_cast<char>(argument));
  }

  // Paragraphs and records

  // The next content starts a new paragraph with `spacing` above it; within
  // a cell, after a space; right after a list item's label, on its line.
  void Break(unsigned spacing) {
    if (hold_) return;
    if (cells_ > 0) {
      pendingSpace_ = hasText_;
      return;
    }
    EndParagraph();
    spacing_ = std::max(spacing_, spacing);
  }

  void EndParagraph() {
    pendingSpace_ = false;
    if (!hasText_) return;
    Write(Style{});
    if (record_.Size() + para_.bytes.size() > kRecordText && !record_.paragraphs.empty()) {
      layout_.records.push_back(std::move(record_));
      record_ = TextRecord{};
    }
    const Place place{layout_.records.size(), record_.paragraphs.size()};
    for (std::size_t index : paragraphPlaces_) Bind(index, place);
    const std::size_t start = record_.Size();
    for (Reference reference : references_) {
      reference.at += start;
      record_.references.push_back(reference);
    }
    record_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
    last_ = {};
    paragraphPlaces_.clear();
    references_.clear();
    hasText_ = false;
    spacing_ = 0;
    written_ = Style{};
  }

  std::size_t NewPlace() {
    layout_.places.emplace_back();
    bound_.push_back(false);
    return layout_.places.size() - 1;
  }

  std::size_t PlaceOf(const std::string& anchor) {
    const auto [found, isNew] = placeOf_.try_emplace(anchor, 0);
    if (isNew) found->second = NewPlace();
    return found->second;
  }

  // The first paragraph an anchor was met before is where it leads.
  void Bind(std::size_t index, Place place) {
    if (bound_[index]) return;
    bound_[index] = true;
    layout_.places[index] = place;
  }

  void Bookmarks(const Document& document) {
    std::vector<std::pair<std::u32string, std::size_t>> marks;
    if (!document.contents.empty()) {
      for (const ContentsEntry& entry : document.contents)
        if (const auto place = placeOf_.find(entry.target); place != placeOf_.end())
          marks.emplace_back(entry.label, place->second);
    } else {
      marks = headings_;
    }
    std::set<std::string> taken;
    for (const auto& [label, index] : marks) {
      std::string name = BookmarkName(label);
      if (name.empty()) continue;
      const std::string whole = name;
      for (int number = 2; taken.contains(name); ++number)
        name = whole.substr(0, kLongestBookmark - 4) + " " + std::to_string(number);
      taken.insert(name);
      layout_.bookmarks.push_back({name, layout_.places[index]});
    }
  }

  // The label's words, in the code page, at most kLongestBookmark bytes.
  std::string BookmarkName(std::u32string_view label) const {
    std::string name;
    bool space = false;
    WrittenCharacter last;
    for (char32_t c : label) {
      if (IsHtmlSpace(c) || IsFixedSpace(c)) {
        space = !name.empty();
      } else if (!IsDropped(c)) {
        if (std::exchange(space, false)) code_.Append(U' ', name, last);
        code_.Append(c, name, last);
      }
    }
    if (name.size() > kLongestBookmark) name.resize(kLongestBookmark);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  }

  CodePageWriter code_;
  WrittenCharacter last_;          // the paragraph's last character, if nothing came after it
  std::set<std::string> anchors_;  // the anchors the document has, which links may lead to
  Layout layout_;
  TextRecord record_;
  Paragraph para_;
  bool hasText_ = false;
  bool pendingSpace_ = false;
  bool hold_ = false;
  unsigned spacing_ = 0;
  std::vector<Reference> references_;         // of para_, at offsets in it
  std::vector<std::size_t> paragraphPlaces_;  // places para_ holds
  std::vector<std::size_t> waiting_;          // places met before the next text
  std::vector<bool> bound_;
  std::map<std::string, std::size_t> placeOf_;  // anchor -> place
  std::vector<std::size_t> notePlaces_;         // where each note is
  std::vector<Link> links_;
  std::optional<std::size_t> link_;
  std::map<std::string_view, std::vector<std::size_t>> pictures_;  // bytes -> image records
  unsigned emphasis_ = 0;
  int permalinks_ = 0;
  unsigned char headingFont_ = kRegular;
  unsigned margin_ = 0;
  int preformatted_ = 0;
  int cells_ = 0;
  int owedSeparators_ = 0;
  Style written_;
  std::optional<std::u32string> headingName_;
  std::size_t headingPlace_ = 0;
  std::vector<std::pair<std::u32string, std::size_t>> headings_;
};

}  // namespace

std::size_t TextRecord::Size() const {
  std::size_t size = 0;
  for (const Paragraph& paragraph : paragraphs) size += paragraph.bytes.size();
  return size;
}

Layout LayOut(const Document& document, Encoding codePage) {
  Writer writer(codePage, AnchorNames(document.blocks), document.notes.size());
  writer.Blocks(document.blocks);
  writer.Notes(document.notes);
  return writer.Finish(document);
}

}  // namespace morvanedoc::plucker
