#include "morvanedoc/model/Builder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace morvanedoc {
namespace {

bool HoldsInlines(Block::Kind kind) {
  return kind == Block::Kind::kPlain || kind == Block::Kind::kVerbatim;
}

std::u32string Decimal(std::size_t number) {
  std::u32string digits;
  for (const char c : std::to_string(number)) digits.push_back(static_cast<char32_t>(c));
  return digits;
}

}  // namespace

DocumentBuilder::DocumentBuilder() {
  top_.kind = Block::Kind::kChapter;
  open_.push_back(&top_);
}

void DocumentBuilder::Open(Block block) {
  if (open_.size() > kDeepestBlocks) {
    ++uncounted_;
    return;
  }
  std::vector<Block>& siblings = Current().children;
  siblings.push_back(std::move(block));
  open_.push_back(&siblings.back());
  present_.clear();
}

void DocumentBuilder::Close() {
  if (uncounted_ > 0) {
    --uncounted_;
    return;
  }
  if (open_.size() == 1) return;
  // Anchors at a chapter's end lead there, not into the next chapter.
  if (Current().kind == Block::Kind::kChapter) FlushAnchors();
  open_.pop_back();
  present_.clear();
}

Block::Kind DocumentBuilder::Innermost() const { return open_.back()->kind; }

// The inlines of the innermost block, or of the kPlain block that carries
// on its loose text.
std::vector<Inline>& DocumentBuilder::InlineTarget() {
  Block& block = Current();
  if (HoldsInlines(block.kind)) return block.inlines;
  if (block.children.empty() || block.children.back().kind != Block::Kind::kPlain) {
    block.children.push_back(Block{});
    present_.clear();
  }
  return block.children.back().inlines;
}

// Appends `item` inside every open span, making in this run of inlines the
// ones not made here yet.
void DocumentBuilder::Append(Inline item) {
  std::vector<Inline>* container = &InlineTarget();
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    if (i >= present_.size() || present_[i] != spans_[i].id) {
      present_.resize(i);
      container->push_back(spans_[i].shape);
      present_.push_back(spans_[i].id);
    }
    container = &container->back().children;
  }
  for (std::string& name : anchors_) {
    Inline anchor;
    anchor.kind = Inline::Kind::kAnchor;
    anchor.target = std::move(name);
    container->push_back(std::move(anchor));
  }
  anchors_.clear();
  if (item.kind == Inline::Kind::kText && !container->empty() &&
      container->back().kind == Inline::Kind::kText) {
    container->back().text += item.text;
    return;
  }
  container->push_back(std::move(item));
}

void DocumentBuilder::Text(std::u32string_view text) {
  if (text.empty()) return;
  Inline item;
  item.text = text;
  Append(std::move(item));
}

void DocumentBuilder::LineBreak() {
  Inline item;
  item.kind = Inline::Kind::kLineBreak;
  Append(std::move(item));
}

void DocumentBuilder::AddPicture(Picture picture) {
  Inline item;
  item.kind = Inline::Kind::kPicture;
  item.picture = std::move(picture);
  Append(std::move(item));
}

void DocumentBuilder::Anchor(std::string name) { anchors_.push_back(std::move(name)); }

std::size_t DocumentBuilder::Begin(Inline shape) {
  if (spans_.size() < kDeepestSpans) spans_.push_back({std::move(shape), nextSpanId_});
  return nextSpanId_++;
}

std::size_t DocumentBuilder::BeginSpan(unsigned emphasis, bool permalink) {
  Inline shape;
  shape.kind = Inline::Kind::kSpan;
  shape.emphasis = emphasis;
  shape.permalink = permalink;
  return Begin(std::move(shape));
}

std::size_t DocumentBuilder::BeginLink(std::string target, bool internal) {
  Inline shape;
  shape.kind = Inline::Kind::kLink;
  shape.target = std::move(target);
  shape.internal = internal;
  return Begin(std::move(shape));
}

// The spans inside the one ended go on, made anew after it.
void DocumentBuilder::EndSpan(std::size_t span) {
  const auto at =
      std::find_if(spans_.begin(), spans_.end(), [&](const Span& open) { return open.id == span; });
  if (at == spans_.end()) return;
  const auto index = static_cast<std::size_t>(at - spans_.begin());
  spans_.erase(at);
  if (present_.size() > index) present_.resize(index);
}

std::size_t DocumentBuilder::BeginNote() {
  if (body_) {
    ++nestedNotes_;
    return notes_.size() - 1;
  }
  notes_.push_back({Decimal(notes_.size() + 1), {}});
  NoteMark(notes_.size() - 1);
  body_ = Place{std::exchange(open_, {&note_}), std::exchange(spans_, {}),
                std::exchange(present_, {}), std::exchange(uncounted_, 0)};
  note_ = Block{};
  note_.kind = Block::Kind::kChapter;
  return notes_.size() - 1;
}

void DocumentBuilder::EndNote() {
  if (!body_) return;
  if (nestedNotes_ > 0) {
    --nestedNotes_;
    return;
  }
  FlushAnchors();  // anchors at a note's end stay in it
  notes_.back().blocks = std::exchange(note_.children, {});
  open_ = std::move(body_->open);
  spans_ = std::move(body_->spans);
  present_ = std::move(body_->present);
  uncounted_ = body_->uncounted;
  body_.reset();
}

void DocumentBuilder::NoteMark(std::size_t note) {
  if (note >= notes_.size()) return;
  Inline mark;
  mark.kind = Inline::Kind::kNoteMark;
  mark.text = notes_[note].mark;
  mark.note = note;
  Append(std::move(mark));
}

// Anchors that no content followed, at the end of the innermost block.
void DocumentBuilder::FlushAnchors() {
  if (anchors_.empty()) return;
  std::vector<Inline>& inlines = InlineTarget();
  for (std::string& name : anchors_) {
    Inline anchor;
    anchor.kind = Inline::Kind::kAnchor;
    anchor.target = std::move(name);
    inlines.push_back(std::move(anchor));
  }
  anchors_.clear();
}

std::vector<Block> DocumentBuilder::Finish() {
  nestedNotes_ = 0;
  EndNote();
  FlushAnchors();
  open_.resize(1);
  uncounted_ = 0;
  present_.clear();
  spans_.clear();
  return std::exchange(top_.children, {});
}

}  // namespace morvanedoc
