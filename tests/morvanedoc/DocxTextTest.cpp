/*
 * Tests reading .docx packages, and in the last test RTF, into plain text and into a model of
 * blocks and inlines. Each package is built in memory with the docxtest helpers and
 * ziptest::MakeZip. ReadDocx then fills either a WordDocument, whose text, bookmarks and title are
 * compared, or a Document, whose blocks and notes the Sketch functions shrink to short strings.
 * The local helpers TextRun, Reference, Level, Item and Style write the WordprocessingML pieces
 * the cases combine, and the XmlScanner test checks the tokenizer underneath. Fixture reads real
 * files from MORVANEDOC_FIXTURES for the test that compares two word processors' output.
 */
#include "Rendered.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DocxPackages.h"
#include "ExpectBookmarks.h"
#include "SmallPictures.h"
#include "morvanedoc/xml/Scanner.h"

namespace {

using docxtest::Package;
using docxtest::Paragraph;

// The text of a package, or "error: " and the reason it cannot be read.
std::string TextOf(const std::string& bytes, unsigned codePage = 1252) {
  morvanedoc::WordDocument document;
  std::string error;
  // ReadDocx signals failure by its return value and fills error. The "error: " prefix lets the
  // failure test tell an error from text with starts_with.
  if (!morvanedoc::ReadDocx(bytes, codePage, document, error)) return "error: " + error;
  return document.text.text;
}

// Only the final extension counts, in any letter case and after either kind of slash. A bare
// "docx", a macro-enabled .docm, a .docx.txt and a path where .docx names a folder are all
// refused.
TEST(DocxText, RecognisesDocxPaths) {
  for (const char* docx : {"C:\\docs\\letter.docx", "LETTER.DOCX", "a/b.Docx"})
    EXPECT_TRUE(morvanedoc::IsDocxPath(docx)) << docx;
  for (const char* other : {"C:\\docs\\letter.doc", "letter.docx.txt", "C:\\a.docx\\b", "docx",
                            "letter.docm", "letter.rtf"})
    EXPECT_FALSE(morvanedoc::IsDocxPath(other)) << other;
}

TEST(XmlScanner, ReadsTagsAndTextForgivingly) {
  // The input mixes the forgiving cases: a prolog, a DOCTYPE declaring an entity, a comment
  // holding tags, a mismatched end tag, a bare '<' in text, an unknown entity, CDATA, and a tag
  // cut off at the very end.
  const std::string xml =
      "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]><!-- <w:t>no</w:t> -->"
      "<w:p a='1' w:val=\"&lt;&#233;&#x20AC;&amp;&e;\"><w:t>a&amp;b &#xE9;&bogus; 1 < 2</w:t>"
      "<![CDATA[<c&amp;>]]><w:br/></w:q></w:p><w:t";
  morvanedoc::XmlScanner scanner(xml);
  morvanedoc::XmlToken token;
  std::vector<std::string> tokens;
  // Next fills token and returns false once the input is used up. Each token is recorded in a
  // compact form for one comparison.
  while (scanner.Next(token)) {
    switch (token.kind) {
      case morvanedoc::XmlToken::Kind::kStart:
        // A start token shows '/' when it closes itself, then the value of its val attribute or
        // '-'. Attribute("val") finds w:val, as the first expected token shows.
        tokens.push_back("<" + std::string(token.name) + (token.empty ? "/" : "") + " " +
                         token.Attribute("val").value_or("-") + ">");
        break;
      case morvanedoc::XmlToken::Kind::kEnd:
        tokens.push_back("</" + std::string(token.name) + ">");
        break;
      case morvanedoc::XmlToken::Kind::kText:
        std::string text;
        // Text comes as char32_t code points. Anything outside ASCII becomes '#', so the
        // expectation needs no encoding of its own.
        for (const char32_t c : token.text) text += c < 0x80 ? static_cast<char>(c) : '#';
        tokens.push_back(text);
        break;
    }
  }
  // In the attribute, references become UTF-8 while the undeclared &e; stays literal. In text,
  // &#xE9; is one code point (shown '#') and &bogus; is kept as written. The bare '<' starts a
  // second text token, and CDATA passes through unexpanded. The commented tags and the unfinished
  // trailing <w:t give nothing, and the unmatched </w:q> is still reported.
  const std::vector<std::string> expected = {"<w:p <\xC3\xA9\xE2\x82\xAC&&e;>",
                                             "<w:t ->",
                                             "a&b #&bogus; 1 ",
                                             "< 2",
                                             "</w:t>",
                                             "<c&amp;>",
                                             "<w:br/ ->",
                                             "</w:q>",
                                             "</w:p>"};
  EXPECT_EQ(tokens, expected);
}

// One table-driven case: a label for failure messages, the main document's body markup, and the
// text expected from it.
struct Case {
  const char* what;
  std::string body;
  std::string text;
};

const std::string kHeading1 = "<w:pStyle w:val=\"Heading1\"/>";

// Runs, breaks, tabs, links, fields and tracked changes.
TEST(DocxText, Layout) {
  // In the table case, cells of a row join with tabs and paragraphs inside a cell join with a
  // space. The second row (empty, then b and c, then d) therefore reads "\tb c\td", while the
  // first row's empty last cell adds no trailing tab. Blank lines set the table off from the
  // paragraphs around it. Deleted, moved-from and hidden text are dropped, and only a tracked
  // change's current formatting counts.
  const Case cases[] = {
      {"paragraphs and runs",
       "<w:p><w:r><w:t>one</w:t></w:r><w:r><w:t xml:space=\"preserve\"> two</w:t></w:r></w:p>"
       "<w:p/><w:p><w:r><w:t>three</w:t></w:r></w:p>",
       "one two\n\nthree"},
      {"tabs and breaks",
       "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
       "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/><w:t>d</w:t>"
       "<w:br w:type=\"page\"/><w:t>e</w:t><w:noBreakHyphen/><w:t>f</w:t></w:r></w:p>",
       "a\tb\nc\nd\n\ne-f"},
      {"links and field results",
       "<w:p><w:r><w:t xml:space=\"preserve\">see </w:t></w:r><w:hyperlink r:id=\"r1\"><w:r>"
       "<w:t>the site</w:t></w:r></w:hyperlink><w:r><w:t xml:space=\"preserve\"> page "
       "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE"
       "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>3"
       "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:fldSimple "
       "w:instr=\"NUMPAGES\"><w:r><w:t>/9</w:t></w:r></w:fldSimple></w:p>",
       "see the site page 3/9"},
      {"tracked changes: inserted text stays, deleted text goes",
       "<w:p><w:r><w:t xml:space=\"preserve\">The </w:t></w:r><w:del w:id=\"1\"><w:r>"
       "<w:delText>old</w:delText></w:r></w:del><w:ins w:id=\"2\"><w:r><w:t>new</w:t></w:r>"
       "</w:ins><w:r><w:delText>gone</w:delText><w:t xml:space=\"preserve\"> text</w:t></w:r>"
       "<w:moveFrom><w:r><w:t>moved</w:t></w:r></w:moveFrom></w:p>",
       "The new text"},
      {"a deleted paragraph inside a deletion",
       "<w:p><w:r><w:t>a</w:t></w:r><w:del><w:r><w:t>b</w:t></w:r><w:del><w:r><w:t>c</w:t>"
       "</w:r></w:del><w:r><w:t>d</w:t></w:r></w:del><w:r><w:t>e</w:t></w:r></w:p>",
       "ae"},
      {"hidden text",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden</w:t></w:r><w:r><w:rPr><w:vanish "
       "w:val=\"0\"/></w:rPr><w:t>shown</w:t></w:r><w:r><w:t>!</w:t></w:r></w:p>",
       "shown!"},
      {"hidden text before a plain run",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden</w:t></w:r><w:r><w:t>shown</w:t></w:r>"
       "</w:p>",
       "shown"},
      {"hidden text turned off by \"false\"",
       "<w:p><w:r><w:rPr><w:vanish w:val=\"false\"/></w:rPr><w:t>shown</w:t></w:r></w:p>", "shown"},
      {"formatting a tracked change replaced",
       "<w:p><w:r><w:rPr><w:b/><w:rPrChange><w:rPr><w:vanish/></w:rPr></w:rPrChange></w:rPr>"
       "<w:t>was hidden</w:t></w:r></w:p>",
       "was hidden"},
      {"a paragraph mark's formatting is not the text's",
       "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr><w:pStyle w:val=\"x\"/></w:pPr><w:r><w:t>seen"
       "</w:t></w:r></w:p>",
       "seen"},
      {"pictures, text boxes and the fallback of compatible content",
       "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:drawing><w:txbxContent><w:p><w:r><w:t>box</w:t>"
       "</w:r></w:p></w:txbxContent></w:drawing></w:r><mc:AlternateContent><mc:Choice "
       "Requires=\"w14\"><w:r><w:t>b</w:t></w:r></mc:Choice><mc:Fallback><w:r><w:t>old</w:t>"
       "</w:r></mc:Fallback></mc:AlternateContent><w:r><w:pict><w:t>vml</w:t></"
       "w:pict><w:object><w:t>ole</w:t></w:object>"
       "<w:t>c</w:t></w:r></w:p>",
       "abc"},
      {"tables as tab-separated lines",
       "<w:p><w:r><w:t>before</w:t></w:r></w:p><w:tbl><w:tblPr><w:tblCellMar><w:start/>"
       "</w:tblCellMar></w:tblPr><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" +
           Paragraph("h1") + "</w:tc><w:tc>" + Paragraph("h2") +
           "</w:tc><w:tc><w:p/></w:tc>"
           "</w:tr><w:tr><w:tc><w:p/></w:tc><w:tc>" +
           Paragraph("b") + Paragraph("c") + "</w:tc><w:tc>" + Paragraph("d") +
           "</w:tc></w:tr></w:tbl>" + Paragraph("after"),
       "before\n\nh1\th2\n\tb c\td\n\nafter"},
      {"entities and characters",
       "<w:p><w:r><w:t>caf&#233; &lt;&amp;&gt; \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x94 "
       "\xE2\x82\xAC\xC2\xA0x</w:t></w:r></w:p>",
       "caf\xE9 <&> \x93q\x94 \x97 \x80 x"},
      {"pictures give no text, described or not, alone in a paragraph or a cell",
       "<w:p><w:r><w:t>a</w:t></w:r>" + docxtest::Drawing("rIdP", "descr=\"described\"") +
           "<w:r><w:t xml:space=\"preserve\"> b</w:t></w:r></w:p><w:p>" +
           docxtest::Drawing("rIdP", "title=\"alone\"", true) + "</w:p>" + Paragraph("c") +
           "<w:tbl><w:tr><w:tc>" + Paragraph("h1") + "<w:p>" + docxtest::VmlPicture("rIdP", "vml") +
           "</w:p></w:tc><w:tc><w:p>" + docxtest::Drawing("rIdP", "descr=\"cell\"") +
           "</w:p></w:tc><w:tc>" + Paragraph("h2") + "</w:tc></w:tr></w:tbl>" + Paragraph("after"),
       "a b\n\nc\n\nh1\t\th2\n\nafter"},  // a cell of only a picture keeps its column
  };
  // Each body goes through Package with no styles or numbering, so only the main document's own
  // markup decides the text.
  for (const Case& c : cases) EXPECT_EQ(TextOf(Package(c.body)), c.text) << c.what;
}

// A run whose text keeps leading and trailing blanks through xml:space="preserve".
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A superscript run holding a footnoteReference or an endnoteReference (element picks which) to
// note id. In the text it becomes a bracketed number such as "[1]".
std::string Reference(const std::string& element, const std::string& id) {
  return "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:" + element +
         "Reference w:id=\"" + id + "\"/></w:r>";
}

// Footnotes and endnotes: a mark where the text refers to one, its text
// after the document's, under "Notes".
// A picture in a note comes through the notes part's own relationships
// (the main document has none of that id).
TEST(DocxText, ANotesPictureComesThroughItsPartsRelationships) {
  // A 7 by 5 PNG is stored as word/media/image1.png. Only the footnotes' own relationships map
  // "p1" to it, so the picture is found only if the note is read with its part's relationships.
  const std::string png = picturetest::Png(7, 5);
  morvanedoc::Document document;
  std::string error;
  ASSERT_TRUE(morvanedoc::ReadDocx(
      docxtest::NotesPackage("<w:p>" + TextRun("a") + Reference("footnote", "2") + "</w:p>",
                             docxtest::Note("footnote", "2", docxtest::Drawing("p1")), "", png),
      document, error))
      << error;
  // Only the one footnote the text refers to becomes a note.
  ASSERT_EQ(document.notes.size(), 1u);
  std::vector<std::string> pictures;
  // Walks inline trees by passing itself as self, because a lambda cannot name itself. It collects
  // every picture's bytes, at any depth of children.
  const auto inlines = [&](const auto& self, const std::vector<morvanedoc::Inline>& items) -> void {
    for (const morvanedoc::Inline& item : items) {
      if (item.kind == morvanedoc::Inline::Kind::kPicture) pictures.push_back(item.picture.bytes);
      self(self, item.children);
    }
  };
  // The same walk for blocks: each block's inlines first, then its child blocks.
  const auto blocks = [&](const auto& self, const std::vector<morvanedoc::Block>& items) -> void {
    for (const morvanedoc::Block& block : items) {
      inlines(inlines, block.inlines);
      self(self, block.children);
    }
  };
  blocks(blocks, document.notes[0].blocks);
  // Exactly one picture, byte for byte the PNG stored in the package.
  EXPECT_EQ(pictures, std::vector<std::string>{png});
}

TEST(DocxText, NotesFollowTheText) {
  using docxtest::Note;
  using docxtest::NotesPackage;
  // Separator and continuation-separator notes, ids -1 and 0. They hold no text and must never get
  // a number, even when referred to.
  const std::string separators =
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
      "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
      "<w:continuationSeparator/></w:r></w:p></w:footnote>";
  const std::string sun = Note("footnote", "2", TextRun("Half a degree."));
  const std::string noteA = Note("footnote", "5", TextRun("A"));
  const std::string noteC = Note("footnote", "3", TextRun("C"));
  // A note whose own number is followed by a tab instead of Note's blank. The reading must still
  // give "[1] T".
  const std::string tabbed = "<w:footnote w:id=\"7\"><w:p><w:r><w:footnoteRef/><w:tab/></w:r>" +
                             TextRun("T") + "</w:p></w:footnote>";
  // Notes are numbered 1, 2, ... in the order of their first reference, with footnotes and
  // endnotes in one sequence. Their ids and their order in the notes part play no role, so
  // footnote 5, endnote 1 and footnote 3 become [1], [2] and [3]. A repeated reference reuses its
  // number, and the notes follow under "Notes", separated by blank lines.
  const struct {
    const char* what;
    std::string package;
    std::string text;
  } cases[] = {
      {"a footnote",
       NotesPackage("<w:p>" + TextRun("about thirty arcseconds") + Reference("footnote", "2") +
                        TextRun(" for the Sun.") + "</w:p>" + Paragraph("Next."),
                    separators + sun),
       "about thirty arcseconds[1] for the Sun.\n\nNext.\n\nNotes\n\n[1] Half a degree."},
      {"footnotes and endnotes counted together, in the order the text refers to them",
       NotesPackage("<w:p>" + TextRun("a") + Reference("footnote", "5") + TextRun(" b") +
                        Reference("endnote", "1") + TextRun(" c") + Reference("footnote", "3") +
                        "</w:p>",
                    separators + noteC + noteA, Note("endnote", "1", TextRun("B"))),
       "a[1] b[2] c[3]\n\nNotes\n\n[1] A\n\n[2] B\n\n[3] C"},
      {"a note referred to twice is read once",
       NotesPackage("<w:p>" + TextRun("a") + Reference("footnote", "5") + TextRun(" b") +
                        Reference("footnote", "5") + "</w:p>",
                    noteA),
       "a[1] b[1]\n\nNotes\n\n[1] A"},
      {"references to separators, to no note, hidden or deleted give nothing",
       NotesPackage("<w:p>" + TextRun("a") + Reference("footnote", "0") +
                        Reference("footnote", "9") + Reference("endnote", "5") +
                        "<w:r><w:rPr><w:vanish/></w:rPr><w:footnoteReference w:id=\"5\"/></w:r>"
                        "<w:del><w:r><w:footnoteReference w:id=\"5\"/></w:r></w:del>" +
                        TextRun("b") + "</w:p>",
                    separators + noteA),
       "ab"},
      {"a note's blanks after its own number go",
       NotesPackage("<w:p>" + TextRun("t") + Reference("footnote", "7") + "</w:p>", tabbed),
       "t[1]\n\nNotes\n\n[1] T"},
      {"a note in a table cell; a note of paragraphs and a table",
       NotesPackage("<w:tbl><w:tr><w:tc><w:p>" + TextRun("x") + Reference("footnote", "4") +
                        "</w:p></w:tc><w:tc>" + Paragraph("y") + "</w:tc></w:tr></w:tbl>" +
                        Paragraph("after"),
                    "<w:footnote w:id=\"4\">" + Paragraph("one") + Paragraph("two") +
                        "<w:tbl><w:tr><w:tc>" + Paragraph("n1") + "</w:tc><w:tc>" +
                        Paragraph("n2") + "</w:tc></w:tr></w:tbl></w:footnote>"),
       "x[1]\ty\n\nafter\n\nNotes\n\n[1] one\n\ntwo\n\nn1\tn2"},
      {"a note that refers to a note, itself",
       NotesPackage("<w:p>" + TextRun("a") + Reference("footnote", "6") + "</w:p>",
                    Note("footnote", "6", TextRun("self") + Reference("footnote", "6"))),
       "a[1]\n\nNotes\n\n[1] self"},
      {"notes at their usual place, with no relationship",
       ziptest::MakeZip(
           {{"word/document.xml", docxtest::MainDocument("<w:p>" + TextRun("a") +
                                                         Reference("footnote", "5") + "</w:p>")},
            {"word/footnotes.xml", "<w:footnotes>" + noteA + "</w:footnotes>"}}),
       "a[1]\n\nNotes\n\n[1] A"},
  };
  // Every package goes through TextOf at code page 1252. The last case has no relationships at
  // all, so its footnotes can only come from word/footnotes.xml.
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.package), c.text) << c.what;
}

// Whatever the main document holds, the reading ends with what could be
// read: no tag is required to close, nothing recurses.
TEST(DocxText, HostileMarkupGivesABestReading) {
  // 500,000 nested open tags (five per pass, 100000 passes), none of them closed. Reading them
  // must not depend on call depth.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<w:tbl><w:tr><w:tc><w:p><w:ins>";
  // These packages hold only word/document.xml, with no relationships or section properties. Each
  // body is appended right after <w:body> and never closed.
  const Case cases[] = {
      {"cut short in a tag", "<w:p><w:r><w:t>a</w:t><w:t>b</w:", "ab"},
      {"end tags that match nothing", "</w:p></w:tc><w:p><w:r></w:tr><w:t>a</w:t></w:del>b", "a"},
      {"deep nesting", deep + "<w:r><w:t>x</w:t>", "x"},
      {"a deletion left open", "<w:p><w:r><w:t>a</w:t></w:r><w:del><w:p><w:r><w:t>b</w:t>", "a"},
      {"a stray '<' and '&'", "<w:p><w:r><w:t>1 < 2 & 3 <= 4</w:t></w:r></w:p>", "1 < 2 & 3 <= 4"},
      {"a text run without its paragraph", "<w:r><w:t>loose</w:t></w:r>" + Paragraph("p"),
       "loose\n\np"},
  };
  for (const Case& c : cases) {
    const std::string package =
        ziptest::MakeZip({{"word/document.xml", "<w:document><w:body>" + c.body}});
    EXPECT_EQ(TextOf(package), c.text) << c.what;
  }
}

// One w:lvl of an abstract numbering: level index, number format, label template (%1, %2, ...
// stand for the numbers of the levels, as "%1.%2)" giving "1.a)" shows), an optional start value,
// and an indent.
std::string Level(int level, const std::string& format, const std::string& text,
                  const std::string& start = "") {
  return "<w:lvl w:ilvl=\"" + std::to_string(level) + "\">" +
         (start.empty() ? "" : "<w:start w:val=\"" + start + "\"/>") + "<w:numFmt w:val=\"" +
         format + "\"/><w:lvlText w:val=\"" + text +
         "\"/><w:pPr><w:ind w:left=\"720\"/>"
         "</w:pPr></w:lvl>";
}

// A paragraph placed in list numId at level through numPr. In the list test, ids 0 and 9 give no
// label.
std::string Item(const std::string& text, int numId, int level = 0) {
  return Paragraph(text, "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
                             "\"/><w:numId w:val=\"" + std::to_string(numId) + "\"/></w:numPr>");
}

TEST(DocxText, ListItemsStartWithTheirBulletOrNumber) {
  // Abstract 10 holds bullets; abstract 20 holds decimal, letter and roman levels, its level 2
  // starting at 4; abstract 30 holds a level with no format and a level whose template is far too
  // long. numIds 2 and 3 share abstract 20 but count apart, so numId 3 starts again at 1. Level 0
  // of abstract 20 has a NUL and a control byte in its template, and neither appears in its label
  // "1.".
  const std::string numbering =
      "<w:abstractNum w:abstractNumId=\"10\">" + Level(0, "bullet", "\xEF\x82\xB7") +
      Level(1, "bullet", "o") + "</w:abstractNum><w:abstractNum w:abstractNumId=\"20\">" +
      Level(0, "decimal", std::string("%1\0.\x01", 5)) + Level(1, "lowerLetter", "%1.%2)") +
      Level(2, "upperRoman", "(%3)", "4") +
      "</w:abstractNum><w:abstractNum "
      "w:abstractNumId=\"30\">" +
      Level(0, "none", "") + Level(1, "decimal", "%2" + std::string(100, '.')) +
      "</w:abstractNum>"
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"10\"/></w:num>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"20\"/></w:num>"
      "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"20\"/></w:num>"
      "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"30\"/></w:num>";
  // For numId 2, level 0 gives 1., level 1 gives 1.a), and level 2 gives (IV) then (V) from start
  // 4. Going back to level 1 continues at b, and a new level-0 item (2.) restarts level 1 at a.
  // The empty numbered paragraph still takes 3. and shows only its label.
  const std::string body = Paragraph("before") + Item("dot", 1) + Item("circle", 1, 1) +
                           Item("one", 2) + Item("a", 2, 1) + Item("IV", 2, 2) + Item("V", 2, 2) +
                           Item("b", 2, 1) + Item("two", 2) + Item("again a", 2, 1) +
                           "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/>"
                           "</w:numPr></w:pPr></w:p>" +
                           Item("another list", 3) + Item("plain", 4) + Item("long", 4, 1) +
                           Item("unknown", 9) + Item("not a list", 0) + Paragraph("after");
  // Labels are indented two spaces per level, and list lines end with a single newline. The
  // overlong template of numId 4 comes out as "1" and 30 dots. Bullets come out in the 1252 code
  // page TextOf asks for.
  EXPECT_EQ(TextOf(Package(body, "", numbering)),
            "before\n\n\x95 dot\n  \x95 circle\n1. one\n  1.a) a\n    (IV) IV\n    (V) V\n"
            "  1.b) b\n2. two\n  2.a) again a\n3.\n1. another list\n"
            "plain\n\n  1" +
                std::string(30, '.') + " long\nunknown\n\nnot a list\n\nafter");
}

// Like TextOf, but returns the whole WordDocument. A failed read is only a non-fatal failure, and
// the document is returned as it stands, so later expectations still run.
morvanedoc::WordDocument Read(const std::string& bytes, unsigned codePage = 1252) {
  morvanedoc::WordDocument document;
  std::string error;
  EXPECT_TRUE(morvanedoc::ReadDocx(bytes, codePage, document, error)) << error;
  return document;
}

// A w:style of the given type (paragraph by default) with id, name and extra markup such as
// basedOn or pPr.
std::string Style(const std::string& id, const std::string& name, const std::string& more = "",
                  const std::string& type = "paragraph") {
  return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
         "\"/>" + more + "</w:style>";
}

TEST(DocxText, HeadingsBecomeBookmarks) {
  // Headings are found by style name ("heading 2" under the id Titre2), by an outlineLvl inherited
  // through basedOn (Bigger from Big), or by an outlineLvl in the paragraph itself. outlineLvl 9
  // turns a heading off, and a character style never makes one. Loop is based on itself, so
  // resolving it must stop.
  const std::string styles =
      Style("Normal", "Normal") + Style("Heading1", "heading 1") +
      Style("Titre2", "heading 2", "<w:basedOn w:val=\"Normal\"/>") +
      Style("Heading3", "heading 3") + Style("Heading4", "heading 4") +
      Style("Big", "Big", "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr>") +
      Style("Bigger", "Bigger", "<w:basedOn w:val=\"Big\"/>") +
      Style("Quiet", "heading 1", "<w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>") +
      Style("Heading1Char", "Heading 1 Char", "", "character") +
      Style("Loop", "Loop", "<w:basedOn w:val=\"Loop\"/>");
  const auto style = [](const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; };
  const std::string body =
      Paragraph("One", style("Heading1")) + Paragraph("Body", style("Normal")) +
      Paragraph("Two", style("Titre2")) + Paragraph("Three", style("Heading3")) +
      Paragraph("Four", style("Heading4")) + Paragraph("Big", style("Big")) +
      Paragraph("Bigger", style("Bigger")) + Paragraph("Quiet", style("Quiet")) +
      Paragraph("Own", "<w:outlineLvl w:val=\"0\"/>") +
      Paragraph("Demoted", style("Heading1") + "<w:outlineLvl w:val=\"9\"/>") +
      Paragraph("Was", style("Normal") + "<w:pPrChange><w:pPr>" + style("Heading1") +
                           "</w:pPr></w:pPrChange>") +
      Paragraph("Char", style("Heading1Char")) + Paragraph("Loop", style("Loop")) +
      Paragraph("Undefined", style("Heading2")) + "<w:p><w:pPr>" + style("Heading1") +
      "</w:pPr></w:p>" + Paragraph("end");
  const auto result = Read(Package(body, styles)).text;
  EXPECT_EQ(result.text,
            "One\n\nBody\n\nTwo\n\nThree\n\nFour\n\nBig\n\nBigger\n\nQuiet\n\nOwn\n\nDemoted\n\n"
            "Was\n\nChar\n\nLoop\n\nUndefined\n\nend");
  // Bookmark offsets count characters of the text. "One\n\nBody\n\n" is 11, so "Two" starts at 11
  // and "Three" at 16. Four (heading 4) gets no bookmark, and "Big" lands at 29. Quiet, Demoted,
  // Was (its Heading1 only in the old properties of pPrChange), Char and Loop get none. The
  // undefined style id Heading2 still gets one, at 80, and the empty Heading1 paragraph adds none.
  ExpectBookmarks(result, {{"One", 0},
                           {"Two", 11},
                           {"Three", 16},
                           {"Big", 29},
                           {"Bigger", 34},
                           {"Own", 49},
                           {"Undefined", 80}});
}

// Every part is away from its usual name: the main document at the absolute /main/text.xml, styles
// at ../look/./s.xml relative to main/, numbering at /n.xml, and core properties at
// meta/props.xml. The decoy word/document.xml must not be read.
TEST(DocxText, PartsAreFoundThroughTheRelationships) {
  const std::string type = docxtest::kRelationshipType;
  // The styles part declares the w prefix with a placeholder URI, and n.xml has no w:numbering
  // root. Both still count, as the expected heading and "1." label show.
  const std::string styles = "<w:styles xmlns:w=\"w\">" + Style("H", "heading 1") + "</w:styles>";
  const std::string package = ziptest::MakeZip({
      {"_rels/.rels",
       docxtest::Relationships(
           docxtest::Relationship(type + "extended-properties", "docProps/app.xml") +
           docxtest::Relationship(type + "officeDocument", "/main/text.xml") +
           docxtest::Relationship(
               "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
               "core-properties",
               "meta/props.xml"))},
      {"main/_rels/text.xml.rels",
       docxtest::Relationships(docxtest::Relationship(type + "styles", "../look/./s.xml") +
                               docxtest::Relationship(type + "numbering", "/n.xml"))},
      {"n.xml", "<w:abstractNum w:abstractNumId=\"0\">" + Level(0, "decimal", "%1.") +
                    "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"},
      {"main/text.xml",
       docxtest::MainDocument(Paragraph("Heading", "<w:pStyle w:val=\"H\"/>") + Item("item", 1))},
      {"look/s.xml", styles},
      {"word/document.xml", docxtest::MainDocument(Paragraph("not this one"))},
      {"meta/props.xml",
       "<cp:coreProperties xmlns:dc=\"d\"><dc:creator>Me</dc:creator><dc:title>\n  Caf&#233;\n"
       "  Notes </dc:title></cp:coreProperties>"},
  });
  const auto document = Read(package);
  EXPECT_EQ(document.text.text, "Heading\n\n1. item");
  ExpectBookmarks(document.text, {{"Heading", 0}});
  // The title's outer blanks are trimmed and its inner newline and spaces become one blank. The
  // title is UTF-8, unlike the code-page text.
  EXPECT_EQ(document.title, "Caf\xC3\xA9 Notes");
}

// The title comes from docProps/core.xml when no relationship names the core properties. An empty
// title element and a missing part both give an empty title.
TEST(DocxText, TitleFromTheUsualPlaceOrNone) {
  const std::string core = "<cp:coreProperties><dc:title>Report</dc:title></cp:coreProperties>";
  EXPECT_EQ(Read(Package(Paragraph("x"), "", "", {{"docProps/core.xml", core}})).title, "Report");
  EXPECT_EQ(
      Read(Package(Paragraph("x"), "", "",
                   {{"docProps/core.xml", "<cp:coreProperties><dc:title/></cp:coreProperties>"}}))
          .title,
      "");
  EXPECT_EQ(Read(Package(Paragraph("x"))).title, "");
}

TEST(DocxText, DocumentsThatCannotBeReadFailCleanly) {
  const std::string good = Package(Paragraph("text"));
  std::string damaged = good;
  damaged[damaged.find("word/document.xml") + 20] ^= 0x55;  // inside the deflated data
  std::string damagedStyles = Package(Paragraph("text"), Style("H", "heading 1"));
  // The same damage to the styles part makes the whole read fail, and the error names that part.
  damagedStyles[damagedStyles.find("word/styles.xml") + 20] ^= 0x55;
  // The compound-file signature of legacy Office files, padded with zeros. The reader names it a
  // Word 97-2003 document.
  std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(500, '\0');
  std::string encrypted = compound;
  // A two-byte-character stream name written into the same bytes makes it a password-protected
  // package. The explicit length of 32 keeps the embedded NULs.
  encrypted.replace(100, 32, std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32));
  const struct {
    const char* what;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"password-protected", encrypted, "protected by a password"},
      {"a binary Word document", compound, "Word 97-2003"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"damaged", damaged, "damaged"},
      {"damaged styles", damagedStyles, "\"word/styles.xml\" is damaged"},
      {"not a zip at all", "PK\x03\x04 hello", "not a zip archive"},
      {"no main document",
       ziptest::MakeZip({{"_rels/.rels", docxtest::Relationships("")}, {"other.xml", "<a/>"}}),
       "no Word document (word/document.xml)"},
      {"a main document named but missing",
       ziptest::MakeZip(
           {{"_rels/.rels", docxtest::Relationships(docxtest::Relationship(
                                docxtest::kRelationshipType + "officeDocument", "doc/main.xml"))},
            {"word/document.xml", docxtest::MainDocument(Paragraph("x"))}}),
       "no Word document (doc/main.xml)"},
  };
  // Each failure must come back with TextOf's error prefix and contain the case's phrase; the rest
  // of the message may vary.
  for (const auto& c : cases) {
    const std::string result = TextOf(c.bytes);
    EXPECT_TRUE(result.starts_with("error: ")) << c.what << ": " << result;
    EXPECT_NE(result.find(c.error), std::string::npos) << c.what << ": " << result;
  }
}

std::string Fixture(const std::string& name) {
  // MORVANEDOC_FIXTURES is a macro giving the fixtures folder. The file is read whole in binary
  // mode; a missing file fails the test and yields an empty string.
  std::ifstream file(std::string(MORVANEDOC_FIXTURES) + "/docx/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The same document (rtf/sample.md) as two word processors write it, read
// on a Cyrillic system: its footnote's mark in the text, the note at the
// end.
TEST(DocxText, DocumentsAsWordProcessorsWriteThem) {
  // The expected bytes of a heading in code page 1251, the code page these documents are read
  // with. The bookmark list uses the same byte string.
  const std::string cyrillicHeading = "\xD2\xF0\xE5\xF2\xFC\xFF \xE3\xEB\xE0\xE2\xE0";
  const std::string text =
      "Sample\n\nChapter One\n\nSome text with cafe, \x93quotes\x94 and a dash \x97 here.\n\n"
      "Section Two\n\n\x95 first bullet\n\x95 second bullet\n1. one\n2. two\n"
      "Name\tValue\na\t1\nb\t2\n\n" +
      cyrillicHeading +
      "\n\n\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0. See the site and a note[1].\n\nMinor "
      "heading\n\nLast line.\n\nNotes\n\n[1] The note text.";
  // The offset of the Notes heading, taken from the expected text so it follows any change above
  // it.
  const auto notes = static_cast<std::uint32_t>(text.rfind("Notes"));
  for (const char* file : {"pandoc.docx", "libreoffice.docx"}) {
    SCOPED_TRACE(file);
    // Both fixtures must give the same text, bookmarks and title.
    const auto document = Read(Fixture(file), 1251);
    EXPECT_EQ(document.text.text, text);
    // 8 is the length of "Sample\n\n", so "Chapter One" starts right after the title paragraph,
    // which is no bookmark.
    ExpectBookmarks(
        document.text,
        {{"Chapter One", 8}, {"Section Two", 71}, {cyrillicHeading, 149}, {"Notes", notes}});
    EXPECT_EQ(document.title, "Sample");
  }
}

// The pictures of the documents below, as Sketch names them.
const std::string kPng = picturetest::Png(3, 2);
const std::string kJpeg = picturetest::Jpeg(2, 2);
// One byte over the reader's limit. Both readers keep no bytes for a picture this large, so it
// sketches as "none".
constexpr std::size_t kTooLarge = morvanedoc::kLargestPicture + 1;

// Names a picture's bytes for Sketch: "none" when the reader kept none, the two known pictures by
// kind, and anything else by its size.
std::string PictureName(const std::string& bytes) {
  if (bytes.empty()) return "none";
  if (bytes == kPng) return "png";
  if (bytes == kJpeg) return "jpeg";
  return std::to_string(bytes.size()) + " bytes";
}

// The blocks and inlines of a document in short: "h2[...]", "p[...]",
// "li1n(1.a))[...]" (depth, label kind and label), "{bi:...}" for a span
// of its emphasis' letters, "<target|...>" for a link, "#name" an anchor,
// "!png(alt)" a picture (its bytes named by PictureName).
// "^1" a note's mark (and "(wrong note)" if it refers to another).
std::string Sketch(const std::vector<morvanedoc::Inline>& inlines) {
  using Kind = morvanedoc::Inline::Kind;
  std::string out;
  for (const morvanedoc::Inline& item : inlines) {
    // Inline text is converted with ToUtf8 so the sketches are written in UTF-8 literals.
    if (item.kind == Kind::kText) out += morvanedoc::ToUtf8(item.text);
    if (item.kind == Kind::kPicture)
      out +=
          "!" + PictureName(item.picture.bytes) + "(" + morvanedoc::ToUtf8(item.picture.alt) + ")";
    if (item.kind == Kind::kLineBreak) out += "/";
    if (item.kind == Kind::kAnchor) out += "#" + item.target;
    if (item.kind == Kind::kLink) out += "<" + item.target + "|" + Sketch(item.children) + ">";
    // A mark shows its text. item.note is a zero-based index into the notes, so mark "1" must
    // refer to note 0 or "(wrong note)" is added.
    if (item.kind == Kind::kNoteMark)
      out += "^" + morvanedoc::ToUtf8(item.text) +
             (std::to_string(item.note + 1) == morvanedoc::ToUtf8(item.text) ? "" : "(wrong note)");
    // Only spans go further: their emphasis bits become letters in a fixed order, and their
    // children are sketched inside braces.
    if (item.kind != Kind::kSpan) continue;
    out += "{";
    for (const auto& [bit, letter] : {std::pair{morvanedoc::kBold, 'b'},
                                      {morvanedoc::kItalic, 'i'},
                                      {morvanedoc::kUnderline, 'u'},
                                      {morvanedoc::kStruck, 's'},
                                      {morvanedoc::kSuperscript, '^'},
                                      {morvanedoc::kSubscript, '_'},
                                      {morvanedoc::kKeptSpace, 'k'}})
      if (item.emphasis & bit) out += letter;
    out += ":" + Sketch(item.children) + "}";
  }
  return out;
}

std::string Sketch(const std::vector<morvanedoc::Block>& blocks) {
  using Kind = morvanedoc::Block::Kind;
  std::string out;
  for (const morvanedoc::Block& block : blocks) {
    switch (block.kind) {
      // Plain blocks add their inlines with no letter or brackets; continue skips the bracket
      // wrapping after the switch.
      case Kind::kPlain: out += Sketch(block.inlines); continue;
      case Kind::kParagraph: out += "p"; break;
      case Kind::kHeading: out += "h" + std::to_string(block.level); break;
      case Kind::kList: out += "list"; break;
      case Kind::kListItem:
        // The label kind's value picks one letter of "?bnl"; the sketches use b for bullet, n for
        // number and l for letter labels.
        out += "li" + std::to_string(block.depth) + "?bnl"[static_cast<int>(block.label.kind)] +
               "(" + morvanedoc::ToUtf8(block.label.text) + ")";
        break;
      case Kind::kTable: out += "table"; break;
      case Kind::kRow: out += "row"; break;
      case Kind::kCell: out += "cell"; break;
      // Any kind not listed shows as '?', so an unexpected block is visible in the sketch.
      default: out += "?"; break;
    }
    out += "[" + Sketch(block.children) + "]";
  }
  return out;
}

// The notes of a document in short: " note1[...]" for each.
std::string Sketch(const std::vector<morvanedoc::Note>& notes) {
  std::string out;
  // Each note is sketched as its mark and its blocks, in the order of the notes vector.
  for (const morvanedoc::Note& note : notes)
    out += " note" + morvanedoc::ToUtf8(note.mark) + "[" + Sketch(note.blocks) + "]";
  return out;
}

// What the text cannot show, both word-processor readers build alike.
TEST(WordProcessorModel, KeepsWhatTheTextCannotShow) {
  // Three levels: decimal, lower letter and bullet. The bullet level's label is not its template
  // "o", as the list case's expected sketch shows.
  const std::string numbering =
      "<w:abstractNum w:abstractNumId=\"1\">" + Level(0, "decimal", "%1.") +
      Level(1, "lowerLetter", "%2)") + Level(2, "bullet", "o") +
      "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>";
  const std::string hyperlink =
      "<Relationship Id=\"l1\" Type=\"" + docxtest::kRelationshipType +
      "hyperlink\" Target=\"http://example.com/\" TargetMode=\"External\"/>";
  // A superscript "2" followed by a run of a tab and "e". The expected sketch gives plain "2", a
  // kept-space span for the tab, and plain "e".
  const std::string run =
      "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>2</w:t>"
      "</w:r><w:r><w:tab/><w:t>e</w:t></w:r>";
  // The main document's pictures: parts beside it, or elsewhere in the
  // package; one relationship leads outside, to a name a part has.
  const std::string pictures = docxtest::PictureRelationship("rIdP", "media/image1.png") +
                               docxtest::PictureRelationship("rIdJ", "../media/photo.jpeg") +
                               docxtest::PictureRelationship("rIdOut", "media/image1.png", true) +
                               docxtest::PictureRelationship("rIdBig", "media/big.png");
  // Builds a package with the picture relationships and two media parts; the JPEG sits at the
  // package root's media/, reached from word/ by "../". With big, word/media/big.png is added one
  // byte over the limit.
  const auto withPictures = [&](const std::string& paragraphs, bool big = false) {
    std::vector<ziptest::File> media = {{"word/media/image1.png", kPng},
                                        {"media/photo.jpeg", kJpeg}};
    if (big) media.push_back({"word/media/big.png", std::string(kTooLarge, 'x'), false});
    return Package(paragraphs, "", "", media, pictures);
  };
  // Each case is DOCX or RTF bytes and the expected sketch of its blocks followed by its notes.
  // outlineLvl 8 gives h6, and the style named "heading 2,Second" gives h2. A lowerLetter level
  // starting at 26 labels its first item z.
  const struct {
    const char* what;
    bool rtf;
    std::string bytes;
    std::string sketch;
  } cases[] = {
      {"headings too deep to be bookmarks", false,
       Package(Paragraph("Five", "<w:pStyle w:val=\"H5\"/>") +
                   Paragraph("Nine", "<w:outlineLvl w:val=\"8\"/>") +
                   Paragraph("Alias", "<w:pStyle w:val=\"Two\"/>"),
               Style("H5", "heading 5") + Style("Two", "heading 2,Second")),
       "h5[Five]h6[Nine]h2[Alias]"},
      {"list items' depth and label", false,
       Package(Item("one", 1) + Item("a", 1, 1) + Item("dot", 1, 2) + Paragraph("after"), "",
               numbering),
       "list[li0n(1.)[one]li1l(a))[a]li2b(\xE2\x80\xA2)[dot]]p[after]"},
      {"the 26th letter", false,
       Package(Item("last", 2), "",
               "<w:abstractNum w:abstractNumId=\"2\">" + Level(0, "lowerLetter", "%1)", "26") +
                   "</w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>"),
       "list[li0l(z))[last]]"},
      {"runs' emphasis", false,
       Package("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>b</w:t></w:r><w:r><w:rPr><w:i/><w:u "
               "w:val=\"single\"/></w:rPr><w:t>iu</w:t></w:r><w:r><w:rPr><w:u w:val=\"none\"/>"
               "<w:strike/></w:rPr><w:t>s</w:t></w:r>" +
               run + "</w:p>"),
       "p[{b:b}{iu:iu}{s:s}2{k:\t}e]"},
      {"links and bookmarks", false,
       ziptest::MakeZip({{"_rels/.rels", docxtest::Relationships(docxtest::Relationship(
                                             docxtest::kRelationshipType + "officeDocument",
                                             "word/document.xml"))},
                         {"word/_rels/document.xml.rels", docxtest::Relationships(hyperlink)},
                         {"word/document.xml",
                          docxtest::MainDocument(
                              "<w:p><w:bookmarkStart w:name=\"top\"/><w:hyperlink r:id=\"l1\">"
                              "<w:r><w:t>out</w:t></w:r></w:hyperlink><w:hyperlink "
                              "w:anchor=\"top\"><w:r><w:t>up</w:t></w:r></w:hyperlink></w:p>")}}),
       "p[<http://example.com/|#topout><top|up>]"},
      {"a cell's paragraphs, an empty one among them", false,
       Package("<w:tbl><w:tr><w:tc>" + Paragraph("b") + "<w:p/>" + Paragraph("c") +
               "</w:tc></w:tr></w:tbl>"),
       "table[row[cell[p[b]p[c]]]]"},
      {"a page break before a paragraph after a list", false,
       Package(Item("one", 1) + "<w:p><w:r><w:br w:type=\"page\"/><w:t>next</w:t></w:r></w:p>", "",
               numbering),
       "list[li0n(1.)[one]]p[]p[next]"},
      {"drawings' pictures from their parts, with their descriptions", false,
       withPictures("<w:p><w:r><w:t>a</w:t></w:r>" +
                    docxtest::Drawing("rIdP", "descr=\"a &amp; b\" title=\"not this\"") +
                    "<w:r><w:t>b</w:t></w:r></w:p><w:p>" +
                    docxtest::Drawing("rIdJ", "descr=\"\" title=\" the&#10;title \"", true) +
                    docxtest::Drawing("rIdP") + "</w:p>"),
       "p[a!png(a & b)b]p[!jpeg(the title)!png()]"},
      {"VML pictures", false,
       withPictures("<w:p>" + docxtest::VmlPicture("rIdJ", "", "its title") +
                    docxtest::VmlPicture("rIdP", "the shape's", "its title") + "</w:p>"),
       "p[!jpeg(its title)!png(the shape's)]"},
      {"pictures outside the package, missing, linked, too large or hidden", false,
       withPictures(
           "<w:p>" + docxtest::Drawing("rIdOut", "descr=\"outside\"") +
               docxtest::VmlPicture("rIdOut") + docxtest::Drawing("rIdNone") +
               docxtest::Drawing("rIdBig") +
               "<w:r><w:drawing><wp:inline><a:blip r:link=\"rIdP\"/></wp:inline></w:drawing>"
               "</w:r><w:r><w:rPr><w:vanish/></w:rPr><w:drawing><wp:inline><a:blip "
               "r:embed=\"rIdP\"/></wp:inline></w:drawing></w:r></w:p>",
           true),
       "p[!none(outside)!none()!none()!none()!none()]"},
      {"rich text: PNG and JPEG pictures in hex, the groups in them no part of it", true,
       R"({\rtf1 a{\pict\picw3\pich2\picwgoal45\pichgoal30\pngblip )" + picturetest::Hex(kPng) +
           R"(}b\par{\pict\jpegblip{\*\blipuid 0123}{\sp{\sv abc}})" + picturetest::Hex(kJpeg) +
           R"(}\par})",
       "p[a!png()b]p[!jpeg()]"},
      {"rich text: a picture stored twice is one", true,
       R"({\rtf1{\*\shppict{\pict{\*\picprop{\sp{\sn wzName}{\sv abc}}}\pngblip )" +
           picturetest::Hex(kPng) + R"(}}{\nonshppict{\pict\wmetafile8 )" +
           picturetest::Hex(kJpeg) + R"(}}\par})",
       "p[!png()]"},
      {"rich text: binary data, other formats, hidden pictures, a header's", true,
       "{\\rtf1{\\pict\\pngblip\\bin" + std::to_string(kPng.size()) + " " + kPng +
           R"(}{\pict\emfblip 0102}{\pict\wmetafile8 0102}{\*\shppict{\pict\macpict 0102}})" +
           R"({\v{\pict\pngblip )" + picturetest::Hex(kPng) + R"(}}{\header{\pict\pngblip )" +
           picturetest::Hex(kPng) + R"(}}x\par})",
       "p[!png()x]"},
      {"rich text: a picture too large", true,
       "{\\rtf1{\\pict\\pngblip\\bin" + std::to_string(kTooLarge) + " " +
           std::string(kTooLarge, 'x') + "}\\par}",
       "p[!none()]"},
      {"rich text: headings, labels, emphasis", true,
       R"({\rtf1{\stylesheet{\s1 Heading1;}}\pard\s1 One\par\pard\outlinelevel4 Five\par)"
       R"(\pard\ilvl2{\listtext iv.\tab}a{\b b}{\i\ul c\ul0 d}\super 2\nosupersub\tab e\par})",
       "h1[One]h5[Five]list[li2l(iv.)[a{b:b}{iu:c}{i:d}2{k:\t}e]]"},
      {"a note's mark in its paragraph, the note's blocks apart, its link kept", false,
       docxtest::NotesPackage(
           "<w:p>" + TextRun("a") + Reference("footnote", "1") + TextRun("b") + "</w:p>",
           docxtest::Note("footnote", "1",
                          "<w:hyperlink r:id=\"h1\"><w:r><w:rPr><w:b/></w:rPr><w:t>site</w:t>"
                          "</w:r></w:hyperlink>")),
       "p[a^1b] note1[p[<http://example.com/|{b:site}>]]"},
      {"rich text: a note's mark in its paragraph, the note's blocks and formatting apart", true,
       R"({\rtf1\i a{\super\chftn}{\*\footnote{\super\chftn}\~n {\b b}\par}c\par})",
       "p[{i:a^1c}] note1[p[n {b:b}]]"},
  };
  // RTF goes through ReadRtf, which returns a Document with no error to check. DOCX goes through
  // the ReadDocx overload that fills a Document.
  for (const auto& c : cases) {
    morvanedoc::Document document;
    std::string error;
    if (c.rtf) {
      document = morvanedoc::ReadRtf(c.bytes);
    } else {
      EXPECT_TRUE(morvanedoc::ReadDocx(c.bytes, document, error)) << c.what << ": " << error;
    }
    // Blocks and notes are compared as one string, the notes' sketch after the blocks'.
    EXPECT_EQ(Sketch(document.blocks) + Sketch(document.notes), c.sketch) << c.what;
  }
}

}  // namespace
