#pragma once
// The text of a database as a document's markup lays it out: lines,
// paragraphs, collapsed white space and bookmarks, written in a code page.
// Portable C++.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/Spaces.h"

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

// Cuts bookmark names, given whole, to kBookmarkNameLength bytes. A name
// whose first bytes another name shares keeps the part where the two differ
// instead ("Typedef xsltStylePreComp" and "Typedef xsltStylesheet" become
// "xsltStylePreCom" and "xsltStylesheet"), so that two bookmarks share a name
// only when their whole names are the same.
void ShortenBookmarkNames(std::vector<Bookmark>& bookmarks);

// Lays text out as a browser shows it: no line ends in white space, and
// there are never two empty lines in a row.
class TextBuilder {
 public:
  explicit TextBuilder(Encoding codePage) : writer_(codePage) {}

  // Flowing text: a run of white space becomes one space, none at a line's
  // start or end. A non-breaking or typographic space is a plain space that
  // does not collapse.
  void Flow(char32_t c);
  // Preformatted text: spaces and line feeds stay as they are.
  void Keep(char32_t c);
  // A line break, even on an empty line (but not before any text).
  void BreakLine();
  // The next text starts on a new line / after an empty line.
  void EndLine();
  void EndParagraph();
  // Text that must stand as written, such as a rule line.
  void Literal(std::u32string_view text);
  // A list item's bullet or number: the item's text, even when a block
  // starts it, follows on the same line.
  void Mark(std::u32string_view marker);
  // A table cell: its text, if it has any, follows the row's earlier cells
  // after a tab each, so that it stands in its column; an empty cell's tab
  // is written only before a later cell's text.
  void Cell(bool firstInRow);
  // The tabs owed before the next text. A row's end drops the ones its
  // cells added (its empty last cells' tabs), keeping those owed before
  // it began (`owedBefore`, for a table in a cell).
  std::size_t OwedTabs() const { return owedTabs_; }
  void EndRow(std::size_t owedBefore) { owedTabs_ = std::min(owedTabs_, owedBefore); }
  // An item or a cell ends: block ends break lines again, even where it
  // had no text.
  void EndItem() { holdLine_ = false; }

  // The text from here to EndBookmark names a bookmark at its start. Text
  // between PauseBookmarkName and ResumeBookmarkName (a permalink's mark) is
  // no part of the name.
  void BeginBookmark();
  void EndBookmark();
  void PauseBookmarkName() { namePaused_ = true; }
  void ResumeBookmarkName() { namePaused_ = false; }

  // Asks for the offset of the next character written (past the line
  // breaks owed before it): Places()[the number returned] after Finish, or
  // the text's length when no character followed.
  std::size_t MarkPlace();
  const std::vector<std::uint32_t>& Places() const { return places_; }

  DocumentText Finish();

 private:
  void Visible(char32_t c);
  void NewLine();

  CodePageWriter writer_;
  WrittenCharacter last_;      // the text's last character, if nothing came after it
  WrittenCharacter nameLast_;  // the same in the bookmark's name
  DocumentText result_;
  int pendingBreaks_ = 0;   // line feeds owed before the next text
  int trailingBreaks_ = 0;  // line feeds the text ends in
  bool pendingSpace_ = false;
  std::size_t owedTabs_ = 0;  // cells' separators, owed before the next text
  bool holdLine_ = false;     // block starts add no line break until the next text
  bool rowHasText_ = false;   // a table row's cells so far have text
  bool capturing_ = false;
  bool namePaused_ = false;
  std::size_t captureStart_ = std::string::npos;
  std::string name_;  // the bookmark's name so far, as written
  std::vector<std::uint32_t> places_;
  std::size_t placesResolved_ = 0;
};

}  // namespace morvanedoc
