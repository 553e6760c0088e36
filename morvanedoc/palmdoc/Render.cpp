#include "morvanedoc/palmdoc/Render.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "morvanedoc/model/Walk.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/Spaces.h"

namespace morvanedoc {
namespace {

constexpr std::u32string_view kRule = U"----------";
constexpr std::string_view kChapterBreak = "\n\n";
constexpr unsigned kScripts = kSuperscript | kSubscript;

// Superscript and subscript stay apart from the text around them: "2^32",
// "m^2", "H_2O", "x^(n+1)"; a linked superscript is a footnote reference,
// "[1]".
std::u32string ScriptForm(bool superscript, std::u32string_view content, bool linked) {
  if (superscript && linked) {
    if (content.front() == '[') return std::u32string(content);
    return U"[" + std::u32string(content) + U"]";
  }
  const bool plain = std::all_of(content.begin(), content.end(), [](char32_t c) {
    return c > 0x7F || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  const std::u32string form = superscript ? U"^" : U"_";
  if (plain) return form + std::u32string(content);
  return form + U"(" + std::u32string(content) + U")";
}

// A note's mark as the text shows it, as a footnote mark: "[1]".
std::u32string NoteMarkForm(std::u32string_view mark) { return ScriptForm(true, mark, true); }

// The text of inlines, and whether a link (or a note's mark) is among them.
void Gather(const std::vector<Inline>& inlines, std::u32string& text, bool& linked) {
  for (const Inline& item : inlines) {
    if (item.kind == Inline::Kind::kText) text += item.text;
    if (item.kind == Inline::Kind::kNoteMark) text += NoteMarkForm(item.text);
    if (item.kind == Inline::Kind::kLink || item.kind == Inline::Kind::kNoteMark) linked = true;
    Gather(item.children, text, linked);
  }
}

// Lays out one part of the text: a chapter, or the blocks between chapters.
class PartWriter {
 public:
  PartWriter(Encoding codePage, bool headingsAreBookmarks)
      : text_(codePage), headingsAreBookmarks_(headingsAreBookmarks) {}

  void Blocks(std::span<const Block> blocks) {
    bool cellBefore = false;
    for (const Block& block : blocks) {
      One(block, !cellBefore);
      cellBefore = cellBefore || block.kind == Block::Kind::kCell;
    }
  }

  // The notes, under a heading of their own, each after its mark.
  void Notes(std::span<const Note> notes) {
    if (notes.empty()) return;
    One(NotesHeading(), true);
    for (const Note& note : notes) {
      text_.EndParagraph();
      text_.Mark(NoteMarkForm(note.mark) + U" ");
      Blocks(note.blocks);
      text_.EndItem();
    }
  }

  DocumentText Finish() { return text_.Finish(); }

  // Where each anchor met first lies in the finished text.
  void Places(std::uint32_t start, std::map<std::string, std::uint32_t>& places) const {
    for (const auto& [name, place] : anchors_) {
      places.try_emplace(name, start + text_.Places()[place]);
    }
  }

 private:
  void One(const Block& block, bool firstCell) {
    switch (block.kind) {
      case Block::Kind::kPlain:
      case Block::Kind::kVerbatim: Inlines(block.inlines); break;
      case Block::Kind::kChapter: Blocks(block.children); break;
      case Block::Kind::kDivision: Lines(block); break;
      case Block::Kind::kParagraph:
        Before(block, true);
        Blocks(block.children);
        After(block, true);
        break;
      case Block::Kind::kHeading: Heading(block); break;
      case Block::Kind::kListItem: ListItem(block); break;
      case Block::Kind::kList:
      case Block::Kind::kTable:
      case Block::Kind::kRow: {
        Before(block, false);
        const std::size_t owedTabs = text_.OwedTabs();
        Blocks(block.children);
        text_.EndItem();
        text_.EndRow(owedTabs);
        After(block, false);
        break;
      }
      case Block::Kind::kCell:
        text_.Cell(firstCell);
        Blocks(block.children);
        text_.EndItem();
        break;
      case Block::Kind::kPreformatted:
        text_.EndLine();
        ++preformatted_;
        Blocks(block.children);
        --preformatted_;
        text_.EndLine();
        break;
      case Block::Kind::kRule:
        text_.EndLine();
        text_.Literal(kRule);
        text_.EndLine();
        break;
    }
  }

  void Lines(const Block& block) {
    text_.EndLine();
    Blocks(block.children);
    text_.EndLine();
  }

  // What stands between a block and the one before it (`before`) or after
  // it: an empty line for a kind `apart` from its neighbours, else a line
  // end, unless the block's spacing says otherwise.
  void Separate(const Block& block, bool apart, bool before) {
    switch (block.spacing) {
      case Block::Spacing::kByKind:
        if (apart) {
          text_.EndParagraph();
        } else {
          text_.EndLine();
        }
        break;
      case Block::Spacing::kBelow:
        if (before) {
          text_.EndLine();
        } else {
          text_.EndParagraph();
        }
        break;
      case Block::Spacing::kLines: text_.EndLine(); break;
      case Block::Spacing::kRunOn:
        if (before) text_.Flow(' ');
        break;
    }
  }
  void Before(const Block& block, bool apart) { Separate(block, apart, true); }
  void After(const Block& block, bool apart) { Separate(block, apart, false); }

  void Heading(const Block& block) {
    const bool bookmarked = headingsAreBookmarks_ && block.listed && block.level <= 3;
    Before(block, true);
    if (bookmarked) text_.BeginBookmark();
    Blocks(block.children);
    if (bookmarked) text_.EndBookmark();
    After(block, true);
  }

  void ListItem(const Block& block) {
    Before(block, false);
    std::u32string marker(2 * static_cast<std::size_t>(std::clamp(block.depth, 0, kDeepestIndent)),
                          U' ');
    marker += block.label.kind == ListLabel::Kind::kNone ? U"\u2022" : block.label.text;
    text_.Mark(marker + U" ");
    Blocks(block.children);
    text_.EndItem();
    After(block, false);
  }

  void Inlines(const std::vector<Inline>& inlines) {
    for (const Inline& item : inlines) {
      switch (item.kind) {
        case Inline::Kind::kText: Characters(item.text); break;
        case Inline::Kind::kLineBreak: text_.BreakLine(); break;
        case Inline::Kind::kSpan: Span(item); break;
        case Inline::Kind::kLink:
          ++links_;
          Inlines(item.children);
          --links_;
          break;
        case Inline::Kind::kAnchor:
          if (!anchors_.contains(item.target)) anchors_.emplace(item.target, text_.MarkPlace());
          break;
        case Inline::Kind::kPicture:
          if (item.picture.altInText) Characters(item.picture.alt);
          break;
        case Inline::Kind::kNoteMark:
          // No part of a heading's bookmark name.
          text_.PauseBookmarkName();
          for (char32_t c : NoteMarkForm(item.text)) text_.Flow(c);
          text_.ResumeBookmarkName();
          break;
      }
    }
  }

  void Characters(std::u32string_view text) {
    for (char32_t c : text) {
      if (preformatted_ > 0) {
        text_.Keep(c);
      } else {
        text_.Flow(c);
      }
    }
  }

  void Span(const Inline& span) {
    if (span.emphasis & kScripts) {
      std::u32string text;
      bool linked = links_ > 0;
      Gather(span.children, text, linked);
      const std::u32string content = CollapsedSpaces(text, IsHtmlSpace);
      if (!content.empty())
        for (char32_t c : ScriptForm(span.emphasis & kSuperscript, content, linked)) text_.Flow(c);
      return;
    }
    const bool kept = span.emphasis & kKeptSpace;
    if (kept) ++preformatted_;
    if (span.permalink) text_.PauseBookmarkName();
    Inlines(span.children);
    if (span.permalink) text_.ResumeBookmarkName();
    if (kept) --preformatted_;
  }

  TextBuilder text_;
  bool headingsAreBookmarks_;
  int preformatted_ = 0;
  int links_ = 0;
  std::map<std::string, std::size_t> anchors_;  // name -> place in text_
};

// A plain text file's text: every character as it is, only the code page
// changed.
DocumentText Verbatim(const Block& block, Encoding codePage) {
  const CodePageWriter writer(codePage);
  DocumentText result;
  WrittenCharacter last;
  for (const Inline& item : block.inlines)
    for (char32_t c : item.text) writer.Append(IsFixedSpace(c) ? U' ' : c, result.text, last);
  return result;
}

// The label as a bookmark's whole name, written in the code page.
std::string ContentsName(std::u32string_view label, const CodePageWriter& writer) {
  std::string name = writer.Encode(label);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

class DocumentWriter {
 public:
  DocumentWriter(const Document& document, Encoding codePage)
      : document_(document), codePage_(codePage) {}

  DocumentText Write() {
    const std::vector<Block>& blocks = document_.blocks;
    if (blocks.size() == 1 && blocks.front().kind == Block::Kind::kVerbatim)
      return Verbatim(blocks.front(), codePage_);
    // A chapter is laid out on its own; so are the blocks between chapters.
    for (std::size_t i = 0; i < blocks.size();) {
      std::size_t end = i + 1;
      if (blocks[i].kind != Block::Kind::kChapter)
        while (end < blocks.size() && blocks[end].kind != Block::Kind::kChapter) ++end;
      if (blocks[i].kind == Block::Kind::kChapter) {
        Part(blocks[i].id, blocks[i].children);
      } else {
        Part({}, std::span(blocks).subspan(i, end - i));
      }
      i = end;
    }
    Part({}, {}, document_.notes);
    if (!document_.contents.empty()) result_.bookmarks = ContentsBookmarks();
    ShortenBookmarkNames(result_.bookmarks);
    return std::move(result_);
  }

 private:
  void Part(const std::string& id, std::span<const Block> blocks,
            std::span<const Note> notes = {}) {
    std::string& text = result_.text;
    const auto start =
        static_cast<std::uint32_t>(text.size() + (text.empty() ? 0 : kChapterBreak.size()));
    if (!id.empty()) places_.try_emplace(id, start);
    PartWriter writer(codePage_, document_.contents.empty());
    writer.Blocks(blocks);
    writer.Notes(notes);
    DocumentText part = writer.Finish();
    writer.Places(start, places_);
    if (part.text.empty()) return;
    if (!text.empty()) text += kChapterBreak;
    text += part.text;
    for (Bookmark& heading : part.bookmarks) {
      heading.offset += start;
      result_.bookmarks.push_back(std::move(heading));
    }
  }

  // The table of contents' entries whose targets are in the text.
  std::vector<Bookmark> ContentsBookmarks() const {
    const CodePageWriter writer(codePage_);
    const auto length = static_cast<std::uint32_t>(result_.text.size());
    std::vector<Bookmark> bookmarks;
    for (const ContentsEntry& entry : document_.contents) {
      const auto place = places_.find(entry.target);
      if (place == places_.end()) continue;
      std::string name = ContentsName(entry.label, writer);
      if (!name.empty()) bookmarks.push_back({std::move(name), std::min(place->second, length)});
    }
    return bookmarks;
  }

  const Document& document_;
  Encoding codePage_;
  DocumentText result_;
  std::map<std::string, std::uint32_t> places_;  // anchors and chapters, by name
};

}  // namespace

DocumentText RenderText(const Document& document, Encoding codePage) {
  return DocumentWriter(document, codePage).Write();
}

}  // namespace morvanedoc
