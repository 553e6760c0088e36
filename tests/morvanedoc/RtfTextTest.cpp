/*
 * Tests the RTF reader through RtfToText. RtfToText reads the bytes as rich text when IsRtf
 * accepts them, and as plain text otherwise, then lays them out with the PalmDOC renderer in the
 * given ANSI code page. Fragment tables pair a short RTF source with the exact text expected, and
 * each table test compares every entry, naming a failure by its `what`. Other tests cover the path
 * check, the title in \info, notes, headings that become bookmarks (checked with ExpectBookmarks),
 * hostile input, and two fixture files written by different word processors.
 */
#include "Rendered.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ExpectBookmarks.h"
#include "morvanedoc/rtf/Tokenizer.h"

namespace {

using morvanedoc::RtfToText;

// A path is accepted only when its last component ends in ".rtf", in any letter case:
// "C:\\a.rtf\\b", "letter.rtf.txt" and a bare "rtf" are refused.
TEST(RtfText, RecognisesRtfPaths) {
  for (const char* rtf : {"C:\\docs\\letter.rtf", "LETTER.RTF", "a/b.Rtf"})
    EXPECT_TRUE(morvanedoc::IsRtfPath(rtf)) << rtf;
  for (const char* other : {"C:\\docs\\letter.doc", "letter.rtf.txt", "C:\\a.rtf\\b", "rtf",
                            "letter.rtfd", "letter.docx"})
    EXPECT_FALSE(morvanedoc::IsRtfPath(other)) << other;
}

// One table case: an RTF source and the text it must render to.
struct Fragment {
  const char* what;
  std::string rtf;
  // Expected bytes, in the code page `codePage`.
  std::string text;
  // The code page the text is written in, passed to RtfToText.
  unsigned codePage = 1252;
};

// The characters: \'hh in the document's code page or its font's, \uN with
// the characters after it that stand in for it skipped.
const Fragment kCharacters[] = {
    {"hex in the ANSI code page", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93q\'94})",
     "caf\xE9 \x93q\x94"},
    {"hex in Windows-1251, written in Windows-1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})",
     "\xCF\xF0\xE8", 1251},
    {"hex in Windows-1252, written in Windows-1251", R"({\rtf1\ansi\ansicpg1252 caf\'e9})", "cafe",
     1251},
    {"hex of a Cyrillic font in a Western document",
     R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset204 Arial Cyr;}})"
     R"(\'e9{\f1 \'e9}\plain\'e9})",
     "e\xE9"
     "e",
     1251},
    {"hex in the default font's Cyrillic",
     R"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset204 Arial Cyr;}})"
     R"(\'c0})",
     "\xC0", 1251},
    {"hex with no code page: Windows-1252", R"({\rtf1\ansi \'80})", "\x80"},
    // The older character sets, each told by bytes it reads unlike the others.
    {"\\mac: Mac Roman", R"({\rtf1\mac provided \'d4as is\'d5, Commons \'d0 Public})",
     "provided \x91"
     "as is\x92, Commons \x96 Public"},
    {"\\ansicpg10000: Mac Roman", R"({\rtf1\ansi\ansicpg10000 \'d4\'8e\'d5})", "\x91\xE9\x92"},
    {"\\pc: code page 437", R"({\rtf1\pc caf\'82 \'9c5 stra\'e1\'9b})",
     "caf\xE9 \xA3"
     "5 stra\xDF\xA2"},
    {"\\pca: code page 850", R"({\rtf1\pca caf\'82 \'b5\'9b})", "caf\xE9 \xC1\xF8"},
    {"\\ansicpg850 after \\pc", R"({\rtf1\pc\ansicpg850 \'9b})", "\xF8"},
    {"hex of a Mac font in a Western document",
     R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset77 Helvetica;}})"
     R"(\'d5{\f1 \'d5}})",
     "\xD5\x92"},
    {"hex that is not hex", R"({\rtf1 a\'zzb\'4})", "azzb"},
    {"\\u with one character of fallback", R"({\rtf1 caf\u233?s})", "caf\xE9s"},
    {"\\uc2", R"({\rtf1\uc2 \u8364 EUx})", "\x80x"},
    {"\\uc0", R"({\rtf1\uc0\u8364 x})", "\x80x"},
    {"\\uc lasts to the end of its group", R"({\rtf1 {\uc2 \u8364 ab}\u8364 cd})",
     "\x80\x80"
     "d"},
    {"fallback of a hex byte and a control word",
     R"({\rtf1 \u8212\'97x\u8226\bullet y\u233\'e9\'e9})", "\x97x\x95y\xE9\xE9"},
    {"a group ends the fallback", R"({\rtf1\uc3 {\u233}abc})",
     "\xE9"
     "abc"},
    {"negative \\u", R"({\rtf1 a\u-257?b})", "ab"},  // U+FEFF, no text
    {"a surrogate pair is one character", R"({\rtf1 x\u-10179?\u-8704?y})", "x?y"},
    {"\\u in Windows-1251", R"({\rtf1\ansi\ansicpg1251\uc1\u1055\'cf\u1088\'f0})", "\xCF\xF0",
     1251},
    {"symbols", R"({\rtf1 \{x\}\\ a\~b\-c\_d})", "{x}\\ a bc-d"},  // \~ as a plain space
    {"character words", R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote \endash\emdash})",
     "\x91"
     "a\x92 \x93"
     "b\x94\x96\x97"},
};

// Each character case renders alone, in its own output code page.
TEST(RtfText, Characters) {
  for (const Fragment& fragment : kCharacters)
    EXPECT_EQ(RtfToText(fragment.rtf, fragment.codePage).text, fragment.text) << fragment.what;
}

// A document that names no character set is read in the ANSI code page;
// "\ansi" alone names the Western one.
const Fragment kLayout[] = {
    {"paragraphs", R"({\rtf1 one\par two\par\par three\par})", "one\n\ntwo\n\nthree"},
    {"line ends in the file are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"a backslash before a line end ends a paragraph", "{\\rtf1 a\\\r\nb}", "a\n\nb"},
    {"line, tab and page", R"({\rtf1 a\line b\tab c	d\page e\sect f})", "a\nb\tc\td\n\ne\n\nf"},
    {"spaces collapse", R"({\rtf1 a   b {\b  c} d})", "a b c d"},
    {"table rows",
     R"({\rtf1 x\par\trowd\cellx1\cellx2\cellx3 \pard\intbl h1\cell h2\cell\cell\row)"
     R"(\trowd\pard\intbl\cell b\par c\par\cell d\par\cell\row\pard after\par})",
     "x\n\nh1\th2\n\tb c\td\nafter"},  // an empty last cell adds nothing
    {"nested cells",
     R"({\rtf1\trowd\cellx1\cellx2\pard\intbl\itap2 a\nestcell b\nestcell)"
     R"({\*\nesttableprops\trowd\cellx1\cellx2\nestrow}\itap1\cell c\cell\row\pard after\par})",
     // The nested row ends in a skipped destination: one line, the nested
     // row's third, empty, cell keeping its column before the outer cell's.
     "a\tb\t\tc\nafter"},
    {"bullets and numbers",
     R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}before\par)"
     R"({\listtext\pard\plain \f1 \'b7\tab}one\par{\listtext 2.\tab}two\par)"
     R"({\pntext\bullet\tab}three\par\ilvl1{\listtext a)\tab}four\par\pard after\par})",
     "before\n\n\x95 one\n2. two\n\x95 three\n  a) four\nafter"},
    {"an empty list item", R"({\rtf1{\listtext 1.\tab}\par after\par})", "1.\nafter"},
    {"destinations without body text",
     R"({\rtf1{\fonttbl{\f0 Times;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{Normal;}})"
     R"({\info{\title T}{\author A}}{\header H}{\footerl F}{\*\generator G;}{\*\unknown U})"
     R"(a{\pict\pngblip 89504e47}{\object{\*\objdata 0102}{\result R}}b{\ftnsep S}c)"
     R"({\*\bkmkstart x}{\xe{\txe I}}{\listtable{\list{\listlevel{\leveltext \'01\'00;}}}}d})",
     "abcd"},
    {"field results without their instructions",
     R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {the site}}} and )"
     R"(page {\field{\fldinst PAGE}{\fldrslt 3}}})",
     "see the site and page 3"},
    {"hidden and deleted text", R"({\rtf1 a{\v b\v0 c}{\deleted d}\v e\plain f})", "acf"},
    {"binary data is no text", R"({\rtf1 a{\pict\bin3 }{x}b})", "ab"},
    {"pictures give no text, alone in a paragraph or a cell",
     R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict\wmetafile8 0100}} b\par)"
     R"({\pict\jpegblip ffd8}\par c\par\trowd\cellx1\cellx2\cellx3 \pard\intbl h1\par)"
     R"({\pict\pngblip 89}\cell{\pict\pngblip 89}\cell h2\cell\row\pard after\par})",
     "a b\n\nc\n\nh1\t\th2\nafter"},  // a cell of only a picture is empty: it keeps its column
    {"text after the document", R"({\rtf1 a}b{c})", "a"},
    {"not rich text at all", "plain\r\ntext {\\rtf1", "plain\ntext {\\rtf1"},
};

// Covers paragraphs, tables, lists, skipped destinations and fields, with the expected output
// spelling out each line break and tab.
TEST(RtfText, Layout) {
  for (const Fragment& fragment : kLayout)
    EXPECT_EQ(RtfToText(fragment.rtf, fragment.codePage).text, fragment.text) << fragment.what;
}

// The title comes only from \title inside \info. Its blanks and \tab collapse to single spaces and
// are trimmed, and it is returned in UTF-8 from the document's code page.
TEST(RtfText, TheTitleOfItsPropertiesIsTheDocumentsTitle) {
  const struct {
    const char* what;
    std::string rtf;
    std::string title;  // UTF-8
  } cases[] = {
      {"among other properties",
       R"({\rtf1{\info{\author Ann}{\title  Quarterly \tab  report }{\*\company C}}x})",
       "Quarterly report"},
      {"in the document's code page",
       R"({\rtf1\ansi\ansicpg1251{\info{\title \'cf\'f0\'e8 \u1046?}}x})",
       "\xD0\x9F\xD1\x80\xD0\xB8 \xD0\x96"},
      {"none among the properties", R"({\rtf1{\info{\author Ann}}x})", ""},
      {"none outside them", R"({\rtf1{\title Not}x})", ""},
  };
  // ReadRtf is called directly: the title is a field of the Document, not part of the rendered
  // text.
  for (const auto& c : cases) EXPECT_EQ(morvanedoc::ReadRtf(c.rtf).title, c.title) << c.what;
}

// Footnotes and endnotes: a mark where the note's group stands, its text
// after the document's, under "Notes".
const Fragment kNotes[] = {
    {"a footnote",
     R"({\rtf1 about thirty arcseconds{\super\chftn}{\*\footnote\pard\plain{\super\chftn}\~Half )"
     R"(a degree.} for the Sun.\par Next.\par})",
     "about thirty arcseconds[1] for the Sun.\n\nNext.\n\nNotes\n\n[1] Half a degree."},
    {"footnotes and endnotes counted together, in order",
     R"({\rtf1 a{\footnote A}b{\*\footnote\ftnalt B}c{\*\footnote\chftn\tab C}})",
     "a[1]b[2]c[3]\n\nNotes\n\n[1] A\n\n[2] B\n\n[3] C"},
    {"a note in a table cell; a note's paragraphs stand in no table",
     R"({\rtf1\trowd\cellx1\cellx2\pard\intbl x{\*\footnote one\par two}\cell y\cell\row)"
     R"(\pard after\par})",
     "x[1]\ty\nafter\n\nNotes\n\n[1] one\n\ntwo"},
    {"an empty note", R"({\rtf1 a{\*\footnote\chftn} b})", "a[1] b\n\nNotes\n\n[1]"},
    {"hidden notes and notes where no text goes give nothing",
     R"({\rtf1 a{\v b{\*\footnote n}}{\header{\*\footnote h}}{\*\ftnsep{\*\footnote s}}c})", "ac"},
    {"a note in a note is part of it", R"({\rtf1 a{\*\footnote x{\*\footnote y}z}b})",
     "a[1]b\n\nNotes\n\n[1] xyz"},
    {"a note left open", R"({\rtf1 a{\*\footnote n)", "a[1]\n\nNotes\n\n[1] n"},
};

// Notes are numbered in order of appearance and written after a "Notes" heading.
TEST(RtfText, NotesFollowTheText) {
  for (const Fragment& fragment : kNotes)
    EXPECT_EQ(RtfToText(fragment.rtf, fragment.codePage).text, fragment.text) << fragment.what;
  // A note's mark is no part of its heading's bookmark name.
  const auto result = RtfToText(R"({\rtf1\pard\outlinelevel0 Title{\*\footnote n}\par})", 1252);
  // "Title[1]" is 8 characters; with the blank line after it, "Notes" starts at offset 10.
  EXPECT_EQ(result.text, "Title[1]\n\nNotes\n\n[1] n");
  ExpectBookmarks(result, {{"Title", 0}, {"Notes", 10}});
}

TEST(RtfText, OutlineLevelsZeroToTwoBecomeBookmarks) {
  const auto result = RtfToText(
      R"({\rtf1{\pard\outlinelevel0 Chapter One\par}{\pard Text.\par})"
      R"({\pard\outlinelevel3 Minor\par}\pard\outlinelevel2 A {\b much} longer heading\par)"
      R"(\pard\outlinelevel1\par\pard after\par})",
      1252);
  // Level 3 ("Minor") gives no bookmark, and the empty level-1 paragraph gives no text.
  EXPECT_EQ(result.text, "Chapter One\n\nText.\n\nMinor\n\nA much longer heading\n\nafter");
  // Names are cut to 15 characters. The offset 27 is "Chapter One\n\n" (13), plus "Text.\n\n" (7),
  // plus "Minor\n\n" (7).
  ExpectBookmarks(result, {{"Chapter One", 0}, {"A much longer h", 27}});
}

TEST(RtfText, HeadingStylesBecomeBookmarks) {
  const auto result = RtfToText(
      R"({\rtf1{\stylesheet{\ql Normal;}{\s1\sbasedon0 heading 1;}{\s2 Heading 2,H2;})"
      R"({\s3 heading 4;}{\*\cs10 heading 3;}{\s5\outlinelevel1 Big Title;}{\s6 heading 3;}})"
      R"(\pard\s1 One\par\pard Body\par\pard\s2 Two\par\pard\s3 Four\par\pard\s5 Big\par)"
      R"(\pard\s6{\listtext 1.\tab}Three\par\pard\cs10 Not\par})",
      1252);
  // The style table is what decides: \s1, \s2, \s5 with \outlinelevel1 and \s6 are bookmarked,
  // while \s3, named "heading 4", and the character style \cs10 are not.
  EXPECT_EQ(result.text, "One\n\nBody\n\nTwo\n\nFour\n\nBig\n\n1. Three\nNot");
  // Offsets count the blank lines: One 0, Two 11, Big 22, and "1. Three" 27 with its list label
  // kept in the name.
  ExpectBookmarks(result, {{"One", 0}, {"Two", 11}, {"Big", 22}, {"1. Three", 27}});
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Whatever the bytes, the reading ends, with what could be read.
TEST(RtfText, HostileInputGivesABestReading) {
  // 100000 nested groups around a single "x".
  const std::string deep = std::string(100000, '{') + "x" + std::string(100000, '}');
  // Every case must end, giving the text that could be read up to the damage.
  const Fragment cases[] = {
      {"deep nesting", "{\\rtf1 a" + deep + "b}", "axb"},
      {"groups left open", R"({\rtf1 a{b{\b c)", "abc"},
      {"groups closed too often", R"({\rtf1 a}}}b)", "a"},
      {"a huge \\u", R"({\rtf1 \u99999999999999999999999?a})", "?a"},
      {"a huge \\uc", R"({\rtf1 \uc99999999999999999999\u65 xyz}b)", "A"},
      {"a huge \\bin", R"({\rtf1 a\bin99999999999999999 xyz})", "a"},
      {"a negative \\bin", R"({\rtf1 a\bin-5 xyz})", "axyz"},
      {"a long control word", "{\\rtf1 a\\" + std::string(100000, 'x') + " b}", "ab"},
      {"a backslash at the end", "{\\rtf1 a\\", "a"},
      {"controls in a list label", R"({\rtf1{\listtext\u0\'0d1.\'00}x})", "1. x"},
      // Past the deepest group, a footnote's group is no group.
      {"notes deep in notes",
       "{\\rtf1 a" + Repeated("{\\*\\footnote x", 1000) + std::string(1000, '}') + "b}",
       "a[1]b\n\nNotes\n\n[1] " + std::string(morvanedoc::RtfTokenizer::kDeepestGroup - 1, 'x')},
  };
  // All hostile cases render in code page 1252.
  for (const Fragment& c : cases) EXPECT_EQ(RtfToText(c.rtf, 1252).text, c.text) << c.what;
}

// Reads a fixture as raw bytes; a file that cannot be opened fails the test and gives empty text.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(MORVANEDOC_FIXTURES) + "/rtf/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_TRUE(file.good()) << name;
  return bytes.str();
}

// The same document (rtf/sample.md) as two word processors write it, read
// on a Cyrillic system: pandoc writes list labels as text, LibreOffice as
// \listtext, and names its heading styles rather than giving outline levels;
// both give the footnote's mark in the text, the note at the end.
TEST(RtfText, DocumentsAsWordProcessorsWriteThem) {
  // Text the two fixtures share before their lists: the title, the first chapter, and the line
  // with quotes and a dash.
  const std::string head =
      "Sample\n\nChapter One\n\nSome text with cafe, \x93quotes\x94 and a dash \x97 here.\n\n"
      "Section Two\n\n";
  const std::string cyrillicHeading = "\xD2\xF0\xE5\xF2\xFC\xFF \xE3\xEB\xE0\xE2\xE0";
  const std::string tail = cyrillicHeading +
                           "\n\n\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0. See the site and a note[1]."
                           "\n\nMinor heading\n\nLast line.\n\nNotes\n\n[1] The note text.";
  // Table rows put a tab between cells and end with a single line break.
  const std::string table = "Name\tValue\na\t1\nb\t2\n";
  const struct {
    const char* file;
    std::string text;
    Bookmarks bookmarks;
  } cases[] = {
      {"pandoc.rtf",
       head + "\x95\tfirst bullet\n\n\x95\tsecond bullet\n\n1.\tone\n\n2.\ttwo\n\n" + table + "\n" +
           tail,
       {{"Chapter One", 8}, {"Section Two", 71}, {cyrillicHeading, 153}}},
      {"libreoffice.rtf",
       head + "\x95 first bullet\n\x95 second bullet\n1. one\n2. two\n" + table + tail,
       {{"Chapter One", 8}, {"Section Two", 71}, {cyrillicHeading, 148}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Read as on a Cyrillic system, with code page 1251 as the output.
    const auto result = RtfToText(Fixture(c.file), 1251);
    EXPECT_EQ(result.text, c.text);
    Bookmarks bookmarks = c.bookmarks;
    // The "Notes" bookmark is placed at the last "Notes" in the expected text, not written out by
    // hand.
    bookmarks.emplace_back("Notes", static_cast<std::uint32_t>(c.text.rfind("Notes")));
    ExpectBookmarks(result, bookmarks);
  }
}

}  // namespace
