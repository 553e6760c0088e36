#include "morvanedoc/TextBuilder.h"

#include <algorithm>
#include <limits>

namespace morvanedoc {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Characters that never reach the text: NUL and the other controls, and
// the soft hyphen, which a browser shows only where it breaks a line.
bool IsDropped(char32_t c) {
  return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || c == 0xAD;
}

}  // namespace

void TextBuilder::Flow(char32_t c) {
  if (IsSpace(c)) {
    pendingSpace_ = true;
  } else if (!IsDropped(c)) {
    Visible(c);
  }
}

void TextBuilder::Keep(char32_t c) {
  if (c == '\r' || IsDropped(c)) return;
  pendingSpace_ = false;
  Visible(c);
}

void TextBuilder::BreakLine() {
  if (result_.text.empty()) return;
  Visible('\n');
}

void TextBuilder::EndLine() {
  pendingBreaks_ = std::max(pendingBreaks_, 1);
  pendingSpace_ = false;
}

void TextBuilder::EndParagraph() {
  pendingBreaks_ = 2;
  pendingSpace_ = false;
}

void TextBuilder::Mark(std::u32string_view marker) {
  for (char32_t c : marker) Visible(c);
  pendingSpace_ = false;
}

void TextBuilder::BeginBookmark() {
  capturing_ = true;
  captureStart_ = std::string::npos;
}

void TextBuilder::EndBookmark() {
  if (capturing_ && captureStart_ != std::string::npos &&
      captureStart_ <= std::numeric_limits<std::uint32_t>::max()) {
    std::string name = result_.text.substr(captureStart_);
    std::replace(name.begin(), name.end(), '\n', ' ');
    name.resize(std::min(name.size(), kBookmarkNameLength));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    result_.bookmarks.push_back({std::move(name), static_cast<std::uint32_t>(captureStart_)});
  }
  capturing_ = false;
}

std::size_t TextBuilder::MarkPlace() {
  places_.push_back(0);
  return places_.size() - 1;
}

DocumentText TextBuilder::Finish() {
  std::string& text = result_.text;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (i >= placesResolved_ || places_[i] > text.size())
      places_[i] = static_cast<std::uint32_t>(text.size());
  }
  // A heading of nothing but white space at the end started in what was
  // just trimmed: it would point past the text.
  std::erase_if(result_.bookmarks,
                [&](const Bookmark& bookmark) { return bookmark.offset > text.size(); });
  return std::move(result_);
}

// Writes one character, after the line breaks and the space owed before it.
void TextBuilder::Visible(char32_t c) {
  std::string& text = result_.text;
  if (!text.empty()) {
    for (; trailingBreaks_ < pendingBreaks_; ++trailingBreaks_) text.push_back('\n');
    if (pendingSpace_ && trailingBreaks_ == 0 && text.back() != ' ' && text.back() != '\t')
      text.push_back(' ');
  }
  pendingBreaks_ = 0;
  pendingSpace_ = false;
  if (capturing_ && captureStart_ == std::string::npos && c != '\n') captureStart_ = text.size();
  if (c != '\n') {
    for (; placesResolved_ < places_.size(); ++placesResolved_)
      places_[placesResolved_] = static_cast<std::uint32_t>(text.size());
  }
  if (c == '\n') {
    text.push_back('\n');
    ++trailingBreaks_;
    return;
  }
  const std::size_t before = text.size();
  writer_.Append(c, text);
  if (text.size() > before) trailingBreaks_ = 0;
}

}  // namespace morvanedoc
