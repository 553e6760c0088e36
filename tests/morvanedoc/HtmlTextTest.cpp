#include "Rendered.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvanedoc::HtmlToText;

TEST(HtmlText, RecognisesHtmlPaths) {
  for (const char* html : {"C:\\docs\\page.html", "PAGE.HTM", "a/b.Html", "x.xhtml"})
    EXPECT_TRUE(morvanedoc::IsHtmlPath(html)) << html;
  for (const char* other :
       {"C:\\docs\\page.txt", "page.html.txt", "C:\\site.html\\readme", "html", "page.htmlx"})
    EXPECT_FALSE(morvanedoc::IsHtmlPath(other)) << other;
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

struct Fragment {
  const char* what;
  std::string html;
  std::string text;
  unsigned codePage = 1252;
};

const Fragment kFragments[] = {
    {"empty", "", ""},
    {"entities",
     "&amp;&lt;&gt;&quot;&apos;&nbsp;&copy;&eacute;&Eacute;&hellip;&ndash;&euro;&trade;",
     "&<>\"' \xA9\xE9\xC9\x85\x96\x80\x99"},
    {"entities the code page lacks", "&alpha; &le; &rarr; &frac12; &thinsp;x&zwj;y",
     "? <= -> \xBD  xy"},  // a thin space is no white space to collapse
    {"entities in Windows-1251", "&eacute;&szlig;&hellip;&ndash;&ldquo;&frac12;&times;",
     "ess\x85\x96\x93"
     "1/2x",
     1251},
    {"numeric references", "&#65;&#x42;&#X43;&#1055;&#150;&#x2014;&#0;&#xD800;&#9999999;&#65x",
     "ABCP\x96\x97???Ax"},
    {"numeric references in Windows-1251", "&#1055;&#x440;&#1105;", "\xCF\xF0\xB8", 1251},
    {"not references", "AT&T &bogus; &amp x & &# &#x; &;", "AT&T &bogus; &amp x & &# &#x; &;"},
    {"head, title, script, style, comments",
     "<html><head><title>T</title><meta charset=x><style>p{}</style><script>var "
     "a='<p>x';</script></head>"
     "<body>a<!-- <p>hidden --><script type='x'>if (a</b) "
     "s='</scr'+'ipt>';</script>b<STYLE>q{}</STYLE>c"
     "<!DOCTYPE html><?pi?></body></html>",
     "abc"},
    {"a head without its end", "<head><title>T</title><link rel=x><img alt=Logo>text", "Logotext"},
    {"template", "a<template><p>hidden</p></template>b", "ab"},
    {"white space collapses", "  a \n\t b  <b> c </b>d", "a b c d"},
    {"pre keeps spaces and lines", "x<pre>\n  a  b\r\n\tc\r</pre>d", "x\n  a  b\n\tc\nd"},
    {"line breaks", "a<br>b<br/><br >c</br>d", "a\nb\n\nc\nd"},
    {"paragraphs", "<p>one</p><p>two<p>three", "one\n\ntwo\n\nthree"},
    {"blocks", "<div>a</div>b<div><div>c</div></div><blockquote>q</blockquote>d<hr>e",
     "a\nb\nc\nq\nd\n----------\ne"},
    {"bullets", "x<ul><li>one<li>two</ul>after", "x\n\x95 one\n\x95 two\nafter"},
    {"numbers", "<ol><li>a</li><li>b</li></ol><ol start=4><li>c<li value=9>d<li>e</ol>",
     "1. a\n2. b\n4. c\n9. d\n10. e"},
    {"nested lists", "<ul><li>a<ol><li>b</li></ol></li><li>c</li></ul>", "\x95 a\n  1. b\n\x95 c"},
    {"indentation stops at 8 levels", Repeat("<ul>", 10) + "<li>x",
     std::string(16, ' ') + "\x95 x"},
    {"a bullet in Windows-1251", "<ul><li>\xCF</ul>", "\x95 \xCF", 1251},
    {"tables",
     "<table><tr><th>h1</th><th>h2</th></tr><tr><td>a</td><td> </td><td>c</td></tr></table>after",
     "h1\th2\na\t\tc\nafter"},
    {"images", "a<img src=x.png alt=\"Big &amp; small\">b<img src=y.png>c", "aBig & smallbc"},
    {"headings", "<h1>Title</h1>text<h4>Minor</h4>more", "Title\n\ntext\n\nMinor\n\nmore"},
    {"a stray less-than", "a < b and 1<2 <3", "a < b and 1<2 <3"},
    {"attributes with '>'", "<a href=\"x>y\" title='>'>link</a> text", "link text"},
    // Blocks inside list items and cells, as a browser lays them out.
    {"a paragraph in a list item", "<ul><li><p>one</p><p>more</p></li><li>\n<p>two</p></li></ul>",
     "\x95 one\n\nmore\n\n\x95 two"},
    {"a list in a list item", "<ol><li><div><ul><li>a</li></ul></div></li></ol>", "1.   \x95 a"},
    {"a layout table",
     "<table><tr><td><p><b>-v</b></p></td><td><p>verbose</p><p>more</p></td></tr>"
     "<tr><td></td><td><p>next</p></td></tr></table>",
     "-v\tverbose\n\nmore\n\n\tnext"},
    // An empty cell keeps its column where a later cell of its row has text.
    {"empty cells",
     "<table><tr><td></td><td> </td><td>a</td><td></td><td>b</td><td></td><td> </td></tr>"
     "<tr><td></td><td></td></tr><tr><td>c</td></tr></table>",
     "\t\ta\t\tb\nc"},
    {"empty cells of a table in a cell",
     "x<table><tr><td></td><td><table><tr><td></td><td></td></tr></table></td><td>c</td></tr>"
     "</table>",
     "x\n\t\tc"},
    {"white space only lines", "<div>a  </div> <div> &#x2003; </div>\n<br> <div>\tb</div>",
     "a\n\nb"},
    {"blank lines", "<p>a</p><br><br><br><p></p><div><br></div><p>b</p>", "a\n\nb"},
    {"fixed spaces alone before a block", "&#x2005;&nbsp;<p>a</p>", "a"},
    {"a rule", "<p>a</p><hr><hr/>b", "a\n\n----------\n----------\nb"},
    {"deleted text", "a<del>old</del><s>x <b>y</b></s><strike>z</strike><ins>new</ins>b", "anewb"},
    {"no-break spaces", "a&nbsp;b&nbsp;&nbsp;c &#x202F; d", "a b  c  d"},
    // Superscripts and subscripts; a linked superscript is a footnote mark.
    {"superscripts", "2<sup>32</sup>-1, m<sup>2</sup>, x<sup> n+1 </sup>, 2<sup></sup>",
     "2^32-1, m^2, x^(n+1), 2"},
    {"subscripts", "H<sub>2</sub>O, a<sub>i j</sub>", "H_2O, a_(i j)"},
    {"footnote marks",
     "a<sup><a href=#fn1>1</a></sup> b<a href=#fn2><sup>2</sup></a> c<sup><a href=#3>[3]</a></sup>",
     "a[1] b[2] c[3]"},
    {"superscripts in anchors without a link",
     "E=mc<a name=x><sup>2</sup></a>, x<a id=y><sup>3</sup></a>", "E=mc^2, x^3"},
    {"scripts in Windows-1251", "\xEC<sup>\xF2</sup>", "\xEC^\xF2", 1251},
    {"controls and soft hyphens",
     std::string("a\x01"
                 "b\0c&shy;d",
                 11),
     "abcd"},
};

TEST(HtmlText, Fragments) {
  for (const Fragment& fragment : kFragments) {
    EXPECT_EQ(HtmlToText(fragment.html, fragment.codePage).text, fragment.text) << fragment.what;
  }
}

TEST(HtmlText, CharsetFromTheMarkTheMetaElementOrTheAnsiCodePage) {
  const std::string cafe = "caf\xC3\xA9 \xE2\x80\x93 \xD0\x96";  // "café – Ж" in UTF-8
  const struct {
    const char* what;
    std::string html;
    unsigned codePage;
    std::string text;
  } cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" + cafe, 1252, "caf\xE9 \x96 Zh"},
      {"meta charset", "<meta charset=\"utf-8\">" + cafe, 1252, "caf\xE9 \x96 Zh"},
      {"meta charset in Windows-1251", "<META CHARSET=UTF-8>" + cafe, 1251, "cafe \x96 \xC6"},
      {"http-equiv",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + cafe, 1252,
       "caf\xE9 \x96 Zh"},
      {"http-equiv naming Windows-1251",
       "<meta content='text/html;charset=windows-1251' http-equiv=content-type>"
       "\xCF\xF0\xE8",
       1252, "Pri"},
      {"no charset: the ANSI code page", "caf\xE9", 1252, "caf\xE9"},
      {"no charset, Windows-1251", "\xCF\xF0\xE8", 1251, "\xCF\xF0\xE8"},
      {"a charset in a comment", "<!-- <meta charset=windows-1251> -->\xCF\xF0\xE8", 1252,
       "\xCF\xF0\xE8"},
      // Without a mark or a charset, bytes whose multi-byte sequences far
      // outnumber their stray bytes are UTF-8, wherever it comes.
      {"no charset, UTF-8", cafe, 1252, "caf\xE9 \x96 Zh"},
      {"no charset, UTF-8 with a stray byte", Repeat(cafe, 4) + "\xE9", 1252,
       Repeat("caf\xE9 \x96 Zh", 4) + "?"},
      {"no charset, UTF-8, Windows-1251", cafe, 1251, "cafe \x96 \xC6"},
      {"no charset, UTF-8 late", std::string(5000, 'a') + "\xC3\xA9", 1252,
       std::string(5000, 'a') + "\xE9"},
      {"no charset, not UTF-8", "caf\xE9 \xC3\xA9", 1252, "caf\xE9 \xC3\xA9"},
      {"an unknown charset", "<meta charset=koi8-r><meta charset=utf-8>\xC3\xA9", 1252, "\xE9"},
      {"UTF-8 with ANSI bytes", "<meta charset=utf-8>caf\xE9 \xC3\xA9", 1252, "caf\xE9 \xE9"},
      {"a mark before a meta charset", "\xEF\xBB\xBF<meta charset=windows-1251>" + cafe, 1252,
       "caf\xE9 \x96 Zh"},
      // A page in UTF-16 could not spell its meta in single bytes: UTF-8 is meant.
      {"UTF-16 named without a mark", "<meta charset=utf-16>caf\xE9 \xC3\xA9", 1252,
       "caf\xE9 \xE9"},
      {"a meta charset 2 KB in",
       "<head><title>" + std::string(2000, 'x') +
           "</title><meta charset=windows-1251></head>"
           "\xCF\xF0\xE8",
       1252, "Pri"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.html, c.codePage).text, c.text) << c.what;

  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<p>x</p>&eacute;")) utf16 += std::string{c, '\0'};
  EXPECT_EQ(HtmlToText(utf16, 1252).text, "x\n\n\xE9");
}

TEST(HtmlText, ThePagesFirstTitleIsTheDocumentsTitle) {
  const struct {
    const char* what;
    std::string html;
    unsigned codePage;
    std::string title;  // UTF-8
  } cases[] = {
      {"references decoded, lines and spaces collapsed",
       "<head><title>\n  Cats &amp;\n Mice </title></head>", 1252, "Cats & Mice"},
      {"the first", "<title>First</title><p>x</p><title>Second</title>", 1252, "First"},
      {"not an SVG picture's", "<svg><title>Icon</title></svg><title>Page</title>", 1252, "Page"},
      {"in the page's encoding", "<title>\xCF\xF0\xE8</title>", 1251, "\xD0\x9F\xD1\x80\xD0\xB8"},
      {"none", "<p>x</p>", 1252, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(morvanedoc::ReadHtml(c.html, c.codePage).title, c.title) << c.what;
}

// On a Western system a Cyrillic capital's form is all capitals beside
// another capital, across emphasis too, in the text and bookmark names alike.
TEST(HtmlText, CyrillicCapitalsStayCapitals) {
  // "<h1><b>Щ</b>УКА</h1><p>ИНФОРМАЦИЯ О <b>З</b>АДАНИИ, Я <b>К</b> Я<br>К</p>"
  // "<h2><i>Щ</i>ука Ю</h2>"
  const auto result = HtmlToText(
      "<h1><b>\xD0\xA9</b>\xD0\xA3\xD0\x9A\xD0\x90</h1><p>\xD0\x98\xD0\x9D\xD0\xA4\xD0\x9E\xD0\xA0"
      "\xD0\x9C\xD0\x90\xD0\xA6\xD0\x98\xD0\xAF \xD0\x9E "
      "<b>\xD0\x97</b>\xD0\x90\xD0\x94\xD0\x90\xD0\x9D"
      "\xD0\x98\xD0\x98, \xD0\xAF <b>\xD0\x9A</b> "
      "\xD0\xAF<br>\xD0\x9A</p><h2><i>\xD0\xA9</i>\xD1\x83\xD0\xBA\xD0\xB0 "
      "\xD0\xAE</h2>",
      1252);
  EXPECT_EQ(result.text, "SHCHUKA\n\nINFORMATSIYA O ZADANII, Ya K Ya\nK\n\nShchuka Yu");
  ASSERT_EQ(result.bookmarks.size(), 2u);
  EXPECT_EQ(result.bookmarks[0].name, "SHCHUKA");
  EXPECT_EQ(result.bookmarks[1].name, "Shchuka Yu");
}

TEST(HtmlText, HeadingsOneToThreeBecomeBookmarks) {
  const auto result = HtmlToText(
      "<h1>Chapter One</h1><p>Text.</p><h2> A   much longer second heading </h2>x<h3></h3>"
      "<h4>Not a bookmark</h4><h3>Caf&eacute; <b>bold</b></h3>",
      1252);
  EXPECT_EQ(result.text,
            "Chapter One\n\nText.\n\nA much longer second heading\n\nx\n\nNot a "
            "bookmark\n\nCaf\xE9 bold");
  const std::vector<std::pair<std::string, std::uint32_t>> expected{
      {"Chapter One", 0}, {"A much longer s", 20}, {"Caf\xE9 bold", 69}};
  ASSERT_EQ(result.bookmarks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.bookmarks[i].name, expected[i].first);
    EXPECT_EQ(result.bookmarks[i].offset, expected[i].second);
    EXPECT_EQ(result.text.substr(result.bookmarks[i].offset, 3), expected[i].first.substr(0, 3));
  }
}

// A heading that is only spaces at the very end would point past the text,
// whose trailing white space is trimmed: a reader would jump beyond its end.
TEST(HtmlText, NoBookmarkPointsPastTheText) {
  for (const char* page : {"<h1>Title</h1>text<h2>&#x2005;</h2>", "<h1>&#x2003; &#x2003;</h1>",
                           "x<h3>\n<br>&#x2005;<br></h3>\n"}) {
    const auto result = HtmlToText(page, 1252);
    for (const auto& bookmark : result.bookmarks)
      EXPECT_LE(bookmark.offset, result.text.size()) << page;
  }
  const auto result = HtmlToText("<h1>Title</h1>text<h2>&#x2005;</h2>", 1252);
  ASSERT_EQ(result.bookmarks.size(), 1u);
  EXPECT_EQ(result.bookmarks[0].name, "Title");
}

std::vector<std::string> BookmarkNames(const std::string& html) {
  std::vector<std::string> names;
  for (const auto& bookmark : HtmlToText(html, 1252).bookmarks) names.push_back(bookmark.name);
  return names;
}

TEST(HtmlText, BookmarksNameHeadingsWithoutTheirDecorations) {
  const struct {
    const char* what;
    std::string html;
    std::vector<std::string> names;
  } cases[] = {
      {"permalinks",
       "<h2>Abstract<a class=headerlink href=#abstract>\xB6</a></h2>"
       "<h2><a class=\"anchor\" href=#s><span>#</span></a> Structure</h2>"
       "<h2>Usage <a href=#u>#</a></h2><h3>Pilcrow \xB6</h3><h3>C# and F#</h3>"
       "<h3>Install <a class=Anchor-Link href=#i>\xA7 link</a></h3>",
       {"Abstract", "Structure", "Usage", "Pilcrow", "C# and F#", "Install"}},
      {"page furniture",
       "<header><h1>Site</h1></header><nav><h2>Navigation</h2></nav>"
       "<div role=navigation><div><h3>Links</h3></div></div><h1>Body</h1>"
       "<footer><h2>Footer</h2></footer><h2>After</h2>",
       {"Body", "After"}},
  };
  for (const auto& c : cases) EXPECT_EQ(BookmarkNames(c.html), c.names) << c.what;
}

// A link in a heading that is only a mark ("#", "¶", "§", a link symbol),
// leading to the heading itself or classed as a permalink, goes from the
// text and so from the name; any other link stays.
TEST(HtmlText, AHeadingsMarkLinkIsNoPartOfIt) {
  const struct {
    const char* what;
    std::string html;
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"a generated manual's mark",
       "<h2 id=usage>Usage<a class=\"mark\" href=#usage>#</a></h2>x",
       "Usage\n\nx",
       {"Usage"}},
      {"classed, leading elsewhere",
       "<h2>Notes<a class=mark href=#top> # </a></h2>",
       "Notes",
       {"Notes"}},
      {"to an anchor in the heading",
       "<h2><a name=n></a>Notes<a href=#n>\xB6</a></h2>",
       "Notes",
       {"Notes"}},
      {"to its section",
       "<section id=s><h2>Setup<a href=#s>&#x1F517;</a></h2></section>",
       "Setup",
       {"Setup"}},
      {"a mark inside a span", "<h3 id=a>API<a href=#a><span>\xA7</span></a></h3>", "API", {"API"}},
      {"a mark leading elsewhere", "<h2>Usage<a href=#other>#</a></h2>", "Usage#", {"Usage#"}},
      {"words leading to the heading", "<h2 id=i><a href=#i>Intro</a></h2>", "Intro", {"Intro"}},
      {"a permalink of words: shown, not named",
       "<h3>Install <a class=headerlink href=#i>\xA7 link</a></h3>",
       "Install \xA7 link",
       {"Install"}},
      {"a mark outside a heading", "<p id=p>Text<a class=mark href=#p>#</a></p>", "Text#", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlToText(c.html, 1252).text, c.text) << c.what;
    EXPECT_EQ(BookmarkNames(c.html), c.names) << c.what;
  }
}

TEST(BookmarkNames, HeadingsSharingTheirFirstBytesKeepWhereTheyDiffer) {
  const struct {
    const char* what;
    std::vector<std::string> whole;
    std::vector<std::string> names;
  } cases[] = {
      {"short and distinct names are kept",
       {"Chapter One", "A much longer second heading", "Chapter Two"},
       {"Chapter One", "A much longer s", "Chapter Two"}},
      {"the word that differs",
       {"Typedef xsltStylePreComp", "Typedef xsltStylesheet", "Typedef xsltStylePreComp",
        "Typedef xsltTemplate"},
       {"xsltStylePreCom", "xsltStylesheet", "xsltStylePreCom", "Typedef xsltTem"}},
      {"a long word that differs late",
       {"Function xmlTextReaderReadAttributeValue", "Function xmlTextReaderReadString"},
       {"derReadAttribut", "derReadString"}},
      {"one name the start of another",
       {"Configuration options", "Configuration options (advanced)"},
       {"Configuration o", "(advanced)"}},
      {"different names cut the same",
       {"Section 1.1 alpha beta gamma", "Section 1.1 alpha beta gamma!", "Section 1.1 alpha",
        "Section 1.1 alpha beta gamma"},
       {"Section 1.1 alp", "gamma!", "Section 1.1 a 2", "Section 1.1 alp"}},
      {"names that first differ at their 16th byte",
       {"Install guide: Linux", "Install guide: Windows"},
       {"Linux", "Windows"}},
  };
  for (const auto& c : cases) {
    std::vector<morvanedoc::Bookmark> bookmarks;
    for (const std::string& name : c.whole) bookmarks.push_back({name, 0});
    morvanedoc::ShortenBookmarkNames(bookmarks);
    std::vector<std::string> names;
    for (const auto& bookmark : bookmarks) names.push_back(bookmark.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST(PlainText, MarksLineEndsAndNul) {
  const struct {
    const char* what;
    std::string bytes;
    unsigned codePage;
    std::string text;
  } cases[] = {
      {"ANSI as it is", "caf\xE9 <b>&amp;</b>", 1252, "caf\xE9 <b>&amp;</b>"},
      {"line ends", "a\r\nb\rc\n\r\nd\r", 1252, "a\nb\nc\n\nd\n"},
      {"NUL", std::string("a\0b\0", 4), 1252, "ab"},
      {"form feeds: empty lines", "a\fb\n\f\nc\r\n\f\r\nd\fe\f\n", 1252,
       "a\n\nb\n\nc\n\nd\n\ne\n\n"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9 \xE2\x80\xA6 \xD0\x96\r\n",
       1252, "caf\xE9 \x85 Zh\n"},
      {"UTF-8 mark, Windows-1251", "\xEF\xBB\xBF\xD0\x96\xC3\xA9", 1251,
       "\xC6"
       "e"},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\0\0\x16\x04",
                   12),
       1251, "a\n\xC6"},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\r\0b", 8), 1252, "a\nb"},
      {"UTF-8 without a mark", "Michel D\xC3\xA4nzer\r\n\xD0\x96", 1252, "Michel D\xE4nzer\nZh"},
      {"UTF-8 without a mark, Windows-1251", "D\xC3\xA4 \xD0\x96", 1251, "Da \xC6"},
      {"Cyrillic capitals in Windows-1252",  // "ЩУКА Щука"
       "\xD0\xA9\xD0\xA3\xD0\x9A\xD0\x90 \xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0", 1252,
       "SHCHUKA Shchuka"},
      {"ANSI that is no UTF-8", "D\xE4nzer \xC3\xA4", 1252, "D\xE4nzer \xC3\xA4"},
      {"UTF-8 with a stray byte",
       Repeat("D\xC3\xA4nzer \xE2\x80\x98quoted\xE2\x80\x99\n", 3) + "x\xFFy", 1252,
       Repeat("D\xE4nzer \x91quoted\x92\n", 3) + "x?y"},
      {"no-break spaces in UTF-8",
       "a\xC2\xA0"
       "b \xC2\xA0"
       "c",
       1252, "a b  c"},
      {"no-break spaces in ANSI",
       "a\xA0\xA0"
       "b\xE9",
       1252, "a  b\xE9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(morvanedoc::PlainText(c.bytes, c.codePage), c.text) << c.what;
}

}  // namespace
