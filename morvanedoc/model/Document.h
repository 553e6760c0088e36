#pragma once
// The document every reader builds and every writer renders: blocks of
// inline runs, in Unicode, with the places links lead to. It says what the
// source says (a heading, a list item, a table cell, a link); how that looks
// in a database is the writer's business. Portable C++.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvanedoc {

// Emphasis a span gives its text; a span inside another adds to it.
enum Emphasis : unsigned {
  kBold = 1u << 0,
  kItalic = 1u << 1,
  kUnderline = 1u << 2,
  kStruck = 1u << 3,
  kSuperscript = 1u << 4,
  kSubscript = 1u << 5,
  kMonospace = 1u << 6,
  kKeptSpace = 1u << 7,  // no emphasis: its white space stands as written (a tab)
};

// Bytes past which a picture is none a handheld needs: a reader leaves
// such a picture without its bytes, and its alt text stands in for it.
inline constexpr std::size_t kLargestPicture = 32u << 20;

// A picture as the source has it: its bytes, or where to find them.
struct Picture {
  std::string bytes;     // the encoded picture, when the source holds it
  std::string location;  // else its path or address, UTF-8, as the source writes it
  std::u32string alt;    // what stands in for it as text
  // Whether a writer that shows no pictures writes `alt` in the text: an
  // HTML page's alt text is written for that; a word processor's
  // description of its picture never was part of the document's text, and
  // stands in only where a picture cannot be shown.
  bool altInText = true;
  int width = 0;  // intrinsic size in pixels; 0 when not known
  int height = 0;
};

struct Inline {
  enum class Kind {
    kText,       // `text`: flowing text, in which a run of white space is one space
    kLineBreak,  // the line ends here, within its block
    kSpan,       // `children` with `emphasis` added
    kLink,       // `children` leading to `target`
    kAnchor,     // a place a link can lead to, named `target`
    kPicture,    // `picture`, where the text has it
    kNoteMark,   // where the text refers to Document::notes[`note`]: its mark, `text`
  };
  Kind kind = Kind::kText;
  std::u32string text;
  unsigned emphasis = 0;
  // A link's target: the name of an anchor in the document when `internal`,
  // else an outside address, UTF-8. An anchor's name.
  std::string target;
  bool internal = false;
  // A span that only marks its heading's place (a permalink's "¶" or "#"):
  // shown, but no part of what the heading says.
  bool permalink = false;
  std::vector<Inline> children;
  Picture picture;
  std::size_t note = 0;
};

// A list item's label as the source numbers it.
struct ListLabel {
  enum class Kind { kNone, kBullet, kNumber, kLetter };
  Kind kind = Kind::kNone;
  std::u32string text;  // as shown: "•", "3.", "c)", "iv."
};

struct Block {
  enum class Kind {
    kPlain,         // `inlines`, with no block of their own (a container's loose text)
    kDivision,      // `children`: a block that only groups others, on lines of their own
    kParagraph,     // `children`, set apart from the blocks around it
    kHeading,       // `children`; `level` 1 to 6, `listed` for the table of contents
    kList,          // `children`: its items
    kListItem,      // `children`; `label`, `depth` (0 for a list in no other list)
    kTable,         // `children`: rows (or, in a sloppy table, cells)
    kRow,           // `children`: cells
    kCell,          // `children`
    kPreformatted,  // `children` whose white space and line ends stand as written
    kVerbatim,      // `inlines`: a plain text file's text, every character as it is
    kRule,          // a horizontal rule
    kChapter,       // `children`: one file of a book, reached by the anchor `id`
  };
  // How a paragraph, heading, list, list item, table or row stands among
  // the blocks around it where the source lays that out itself, as a word
  // processor does (kByKind: as its kind says):
  //   kBelow  apart from what follows only, starting on a new line (a word
  //           processor's paragraph);
  //   kLines  on lines of its own, apart from nothing (a list paragraph that
  //           is a heading too);
  //   kRunOn  on the line before it, after a space (a table cell's
  //           paragraphs, which keep its row one line).
  enum class Spacing { kByKind, kBelow, kLines, kRunOn };
  Kind kind = Kind::kPlain;
  Spacing spacing = Spacing::kByKind;
  int level = 0;
  bool listed = true;  // a heading outside a page's navigation, header and footer
  ListLabel label;
  int depth = 0;
  std::string id;
  std::vector<Inline> inlines;
  std::vector<Block> children;
};

// An entry of a table of contents the source gives (a book's), leading to
// an anchor (or a chapter's id).
struct ContentsEntry {
  std::u32string label;
  std::string target;
};

// A footnote or an endnote: the mark its references show ("1") and its
// text, which stands apart from the blocks that refer to it.
struct Note {
  std::u32string mark;
  std::vector<Block> blocks;
};

struct Document {
  std::vector<Block> blocks;
  // The notes the blocks' note marks refer to, in the order first referred to.
  std::vector<Note> notes;
  // The source's own metadata, UTF-8; empty where it gives none.
  std::string title;
  std::string author;
  std::string language;
  // The table of contents the source gives; without one, a writer makes
  // its own from the listed headings.
  std::vector<ContentsEntry> contents;
};

}  // namespace morvanedoc
