#pragma once
// Builds a Document as a reader comes upon its parts, in order: blocks
// opened and closed, inline text and spans within them. Portable C++.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "morvanedoc/model/Document.h"

namespace morvanedoc {

inline constexpr std::size_t kDeepestBlocks = 256;
inline constexpr std::size_t kDeepestSpans = 64;

class DocumentBuilder {
 public:
  DocumentBuilder();
  DocumentBuilder(const DocumentBuilder&) = delete;
  DocumentBuilder& operator=(const DocumentBuilder&) = delete;

  // Opens a block inside the innermost open one (`block` without content).
  // Spans still open continue inside it. Past kDeepestBlocks open blocks,
  // a block is only counted: its content goes to the innermost real one, so
  // that no hostile nesting makes a tree too deep to walk.
  void Open(Block block);
  // Closes the innermost open block; nothing when none is open.
  void Close();
  // How many blocks are open, counted ones included.
  std::size_t Depth() const { return open_.size() - 1 + uncounted_; }
  // The kind of the innermost open block; kChapter at the top.
  Block::Kind Innermost() const;

  // Inline content, in the innermost open block (in a kPlain block of its
  // own where that block holds blocks).
  void Text(std::u32string_view text);
  void Text(char32_t c) { Text(std::u32string_view(&c, 1)); }
  void LineBreak();
  void AddPicture(Picture picture);
  // An anchor stands right before the next inline content, wherever that is.
  void Anchor(std::string name);

  // Spans and links, which may cross blocks: one begun in one block goes on
  // in the blocks opened inside it until it is ended. Each gives the number
  // that ends it, so that spans may end in any order. Past kDeepestSpans
  // open spans, one begun adds nothing.
  std::size_t BeginSpan(unsigned emphasis, bool permalink = false);
  std::size_t BeginLink(std::string target, bool internal);
  void EndSpan(std::size_t span);

  // A note (a footnote, an endnote) the text refers to here: its mark
  // stands here, and the content that follows, until EndNote, is its text,
  // blocks of its own (Document::notes); the blocks and spans open here go
  // on after it. Notes are numbered from 1 in the order they are begun;
  // the note's index is returned, for NoteMark. A note begun inside a note
  // makes none: its content goes on in the outer one.
  std::size_t BeginNote();
  void EndNote();
  // One more mark of a note begun before.
  void NoteMark(std::size_t note);

  // The blocks built, every open block, span and note closed.
  std::vector<Block> Finish();
  // The notes built, after Finish.
  std::vector<Note> TakeNotes() { return std::exchange(notes_, {}); }

 private:
  struct Span {
    Inline shape;  // a kSpan or kLink without children
    std::size_t id;
  };
  // Where the body's content goes, kept while a note is built.
  struct Place {
    std::vector<Block*> open;
    std::vector<Span> spans;
    std::vector<std::size_t> present;
    std::size_t uncounted;
  };

  Block& Current() { return *open_.back(); }
  std::vector<Inline>& InlineTarget();
  std::size_t Begin(Inline shape);
  void Append(Inline item);
  void FlushAnchors();

  Block top_;                         // holds the document's blocks while building
  std::vector<Block*> open_;          // open blocks, the top first
  std::vector<Span> spans_;           // open spans, outermost first
  std::vector<std::size_t> present_;  // ids of the spans made in the current run
  std::vector<std::string> anchors_;  // waiting for the next inline content
  std::size_t nextSpanId_ = 0;
  std::size_t uncounted_ = 0;  // blocks open past kDeepestBlocks, only counted
  std::vector<Note> notes_;
  Block note_;                 // holds the blocks of the note being built
  std::optional<Place> body_;  // while a note is built
  std::size_t nestedNotes_ = 0;
};

}  // namespace morvanedoc
