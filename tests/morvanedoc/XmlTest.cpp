#include "morvanedoc/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using morvanedoc::ParseXml;
using morvanedoc::XmlElement;

TEST(Xml, AcceptsWellFormedDocuments) {
  XmlElement root;
  std::string error;
  ASSERT_TRUE(ParseXml("<a x=\"1\" y='&#60;2'>t<b/>u<!--c--><c>v</c ></a>", root, error)) << error;
  EXPECT_EQ(root.name, "a");
  ASSERT_EQ(root.attributes.size(), 2u);
  EXPECT_EQ(root.attributes[1].second, "<2");
  EXPECT_EQ(root.text, "tu");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[1].text, "v");
  EXPECT_EQ(root.Child("C"), &root.children[1]);
  EXPECT_EQ(root.Child("d"), nullptr);
}

TEST(Xml, ReadsWhatPeopleWriteByHand) {
  const struct {
    const char* document;
    const char* text;
  } cases[] = {
      {"<a>&#1055;&#x440;&#xE9;&#128512;</a>",
       "\xD0\x9F\xD1\x80\xC3\xA9\xF0\x9F\x98\x80"},  // any character
      {"<a>Tom & Jerry &bogus; &amp; &lt;&gt;&quot;&apos; &</a>", "Tom & Jerry &bogus; & <>\"' &"},
      {"<Path>x</PATH>", "x"},
      {"<!DOCTYPE a [<!ENTITY e 'x>'>]><a>y</a>", "y"},
      {"<?xml version='1.0'?>\n<!-- c --><a><![CDATA[<&>]]></a>\n<!-- tail -->", "<&>"},
  };
  for (const auto& c : cases) {
    XmlElement root;
    std::string error;
    ASSERT_TRUE(ParseXml(c.document, root, error)) << c.document << ": " << error;
    EXPECT_EQ(root.text, c.text) << c.document;
  }
}

TEST(Xml, RejectsMalformedDocuments) {
  const std::string bad[] = {
      "",
      "   ",
      "<a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a x=1/>",
      "<a x='1' x='2'/>",
      "<a x='1'y='2'/>",
      "<a x='<'/>",
      "<a x='1/>",
      "<a>&#0;</a>",
      "<a>&#xD800;</a>",
      "<a>&#x110000;</a>",
      "<a>&#xZZ;</a>",
      "<a/><b/>",
      "text<a/>",
      "<a/>text",
      "<!DOCTYPE a",
      "<!ELEMENT a><a/>",
      "<a><!-- x -- y --></a>",
      "<a><!-- unterminated</a>",
      "<a><![CDATA[x</a>",
      "<a>]]></a>",
      " <?xml version='1.0'?><a/>",
      "<a/><?xml version='1.0'?>",
      "<1a/>",
      "<a",
  };
  for (const std::string& doc : bad) {
    XmlElement root;
    std::string error;
    EXPECT_FALSE(ParseXml(doc, root, error)) << doc;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << doc << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Xml, ErrorsNameTheLine) {
  XmlElement root;
  std::string error;
  ASSERT_FALSE(ParseXml("<a>\n<b>\n</c></a>", root, error));
  EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
}

}  // namespace
