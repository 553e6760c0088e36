/*
 * Table-driven tests for the RTF reader. Each RtfCase gives raw RTF and the text, info title and
 * picture flag that ReadRtf must extract, and a parameterised suite runs every case under its own
 * name. Further tests check that ReadDocument picks RTF only when the content starts with the RTF
 * header, and that plain-text line ends are normalised. Others check that AnsiFromCodePoint maps
 * code points to Windows-1252 bytes, with '?' for anything it cannot map.
 */
#include "RtfReader.h"

#include <gtest/gtest.h>

#include <string>

namespace word_standin {
namespace {

// The name also becomes the generated test name, so it must be unique and made only of letters,
// digits and underscores.
struct RtfCase {
  const char* name;
  std::string rtf;
  std::string text;
  std::string title;
  bool hasPicture;
};

// gtest prints a failing parameter with this overload, so a failure shows the case name rather
// than a dump of the struct.
void PrintTo(const RtfCase& rtfCase, std::ostream* out) { *out << rtfCase.name; }

class RtfReaderTest : public testing::TestWithParam<RtfCase> {};

TEST_P(RtfReaderTest, ExtractsTextTitleAndPicture) {
  const RtfCase& expected = GetParam();
  const DocumentContent content = ReadRtf(expected.rtf);
  EXPECT_EQ(content.text, expected.text);
  EXPECT_EQ(content.title, expected.title);
  EXPECT_EQ(content.hasPicture, expected.hasPicture);
}

const RtfCase kRtfCases[] = {
    {"Paragraphs", R"({\rtf1\ansi\pard Hello\par World\par})", "Hello\nWorld\n", "", false},
    {"TablesSkipped",
     R"({\rtf1{\fonttbl{\f0\froman Times;}}{\colortbl;\red0\green0\blue255;}{\stylesheet{\s0 Normal;}}Body})",
     "Body", "", false},
    {"StarredDestinationsSkipped", R"({\rtf1{\*\generator Writer 1.0;}{\*\madeup hidden}Text})",
     "Text", "", false},
    {"LineAndTab", R"({\rtf1 a\line b\tab c})", "a\nb\tc", "", false},
    {"HexByte", R"({\rtf1 caf\'e9 \'41})", "caf\xE9 A", "", false},
    {"UnicodeSkipsOneFallbackCharacter", R"({\rtf1 \u8212?x})", "\x97x", "", false},
    {"UnicodeFallbackAsHex", R"({\rtf1 \u8220\'93quoted\u8221\'94})", "\x93quoted\x94", "", false},
    {"UnicodeFallbackLengthFromUc", R"({\rtf1\uc2 \u233 ab c})", "\xE9 c", "", false},
    {"UnicodeNegativeParameter", R"({\rtf1 \u-4064 ?z})", "?z", "", false},
    {"UnicodeFallbackEndsAtGroup", R"({\rtf1\uc3 {\u233 a}bc})",
     "\xE9"
     "bc",
     "", false},
    {"EscapedBracesAndBackslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d", "", false},
    {"NestedGroupsKeepText", R"({\rtf1 a{\b b}c})", "abc", "", false},
    {"DelimiterSpaceOnlyOnce", "{\\rtf1\\b  bold}", " bold", "", false},
    {"RawLineBreaksIgnored", "{\\rtf1 a\r\nb\nc}", "abc", "", false},
    {"EscapedLineBreakIsParagraph", "{\\rtf1 a\\\nb}", "a\nb", "", false},
    {"PictureSkippedAndNoted", R"({\rtf1 before{\pict\wmetafile8\picw10 0102abcdef}after})",
     "beforeafter", "", true},
    {"PictureInsideStarredGroup", R"({\rtf1{\*\shppict{\pict\pngblip 89504e47}}x})", "x", "", true},
    {"BinaryDataSkipped", "{\\rtf1{\\pict\\bin3 }{\\}tail}", "tail", "", true},
    {"InfoTitle", R"({\rtf1{\info{\title  My Report }{\author Someone}}Body})", "Body", "My Report",
     false},
    {"InfoTitleWithHex", R"({\rtf1{\info{\title Caf\'e9}}x})", "x", "Caf\xE9", false},
    {"TitleOutsideInfoIgnored", R"({\rtf1{\title Stray}x})", "x", "", false},
    {"HeadersFootersFootnotesSkipped", R"({\rtf1{\header Head}Body{\footnote Note}{\footer Foot}})",
     "Body", "", false},
    {"FieldShowsResultOnly", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link",
     "", false},
    {"TypographicWords", R"({\rtf1\ldblquote a\rdblquote\emdash\bullet})",
     "\x93"
     "a\x94\x97\x95",
     "", false},
    {"NonBreakingSymbols", R"({\rtf1 a\~b\_c\-d})",
     "a\xA0"
     "b-cd",
     "", false},
    {"ExtraClosingBraceTolerated", R"({\rtf1 a}}b)", "ab", "", false},
    {"TruncatedHexIgnored", R"({\rtf1 a\'4)", "a", "", false},
};

// The name generator yields test names such as
// Cases/RtfReaderTest.ExtractsTextTitleAndPicture/HexByte.
INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderTest, testing::ValuesIn(kRtfCases),
                         [](const testing::TestParamInfo<RtfCase>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

TEST(ReadDocumentTest, RecognisesRtfByContent) {
  EXPECT_TRUE(LooksLikeRtf("{\\rtf1 x}"));
  // Only a leading {\rtf counts; the same header later in the text leaves it plain, and
  // ReadDocument then returns it unchanged.
  EXPECT_FALSE(LooksLikeRtf("plain {\\rtf1 x}"));
  EXPECT_FALSE(LooksLikeRtf(""));
  EXPECT_EQ(ReadDocument("{\\rtf1 x\\par}").text, "x\n");
  EXPECT_EQ(ReadDocument("plain {\\rtf1}").text, "plain {\\rtf1}");
}

TEST(ReadDocumentTest, PlainTextLineEndsBecomeNewlines) {
  // \r\n, a lone \r and \n each become a single \n; plain text never yields a title or a picture.
  const DocumentContent content = ReadPlainText("one\r\ntwo\rthree\nfour");
  EXPECT_EQ(content.text, "one\ntwo\nthree\nfour");
  EXPECT_EQ(content.title, "");
  EXPECT_FALSE(content.hasPicture);
}

TEST(AnsiFromCodePointTest, MapsToWindows1252) {
  // Code points Latin-1 shares with Windows-1252 keep their byte. Characters that Windows-1252
  // places in 0x80–0x9F, such as the euro sign, em dash and Ÿ, map there. Undefined ones like
  // 0x81, anything outside the code page, and negative values give '?'.
  const std::pair<long, char> cases[] = {
      {0x41, 'A'},      {0xE9, '\xE9'}, {0xA0, '\xA0'}, {0x20AC, '\x80'}, {0x2014, '\x97'},
      {0x0178, '\x9F'}, {0x81, '?'},    {0x4E00, '?'},  {-1, '?'},
  };
  for (const auto& [codePoint, ansi] : cases) {
    EXPECT_EQ(AnsiFromCodePoint(codePoint), ansi) << "code point " << codePoint;
  }
}

}  // namespace
}  // namespace word_standin
