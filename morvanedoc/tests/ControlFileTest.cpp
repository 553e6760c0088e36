/*
 * Checks ParseControlFile, which fills a ControlFile's source path, title and destination path
 * from an XML control file, and ParseXml beneath it. The cases show its rules: element names match
 * in any case, only the first source path is taken, white space around a value is trimmed, and
 * references and CDATA are decoded while bytes above 127 pass through. A file that lacks a part or
 * has a blank path fails with a message. Every malformed document fails with one that starts with
 * its line.
 */
#include "morvanedoc/ControlFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kSample = R"(<?xml version="1.0"?>
<iSiloXDocument>
  <Source>
    <Sources>
      <Path>C:\docs\page.html</Path>
    </Sources>
  </Source>
  <Destination>
    <Title>Page 1234</Title>
    <Files>
      <Path>C:\temp\page1234.pdb</Path>
    </Files>
  </Destination>
</iSiloXDocument>
)";

TEST(ControlFile, ReadsTheSample) {
  ControlFile c;
  std::string error;
  ASSERT_TRUE(ParseControlFile(kSample, c, error)) << error;
  EXPECT_EQ(c.sourcePath, "C:\\docs\\page.html");
  EXPECT_EQ(c.title, "Page 1234");
  EXPECT_EQ(c.destinationPath, "C:\\temp\\page1234.pdb");
}

TEST(ControlFile, NamesIgnoreCaseAndOtherContentIsIgnored) {
  // Windows-1251 bytes in the path stay as they are; references decode.
  const std::string doc =
      "<?xml version='1.0' encoding='windows-1251'?>\r\n<!-- made by a test -->\r\n"
      "<ISILOXDOCUMENT version=\"1\"><options><Mode a='b'/></options>"
      "<source><sources><path>\n  C:\\\xc4\xee\xea\xf3\xec\xe5\xed\xf2\xfb\\a &amp; b&#x2E;htm\t</path>"
      "<Path>C:\\second.htm</Path></sources></source>"
      "<?tool ignore me?><DESTINATION><title>&lt;Caf&#233;&gt; &quot;&apos;<![CDATA[<&>]]></title>"
      "<files><PATH>D:\\out.pdb</PATH></files></DESTINATION></ISILOXDOCUMENT>  <!-- tail -->\n";
  ControlFile c;
  std::string error;
  ASSERT_TRUE(ParseControlFile(doc, c, error)) << error;
  // The newline and spaces before the path and the tab after it are trimmed; the second <Path> is
  // ignored.
  EXPECT_EQ(c.sourcePath, "C:\\\xc4\xee\xea\xf3\xec\xe5\xed\xf2\xfb\\a & b.htm");
  // &#233; becomes the single byte 0xE9, and the CDATA section is kept as written.
  EXPECT_EQ(c.title, "<Caf\xe9> \"'<&>");
  EXPECT_EQ(c.destinationPath, "D:\\out.pdb");
}

TEST(ControlFile, MissingOrEmptyPartsAreErrors) {
  // In order: the wrong root, no Source, no Title, an empty Files, a source path of one space, an
  // empty destination path.
  const char* const bad[] = {
      "<other><Source><Sources><Path>a</Path></Sources></Source></other>",
      "<iSiloXDocument><Destination><Title>t</Title><Files><Path>b</Path></Files></Destination></iSiloXDocument>",
      "<iSiloXDocument><Source><Sources><Path>a</Path></Sources></Source>"
      "<Destination><Files><Path>b</Path></Files></Destination></iSiloXDocument>",
      "<iSiloXDocument><Source><Sources><Path>a</Path></Sources></Source>"
      "<Destination><Title>t</Title><Files/></Destination></iSiloXDocument>",
      "<iSiloXDocument><Source><Sources><Path> </Path></Sources></Source>"
      "<Destination><Title>t</Title><Files><Path>b</Path></Files></Destination></iSiloXDocument>",
      "<iSiloXDocument><Source><Sources><Path>a</Path></Sources></Source>"
      "<Destination><Title>t</Title><Files><Path></Path></Files></Destination></iSiloXDocument>",
  };
  for (const char* doc : bad) {
    ControlFile c;
    std::string error;
    EXPECT_FALSE(ParseControlFile(doc, c, error)) << doc;
    EXPECT_FALSE(error.empty()) << doc;
  }
}

TEST(Xml, AcceptsWellFormedDocuments) {
  XmlElement root;
  std::string error;
  // The end tag "</c >" allows a space before '>', and the comment is dropped.
  ASSERT_TRUE(ParseXml("<a x=\"1\" y='&#60;2'>t<b/>u<!--c--><c>v</c ></a>", root, error)) << error;
  EXPECT_EQ(root.name, "a");
  ASSERT_EQ(root.attributes.size(), 2u);
  EXPECT_EQ(root.attributes[1].second, "<2");
  // Text around a child is joined without it: "t" and "u" give "tu".
  EXPECT_EQ(root.text, "tu");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[1].text, "v");
  // Child matches names ignoring case and returns nullptr when none matches.
  EXPECT_EQ(root.Child("C"), &root.children[1]);
  EXPECT_EQ(root.Child("d"), nullptr);
}

TEST(Xml, RejectsMalformedDocuments) {
  // Among these: references to 0 or past 255, a second root, text outside the root, a DOCTYPE,
  // "--" inside a comment, and anything before the XML declaration.
  const std::string bad[] = {
      "",
      "   ",
      "<a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a></A>",
      "<a x=1/>",
      "<a x='1' x='2'/>",
      "<a x='1'y='2'/>",
      "<a x='<'/>",
      "<a x='1/>",
      "<a>&bogus;</a>",
      "<a>& b</a>",
      "<a>&#0;</a>",
      "<a>&#300;</a>",
      "<a>&#xZZ;</a>",
      "<a/><b/>",
      "text<a/>",
      "<a/>text",
      "<!DOCTYPE a><a/>",
      "<a><!-- x -- y --></a>",
      "<a><!-- unterminated</a>",
      "<a><![CDATA[x</a>",
      "<a>]]></a>",
      " <?xml version='1.0'?><a/>",
      "<a/><?xml version='1.0'?>",
      "<1a/>",
      "<a",
      "\xEF\xBB\xBF<a/>",  // a UTF-8 byte order mark is not ANSI text
  };
  for (const std::string& doc : bad) {
    XmlElement root;
    std::string error;
    EXPECT_FALSE(ParseXml(doc, root, error)) << doc;
    // rfind from position 0 tests that error starts with "line ".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << doc << " -> " << error;
  }
}

TEST(Xml, ErrorsNameTheLine) {
  XmlElement root;
  std::string error;
  // The mismatched </c> is on the third line, as lines count from 1 at each '\n'.
  ASSERT_FALSE(ParseXml("<a>\n<b>\n</c></a>", root, error));
  EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
}

}  // namespace
