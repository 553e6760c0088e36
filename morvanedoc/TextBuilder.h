#pragma once
// The text of a database as a document's markup lays it out: lines,
// paragraphs, collapsed white space and bookmarks, written in a code page.
// Portable C++.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/CodePage.h"

namespace morvanedoc {

// A place in the text a reader offers in its table of contents.
struct Bookmark {
  std::string name;  // in the text's code page, at most kBookmarkNameLength bytes
  std::uint32_t offset = 0;
};
inline constexpr std::size_t kBookmarkNameLength = 15;

struct DocumentText {
  std::string text;  // in the ANSI code page, lines end in LF
  std::vector<Bookmark> bookmarks;
};

class TextBuilder {
 public:
  explicit TextBuilder(Encoding codePage) : writer_(codePage) {}

  // Flowing text: a run of white space becomes one space, none at a line's
  // start or end.
  void Flow(char32_t c);
  // Preformatted text: spaces and line feeds stay as they are.
  void Keep(char32_t c);
  // A line break, even on an empty line (but not before any text).
  void BreakLine();
  // The next text starts on a new line / after an empty line.
  void EndLine();
  void EndParagraph();
  // Text that must stand as written, such as a list item's bullet.
  void Mark(std::u32string_view marker);

  // The text from here to EndBookmark becomes a bookmark's name.
  void BeginBookmark();
  void EndBookmark();

  // Asks for the offset of the next character written (past the line
  // breaks owed before it): Places()[the number returned] after Finish, or
  // the text's length when no character followed.
  std::size_t MarkPlace();
  const std::vector<std::uint32_t>& Places() const { return places_; }

  DocumentText Finish();

 private:
  void Visible(char32_t c);

  CodePageWriter writer_;
  DocumentText result_;
  int pendingBreaks_ = 0;   // line feeds owed before the next text
  int trailingBreaks_ = 0;  // line feeds the text ends in
  bool pendingSpace_ = false;
  bool capturing_ = false;
  std::size_t captureStart_ = std::string::npos;
  std::vector<std::uint32_t> places_;
  std::size_t placesResolved_ = 0;
};

}  // namespace morvanedoc
