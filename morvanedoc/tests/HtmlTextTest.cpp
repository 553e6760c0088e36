#include "morvanedoc/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlText, RecognisesHtmlPaths) {
  EXPECT_TRUE(IsHtmlPath("C:\\docs\\page.html"));
  EXPECT_TRUE(IsHtmlPath("PAGE.HTM"));
  EXPECT_TRUE(IsHtmlPath("a/b.Html"));
  EXPECT_FALSE(IsHtmlPath("C:\\docs\\page.txt"));
  EXPECT_FALSE(IsHtmlPath("page.html.txt"));
  EXPECT_FALSE(IsHtmlPath("C:\\site.html\\readme"));
  EXPECT_FALSE(IsHtmlPath("html"));
  EXPECT_FALSE(IsHtmlPath("page.htmlx"));
}

TEST(HtmlText, DocumentTextKeepsPlainTextAsItIs) {
  const std::string raw = "  <p>a &amp; b</p>\r\n\xcf\xf0\xe8  ";
  EXPECT_EQ(DocumentText("C:\\a.txt", raw), raw);
  EXPECT_EQ(DocumentText("C:\\a.htm", raw), "a & b\n\xcf\xf0\xe8");
}

struct Case {
  const char* html;
  const char* text;
};

TEST(HtmlText, Converts) {
  const Case cases[] = {
      {"", ""},
      {"<html><head><title>T</title><style>p{}</style><meta charset=x></head>"
       "<body><p>Hello   <b>world</b></p><p>Second</p></body></html>",
       "Hello world\nSecond"},
      {"<title>Alone</title>Body", "Body"},
      {"a<script type='x'>if (a<b) s='<p>';</script>b<STYLE>p>q{}</STYLE>c", "abc"},
      {"&amp;&lt;&gt;&quot;&apos;&nbsp;&#65;&#x42;&#1055;&mdash;&bogus;& x &amp", "&<>\"'\xa0" "AB?-&bogus;& x &amp"},
      {"a<br>b<br/><br >c", "a\nb\n\nc"},
      {"<pre>\n  a  b\r\n c</pre>d", "  a  b\n c\nd"},
      {"  a \n\t b  ", "a b"},
      {"a<!-- <p> -->b<!DOCTYPE html><?pi?>c", "abc"},
      {"<ul><li>one</li><li>two</li></ul>after", "one\ntwo\nafter"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
      {"<h1>T</h1>text<hr>more<div>x</div>", "T\ntext\nmore\nx"},
      {"a < b and 1<2", "a < b and 1<2"},
      {"<a href=\"x>y\" title='>'>link</a> text", "link text"},
      {"<p>line one\n  line two </p>", "line one line two"},
      {"<blockquote>q</blockquote><ol><li>1</li></ol>", "q\n1"},
      {"\xcf\xf0\xe8\xe2\xe5\xf2 &laquo;\xec\xe8\xf0&raquo;", "\xcf\xf0\xe8\xe2\xe5\xf2 \xab\xec\xe8\xf0\xbb"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

}  // namespace
