#include "morvanedoc/wordproc/Paragraphs.h"

#include <algorithm>
#include <utility>

#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/Spaces.h"

namespace morvanedoc {
namespace {

constexpr int kDeepestHeading = 6;
constexpr int kLastOutlineLevel = 8;  // beyond it, a paragraph is body text
constexpr unsigned kScripts = kSuperscript | kSubscript;

template <class Char>
int OutlineLevelOf(std::basic_string_view<Char> name) {
  name = name.substr(0, name.find(Char{','}));
  const auto blank = [](Char c) { return c == Char{' '} || c == Char{'\t'}; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  constexpr std::string_view kHeading = "heading";
  if (name.size() <= kHeading.size()) return -1;
  for (std::size_t i = 0; i < kHeading.size(); ++i)
    if (AsciiLower(name[i]) != static_cast<Char>(kHeading[i])) return -1;
  name.remove_prefix(kHeading.size());
  if (name.size() == 2 && name.front() == Char{' '}) name.remove_prefix(1);
  if (name.size() != 1 || name.front() < Char{'1'} || name.front() > Char{'9'}) return -1;
  return static_cast<int>(name.front() - Char{'1'});
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Letters a label counts in: Latin and Cyrillic ones.
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x4FF);
}

}  // namespace

int OutlineLevelOfStyleName(std::u32string_view name) { return OutlineLevelOf(name); }
int OutlineLevelOfStyleName(std::string_view name) { return OutlineLevelOf(name); }

ListLabel LabelOf(std::u32string text) {
  ListLabel label;
  if (text.empty()) return label;
  if (std::any_of(text.begin(), text.end(), IsDigit)) {
    label.kind = ListLabel::Kind::kNumber;
  } else if (std::any_of(text.begin(), text.end(), IsLetter)) {
    label.kind = ListLabel::Kind::kLetter;
  } else {
    label.kind = ListLabel::Kind::kBullet;
  }
  label.text = std::move(text);
  return label;
}

void ParagraphBuilder::BeginParagraph(const ParagraphProperties& properties) {
  CloseParagraph();
  if (Innermost(Part::kTable) || Innermost(Part::kRow)) BeginCell();
  const bool runOn = Innermost(Part::kCell);
  const bool item = properties.label.kind != ListLabel::Kind::kNone;
  const bool heading = properties.outlineLevel >= 0 && properties.outlineLevel <= kLastOutlineLevel;
  if (!runOn && item && !Innermost(Part::kList)) Push(Part::kList, Block::Kind::kList);
  if (!runOn && !item && Innermost(Part::kList)) Pop();
  if (heading) {
    Block block;
    block.kind = Block::Kind::kHeading;
    block.level = std::min(properties.outlineLevel + 1, kDeepestHeading);
    // A heading holding a list item keeps to the item's lines.
    block.spacing = runOn  ? Block::Spacing::kRunOn
                    : item ? Block::Spacing::kLines
                           : Block::Spacing::kBelow;
    out_.Open(std::move(block));
    ++paragraphBlocks_;
  }
  if (item || !heading) {
    Block block;
    block.kind = item ? Block::Kind::kListItem : Block::Kind::kParagraph;
    block.label = properties.label;
    block.depth = properties.depth;
    if (runOn) {
      block.spacing = Block::Spacing::kRunOn;
    } else if (!item) {
      block.spacing = Block::Spacing::kBelow;
    }
    out_.Open(std::move(block));
    ++paragraphBlocks_;
  }
  paragraphSetApart_ = !item;
}

void ParagraphBuilder::Text(std::u32string_view text, unsigned emphasis) {
  if (noteStart_) {
    while (!text.empty() && (IsHtmlSpace(text.front()) || IsFixedSpace(text.front())))
      text.remove_prefix(1);
    noteStart_ = text.empty();
  }
  if (text.empty()) return;
  if (!InParagraph()) BeginParagraph({});
  SetEmphasis(emphasis);
  out_.Text(text);
}

// A superscript's text is written as one piece, in which a tab or a line
// break would be lost: they stand outside it.
void ParagraphBuilder::Tab(unsigned emphasis) {
  if (noteStart_) return;
  if (!InParagraph()) BeginParagraph({});
  SetEmphasis(emphasis & ~kScripts);
  const std::size_t tab = out_.BeginSpan(kKeptSpace);
  out_.Text(U'\t');
  out_.EndSpan(tab);
}

void ParagraphBuilder::LineBreak() {
  if (noteStart_) return;
  if (!InParagraph()) BeginParagraph({});
  SetEmphasis(emphasis_ & ~kScripts);
  out_.LineBreak();
}

void ParagraphBuilder::Picture(morvanedoc::Picture picture) {
  if (!InParagraph()) BeginParagraph({});
  picture.altInText = false;
  out_.AddPicture(std::move(picture));
}

void ParagraphBuilder::PageBreak() {
  if (InParagraph()) {
    LineBreak();
    LineBreak();
  } else if (!lastSetApart_ && (parts_.empty() || Innermost(Part::kList))) {
    EndParagraph();  // an empty paragraph sets the next block apart
  }
}

void ParagraphBuilder::EndParagraph() {
  if (!InParagraph()) {
    if (!parts_.empty() && !Innermost(Part::kList)) return;
    BeginParagraph({});
  }
  CloseParagraph();
}

void ParagraphBuilder::BeginTable(bool setApart) {
  CloseParagraph();
  if (Innermost(Part::kList)) Pop();
  if (Innermost(Part::kTable) || Innermost(Part::kRow)) BeginCell();
  Push(Part::kTable, Block::Kind::kTable, setApart);
}

void ParagraphBuilder::BeginRow() {
  CloseParagraph();
  while (Innermost(Part::kCell) || Innermost(Part::kRow)) Pop();
  if (!Innermost(Part::kTable)) BeginTable(false);
  Push(Part::kRow, Block::Kind::kRow);
}

void ParagraphBuilder::BeginCell() {
  CloseParagraph();
  if (Innermost(Part::kCell)) Pop();
  if (!Innermost(Part::kRow)) BeginRow();
  Push(Part::kCell, Block::Kind::kCell);
}

bool ParagraphBuilder::InCell() const { return Innermost(Part::kCell); }

void ParagraphBuilder::EndCell() {
  CloseParagraph();
  if (Innermost(Part::kCell)) Pop();
}

void ParagraphBuilder::EndRow() {
  EndCell();
  if (Innermost(Part::kRow)) Pop();
}

void ParagraphBuilder::EndTable() {
  EndRow();
  if (Innermost(Part::kTable)) Pop();
}

std::size_t ParagraphBuilder::BeginNote() {
  if (notes_++ > 0) return out_.BeginNote();
  if (!InParagraph()) BeginParagraph({});
  const std::size_t note = out_.BeginNote();
  body_ = Body{std::exchange(parts_, {}),
               std::exchange(openedTables_, 0),
               std::exchange(paragraphBlocks_, 0),
               paragraphSetApart_,
               std::exchange(lastSetApart_, true),
               std::exchange(emphasis_, 0u),
               span_};
  noteStart_ = true;
  return note;
}

void ParagraphBuilder::EndNote() {
  if (notes_ == 0) return;
  if (--notes_ > 0) {
    out_.EndNote();
    return;
  }
  CloseAll();
  out_.EndNote();
  noteStart_ = false;
  parts_ = std::move(body_->parts);
  openedTables_ = body_->openedTables;
  paragraphBlocks_ = body_->paragraphBlocks;
  paragraphSetApart_ = body_->paragraphSetApart;
  lastSetApart_ = body_->lastSetApart;
  emphasis_ = body_->emphasis;
  span_ = body_->span;
  body_.reset();
}

void ParagraphBuilder::NoteMark(std::size_t note) {
  if (!InParagraph()) BeginParagraph({});
  out_.NoteMark(note);
}

void ParagraphBuilder::Finish() {
  while (notes_ > 0) EndNote();
  CloseAll();
}

void ParagraphBuilder::CloseAll() {
  CloseParagraph();
  while (!parts_.empty()) Pop();
}

void ParagraphBuilder::Push(Part part, Block::Kind kind, bool setApart) {
  bool opened = parts_.empty() || parts_.back().opened;
  if (part == Part::kTable) opened = opened && openedTables_ < kDeepestTable;
  if (opened) {
    Block block;
    block.kind = kind;
    if (setApart) block.spacing = Block::Spacing::kBelow;
    out_.Open(std::move(block));
    if (part == Part::kTable) ++openedTables_;
  }
  parts_.push_back({part, opened, setApart});
}

void ParagraphBuilder::Pop() {
  const Open open = parts_.back();
  parts_.pop_back();
  if (!open.opened) return;
  out_.Close();
  if (open.part == Part::kTable) {
    --openedTables_;
    lastSetApart_ = open.setApart;
  }
}

void ParagraphBuilder::CloseParagraph() {
  if (!InParagraph()) return;
  SetEmphasis(0);
  for (; paragraphBlocks_ > 0; --paragraphBlocks_) out_.Close();
  if (!InCell()) lastSetApart_ = paragraphSetApart_;
}

void ParagraphBuilder::SetEmphasis(unsigned emphasis) {
  if (emphasis == emphasis_) return;
  if (emphasis_ != 0) out_.EndSpan(span_);
  emphasis_ = emphasis;
  if (emphasis != 0) span_ = out_.BeginSpan(emphasis);
}

}  // namespace morvanedoc
