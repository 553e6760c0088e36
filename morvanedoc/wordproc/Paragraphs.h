#pragma once
// What the word-processor readers (rtf/, docx/) share: how a paragraph's
// properties make it a heading or a list item, and how its paragraphs and
// tables become blocks, laid out as a word processor lays them out.
// Portable C++.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morvanedoc/model/Builder.h"
#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// The outline level (0 to 8) a paragraph style's name gives: "heading 1" to
// "heading 9", or the ids Word gives those styles, "Heading1" to "Heading9";
// ASCII case, blanks around the name and aliases after a comma ("heading
// 2,H2") ignored. -1 for any other name.
int OutlineLevelOfStyleName(std::u32string_view name);
int OutlineLevelOfStyleName(std::string_view name);

// A list label as shown ("•", "2.", "1.a)", "iv."): a number when it holds a
// digit, else a letter when it holds a letter, else a bullet; kNone when
// empty.
ListLabel LabelOf(std::u32string text);

// What a word processor says of a paragraph before its content.
struct ParagraphProperties {
  int outlineLevel = -1;  // 0 to 8 for a heading, by the paragraph or its style
  ListLabel label;        // kNone for a paragraph in no list
  int depth = 0;          // its list's level, as the source gives it
};

// Builds a word processor's paragraphs and tables, in order, into `out`:
// - a paragraph stands apart from what follows it only (Block::Spacing's
//   kBelow); outline levels 0 to 8 make headings of levels 1 to 6;
// - list paragraphs follow each other line by line, in one list; one that
//   is also a heading is a heading holding the item, so that the label is
//   part of what the heading says;
// - a table cell's paragraphs run on after a space, so that its row stays
//   one line;
// - runs of emphasis are spans; a tab is a span whose white space is kept;
// - a note's paragraphs are built apart, as DocumentBuilder builds notes.
class ParagraphBuilder {
 public:
  explicit ParagraphBuilder(DocumentBuilder& out) : out_(out) {}
  ParagraphBuilder(const ParagraphBuilder&) = delete;
  ParagraphBuilder& operator=(const ParagraphBuilder&) = delete;

  // A paragraph whose content follows; one still open ends first.
  void BeginParagraph(const ParagraphProperties& properties);
  bool InParagraph() const { return paragraphBlocks_ > 0; }

  // The open paragraph's content (a paragraph of no properties begins when
  // none is open), `emphasis` a mask of Emphasis.
  void Text(std::u32string_view text, unsigned emphasis);
  void Tab(unsigned emphasis);
  void LineBreak();
  // A picture, in the span the text around it is in, so that it parts no
  // run of text from the next; its alt text stands in for it only where it
  // cannot be shown (Picture::altInText).
  void Picture(morvanedoc::Picture picture);
  // A page or column break: an empty line, in the paragraph once it has
  // content, else before the next block.
  void PageBreak();

  // A paragraph's end: the open one ends, or else an empty paragraph stands
  // here (outside a table: in a cell, it would add nothing).
  void EndParagraph();

  // A table, its rows and cells. Each Begin ends the open paragraph and
  // opens what it needs around itself: a cell outside a row opens one (and
  // a table), a row or cell inside one of its kind ends that one first.
  // Tables nest up to kDeepestTable; the paragraphs of deeper ones go to the
  // deepest cell. Each End closes the innermost of its kind in the
  // innermost table, with what is open inside it; nothing when none is.
  // `setApart`: the table stands apart from what follows, as a paragraph.
  void BeginTable(bool setApart);
  void BeginRow();
  void BeginCell();
  bool InCell() const;
  void EndCell();
  void EndRow();
  void EndTable();

  // A note the open paragraph refers to here (a paragraph of no properties
  // begins when none is open): its mark stands here, and what follows until
  // EndNote is its text, paragraphs and tables of its own, starting at its
  // first visible character (the blanks after the note's own mark go). The
  // body's paragraph, lists and tables go on after it. Returns the note's
  // index, for NoteMark; a note inside a note is part of the outer one.
  std::size_t BeginNote();
  void EndNote();
  // One more mark of a note begun before.
  void NoteMark(std::size_t note);
  // The text that follows is a note's, read apart from its mark (by a
  // builder of its own): it starts at its first visible character.
  void BeginNoteText() { noteStart_ = true; }

  // Closes whatever is open, notes first.
  void Finish();

  static constexpr int kDeepestTable = 8;

 private:
  enum class Part { kList, kTable, kRow, kCell };
  struct Open {
    Part part;
    bool opened;  // a block was opened for it (tables nested too deep open none)
    bool setApart;
  };
  // What the body has open, kept while a note is built.
  struct Body {
    std::vector<Open> parts;
    int openedTables;
    std::size_t paragraphBlocks;
    bool paragraphSetApart;
    bool lastSetApart;
    unsigned emphasis;
    std::size_t span;
  };

  bool Innermost(Part part) const { return !parts_.empty() && parts_.back().part == part; }
  void Push(Part part, Block::Kind kind, bool setApart = false);
  void Pop();
  void CloseParagraph();
  void CloseAll();
  void SetEmphasis(unsigned emphasis);

  DocumentBuilder& out_;
  std::vector<Open> parts_;          // open lists, tables, rows and cells, outermost first
  int openedTables_ = 0;             // tables among them that opened a block
  std::size_t paragraphBlocks_ = 0;  // blocks the open paragraph opened
  bool paragraphSetApart_ = false;   // the open paragraph stands apart from what follows
  bool lastSetApart_ = true;         // so did the last block ended
  unsigned emphasis_ = 0;            // of the open span
  std::size_t span_ = 0;
  std::optional<Body> body_;  // while a note is built
  std::size_t notes_ = 0;     // notes begun and not ended, nested ones too
  bool noteStart_ = false;    // a note's text begins, no visible character yet
};

}  // namespace morvanedoc
