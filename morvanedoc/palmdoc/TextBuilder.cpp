#include "morvanedoc/palmdoc/TextBuilder.h"

#include <algorithm>
#include <limits>

#include "morvanedoc/text/Ascii.h"

namespace morvanedoc {
namespace {

// Characters that never reach the text: NUL and the other controls, and
// the soft hyphen, which a browser shows only where it breaks a line.
bool IsDropped(char32_t c) {
  return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || c == 0xAD;
}

// A heading's permalink mark: shown, but no part of its bookmark's name.
constexpr char32_t kPilcrow = 0xB6;

// The words of a written name joined by single spaces, without the lone
// "#" that marks a link to the heading itself.
std::string NormalisedName(const std::string& written) {
  std::string name;
  std::size_t at = 0;
  while (at < written.size()) {
    const std::size_t start = written.find_first_not_of(" \t\n", at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(written.find_first_of(" \t\n", start), written.size());
    const std::string_view word(written.data() + start, end - start);
    if (word != "#") {
      if (!name.empty()) name.push_back(' ');
      name += word;
    }
    at = end;
  }
  return name;
}

}  // namespace

void TextBuilder::Flow(char32_t c) {
  if (IsHtmlSpace(c)) {
    pendingSpace_ = true;
  } else if (IsFixedSpace(c)) {
    Visible(' ');
  } else if (!IsDropped(c)) {
    Visible(c);
  }
}

void TextBuilder::Keep(char32_t c) {
  if (c == '\r' || IsDropped(c)) return;
  pendingSpace_ = false;
  Visible(IsFixedSpace(c) ? U' ' : c);
}

void TextBuilder::BreakLine() {
  if (result_.text.empty()) return;
  Visible('\n');
}

void TextBuilder::EndLine() {
  if (holdLine_) return;
  pendingBreaks_ = std::max(pendingBreaks_, 1);
  pendingSpace_ = false;
}

void TextBuilder::EndParagraph() {
  if (holdLine_) return;
  pendingBreaks_ = 2;
  pendingSpace_ = false;
}

void TextBuilder::Literal(std::u32string_view text) {
  for (char32_t c : text) Visible(c);
  pendingSpace_ = false;
}

void TextBuilder::Mark(std::u32string_view marker) {
  Literal(marker);
  holdLine_ = true;
}

void TextBuilder::Cell(bool firstInRow) {
  if (firstInRow) {
    rowHasText_ = false;
  } else {
    if (rowHasText_) pendingBreaks_ = 0;
    ++owedTabs_;
  }
  holdLine_ = true;
}

void TextBuilder::BeginBookmark() {
  capturing_ = true;
  namePaused_ = false;
  captureStart_ = std::string::npos;
  name_.clear();
  nameLast_ = {};
}

void TextBuilder::EndBookmark() {
  if (capturing_ && captureStart_ != std::string::npos &&
      captureStart_ <= std::numeric_limits<std::uint32_t>::max()) {
    result_.bookmarks.push_back({NormalisedName(name_), static_cast<std::uint32_t>(captureStart_)});
  }
  capturing_ = false;
  name_.clear();
  nameLast_ = {};
}

std::size_t TextBuilder::MarkPlace() {
  places_.push_back(0);
  return places_.size() - 1;
}

DocumentText TextBuilder::Finish() {
  std::string& text = result_.text;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
    text.pop_back();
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

// Writes one character, after the line breaks and the space or tabs owed
// before it (tabs even at a line's start: a row's empty first cells).
void TextBuilder::Visible(char32_t c) {
  std::string& text = result_.text;
  // A line of nothing but spaces goes entirely, and with it the break.
  while (!text.empty() && trailingBreaks_ < pendingBreaks_ && trailingBreaks_ < 2) NewLine();
  std::size_t before = text.size();
  if (c != '\n' && owedTabs_ > 0) {
    text.append(owedTabs_, '\t');
  } else if (!text.empty() && trailingBreaks_ == 0 && c != '\n' && pendingSpace_ &&
             text.back() != ' ' && text.back() != '\t') {
    text.push_back(' ');
  }
  if (text.size() > before) last_ = nameLast_ = {};  // a space or a tab stands between
  pendingBreaks_ = 0;
  owedTabs_ = 0;
  pendingSpace_ = holdLine_ = false;
  if (c == '\n') {
    NewLine();
    return;
  }
  for (; placesResolved_ < places_.size(); ++placesResolved_)
    places_[placesResolved_] = static_cast<std::uint32_t>(text.size());
  if (capturing_ && captureStart_ == std::string::npos) captureStart_ = before = text.size();
  const std::size_t written = text.size();
  writer_.Append(c, text, last_);
  if (text.size() > written) trailingBreaks_ = 0;
  rowHasText_ = true;
  if (capturing_ && !namePaused_ && c != kPilcrow) {
    // Written again rather than copied: a capital after it may raise its form.
    name_.append(text, before, written - before);
    writer_.Append(c, name_, nameLast_);
  } else {
    nameLast_ = {};
  }
}

// Ends the line without the white space it ends in, unless the text already
// ends in an empty line.
void TextBuilder::NewLine() {
  std::string& text = result_.text;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  if (captureStart_ != std::string::npos && captureStart_ >= text.size())
    captureStart_ = std::string::npos;
  last_ = nameLast_ = {};
  if (text.empty()) return;
  trailingBreaks_ = 0;
  while (trailingBreaks_ < 2 && text.size() > static_cast<std::size_t>(trailingBreaks_) &&
         text[text.size() - 1 - static_cast<std::size_t>(trailingBreaks_)] == '\n')
    ++trailingBreaks_;
  if (trailingBreaks_ >= 2) return;
  text.push_back('\n');
  ++trailingBreaks_;
  if (capturing_ && !namePaused_) name_.push_back(' ');
}

}  // namespace morvanedoc
