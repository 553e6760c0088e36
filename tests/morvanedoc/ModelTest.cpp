#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "morvanedoc/html/Reader.h"
#include "morvanedoc/model/Builder.h"
#include "morvanedoc/palmdoc/Render.h"
#include "morvanedoc/plucker/Database.h"
#include "morvanedoc/text/CodePage.h"

namespace {

using morvanedoc::Block;
using morvanedoc::DocumentBuilder;
using morvanedoc::Encoding;
using morvanedoc::Inline;

// A compact picture of the tree: blocks as "kind[...]", text as it is,
// spans as "{...}" (bold "*{...}"), links as "<target|...>", anchors as
// "#name", line breaks as "/", a note's mark as "^" and the mark.
std::string Describe(const std::vector<Inline>& inlines) {
  std::string out;
  for (const Inline& item : inlines) {
    switch (item.kind) {
      case Inline::Kind::kText: out += morvanedoc::ToUtf8(item.text); break;
      case Inline::Kind::kLineBreak: out += "/"; break;
      case Inline::Kind::kSpan:
        out += std::string(item.emphasis & morvanedoc::kBold ? "*" : "") + "{" +
               Describe(item.children) + "}";
        break;
      case Inline::Kind::kLink:
        out += "<" + item.target + "|" + Describe(item.children) + ">";
        break;
      case Inline::Kind::kAnchor: out += "#" + item.target; break;
      case Inline::Kind::kPicture: out += "[picture]"; break;
      case Inline::Kind::kNoteMark:
        out += "^" + morvanedoc::ToUtf8(item.text);
        if (item.note + 1 != std::stoul(morvanedoc::ToUtf8(item.text))) out += "(wrong note)";
        break;
    }
  }
  return out;
}

std::string Describe(const std::vector<Block>& blocks) {
  std::string out;
  for (const Block& block : blocks) {
    switch (block.kind) {
      case Block::Kind::kPlain: out += "plain[" + Describe(block.inlines) + "]"; break;
      case Block::Kind::kParagraph: out += "p[" + Describe(block.children) + "]"; break;
      case Block::Kind::kDivision: out += "div[" + Describe(block.children) + "]"; break;
      case Block::Kind::kChapter: out += "chapter[" + Describe(block.children) + "]"; break;
      default: out += "block[" + Describe(block.children) + "]"; break;
    }
  }
  return out;
}

// Notes as "mark:blocks", one after the other.
std::string Describe(const std::vector<morvanedoc::Note>& notes) {
  std::string out;
  for (const morvanedoc::Note& note : notes)
    out += morvanedoc::ToUtf8(note.mark) + ":" + Describe(note.blocks) + " ";
  return out;
}

Block Of(Block::Kind kind) {
  Block block;
  block.kind = kind;
  return block;
}

TEST(DocumentBuilder, BuildsTheTreeAReaderWalks) {
  struct Case {
    const char* what;
    void (*build)(DocumentBuilder&);
    std::string tree;
    std::string notes = "";
  };
  const std::vector<Case> cases = {
      {"loose text around a block goes into plain blocks",
       [](DocumentBuilder& b) {
         b.Text(U"a");
         b.Open(Of(Block::Kind::kParagraph));
         b.Text(U"b");
         b.Text(U"c");
         b.Close();
         b.Text(U"d");
       },
       "plain[a]p[plain[bc]]plain[d]"},
      {"a span begun before a block goes on inside it and after it",
       [](DocumentBuilder& b) {
         b.BeginSpan(morvanedoc::kBold);
         b.Text(U"a");
         b.Open(Of(Block::Kind::kDivision));
         b.Text(U"b");
         b.Close();
         b.Text(U"c");
       },
       "plain[*{a}]div[plain[*{b}]]plain[*{c}]"},
      {"spans may end in any order; the ones inside go on",
       [](DocumentBuilder& b) {
         const std::size_t bold = b.BeginSpan(morvanedoc::kBold);
         b.Text(U"a");
         const std::size_t link = b.BeginLink("x", true);
         b.Text(U"b");
         b.EndSpan(bold);
         b.Text(U"c");
         b.EndSpan(link);
         b.Text(U"d");
       },
       "plain[*{a<x|b>}<x|c>d]"},
      {"a span that gets no text makes nothing",
       [](DocumentBuilder& b) {
         b.EndSpan(b.BeginSpan(morvanedoc::kBold));
         b.LineBreak();
       },
       "plain[/]"},
      {"an anchor stands before the next content, even in a later block",
       [](DocumentBuilder& b) {
         b.Text(U"a");
         b.Anchor("n");
         b.Open(Of(Block::Kind::kParagraph));
         b.BeginSpan(0);
         b.Text(U"b");
       },
       "plain[a]p[plain[{#nb}]]"},
      {"anchors at a chapter's end stay in it; at the document's end, at its end",
       [](DocumentBuilder& b) {
         b.Open(Of(Block::Kind::kChapter));
         b.Text(U"a");
         b.Anchor("end");
         b.Close();
         b.Open(Of(Block::Kind::kChapter));
         b.Open(Of(Block::Kind::kParagraph));
         b.Anchor("last");
       },
       "chapter[plain[a#end]]chapter[p[plain[#last]]]"},
      {"a note's mark stands in the text, its blocks apart; what was open goes on after it",
       [](DocumentBuilder& b) {
         b.Open(Of(Block::Kind::kParagraph));
         b.BeginSpan(morvanedoc::kBold);
         b.Text(U"a");
         b.BeginNote();
         b.Open(Of(Block::Kind::kParagraph));
         b.Text(U"n");
         b.Close();
         b.Close();  // no block of the note is open: nothing
         b.Anchor("end");
         b.EndNote();
         b.Text(U"b");
         b.Close();
         b.Text(U"c");
       },
       "p[plain[*{a^1b}]]plain[*{c}]", "1:p[plain[n]]plain[#end] "},
      {"notes are numbered as begun; a note inside a note is part of it",
       [](DocumentBuilder& b) {
         b.BeginNote();
         b.Text(U"x");
         b.BeginNote();
         b.Text(U"y");
         b.EndNote();
         b.Text(U"z");
         b.EndNote();
         b.EndNote();  // none begun: nothing
         b.Text(U"w");
         b.BeginNote();
         b.NoteMark(0);
         b.NoteMark(5);  // no such note
       },
       "plain[^1w^2]", "1:plain[xyz] 2:plain[^1] "},
  };
  for (const Case& c : cases) {
    DocumentBuilder builder;
    c.build(builder);
    EXPECT_EQ(Describe(builder.Finish()), c.tree) << c.what;
    EXPECT_EQ(Describe(builder.TakeNotes()), c.notes) << c.what;
  }
}

TEST(DocumentBuilder, CloseAtTheTopAndFinishLeaveNothingOpen) {
  DocumentBuilder builder;
  builder.Close();
  builder.Open(Of(Block::Kind::kDivision));
  builder.Open(Of(Block::Kind::kParagraph));
  EXPECT_EQ(builder.Depth(), 2u);
  builder.Text(U"x");
  EXPECT_EQ(Describe(builder.Finish()), "div[p[plain[x]]]");
  EXPECT_EQ(builder.Depth(), 0u);
  builder.Text(U"y");
  EXPECT_EQ(Describe(builder.Finish()), "plain[y]");
}

// A note's mark as a footnote mark, "[1]", even in a superscript; the notes
// after the text, under a heading of their own.
TEST(DocumentBuilder, NotesInThePalmDocText) {
  DocumentBuilder builder;
  builder.Open(Of(Block::Kind::kParagraph));
  builder.Text(U"x");
  const std::size_t superscript = builder.BeginSpan(morvanedoc::kSuperscript);
  builder.BeginNote();
  builder.Text(U"one");
  builder.EndNote();
  builder.EndSpan(superscript);
  builder.Text(U" y");
  builder.BeginNote();
  builder.Open(Of(Block::Kind::kParagraph));
  builder.Text(U"two");
  builder.Close();
  builder.Open(Of(Block::Kind::kParagraph));
  builder.Text(U"more");
  builder.EndNote();
  morvanedoc::Document document;
  document.blocks = builder.Finish();
  document.notes = builder.TakeNotes();
  EXPECT_EQ(morvanedoc::RenderText(document, Encoding::kWindows1252).text,
            "x[1] y[2]\n\nNotes\n\n[1] one\n\n[2] two\n\nmore");
}

// However deep a page nests its elements, the tree stays shallow enough to
// walk, and both writers keep the text.
TEST(DocumentBuilder, NestingPastTheDeepestIsOnlyCounted) {
  DocumentBuilder builder;
  for (std::size_t i = 0; i < morvanedoc::kDeepestBlocks + 10; ++i)
    builder.Open(Of(Block::Kind::kDivision));
  EXPECT_EQ(builder.Depth(), morvanedoc::kDeepestBlocks + 10);
  builder.Text(U"deep");
  for (int i = 0; i < 11; ++i) builder.Close();
  builder.Text(U" back");
  const auto deepest = [](const auto& self, const std::vector<Block>& blocks) -> std::size_t {
    std::size_t depth = 0;
    for (const Block& block : blocks) depth = std::max(depth, 1 + self(self, block.children));
    return depth;
  };
  const std::vector<Block> blocks = builder.Finish();
  EXPECT_EQ(deepest(deepest, blocks), morvanedoc::kDeepestBlocks + 1);  // and the plain text
  EXPECT_NE(Describe(blocks).find("plain[deep]]plain[ back]"), std::string::npos);

  // A note counts its blocks from its own top; the body's count goes on after it.
  for (std::size_t i = 0; i < morvanedoc::kDeepestBlocks + 10; ++i)
    builder.Open(Of(Block::Kind::kDivision));
  builder.BeginNote();
  EXPECT_EQ(builder.Depth(), 0u);
  for (std::size_t i = 0; i < morvanedoc::kDeepestBlocks + 10; ++i)
    builder.Open(Of(Block::Kind::kDivision));
  builder.Text(U"note");
  builder.EndNote();
  EXPECT_EQ(builder.Depth(), morvanedoc::kDeepestBlocks + 10);
  EXPECT_EQ(deepest(deepest, builder.Finish()), morvanedoc::kDeepestBlocks + 1);
  EXPECT_EQ(deepest(deepest, builder.TakeNotes().at(0).blocks), morvanedoc::kDeepestBlocks + 1);

  std::string hostile;
  for (int i = 0; i < 100000; ++i) hostile += "<div><b>";
  hostile += "word";
  const morvanedoc::Document document = morvanedoc::ReadHtml(hostile, 1252);
  EXPECT_EQ(morvanedoc::RenderText(document, Encoding::kWindows1252).text, "word");
  std::vector<std::uint8_t> plucker;
  std::string error;
  EXPECT_TRUE(
      morvanedoc::plucker::BuildDocument("x", document, Encoding::kWindows1252, 0, plucker, error))
      << error;
}

}  // namespace
