#include "convert/Naming.h"

#include <regex>

#include "tests/unit/fake/Fixture.h"

namespace {

class NamingWorld : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().env["TEMP"] = "C:\\TEMP";
  }
  void Randoms(std::vector<int> values) { world().randomValues = std::move(values); }
};

TEST_F(NamingWorld, TransliterationTableMapsEveryCyrillicLetter) {
  const std::string lower =
      "\xE9\xF6\xF3\xEA\xE5\xED\xE3\xF8\xF9\xE7\xF5\xFA\xF4\xFB\xE2\xE0"
      "\xEF\xF0\xEE\xEB\xE4\xE6\xFD\xFF\xF7\xF1\xEC\xE8\xF2\xFC\xE1\xFE";
  std::string upper = lower;
  for (char& c : upper) c = static_cast<char>(c - 0x20);
  EXPECT_EQ(TransliterateName(lower), "ycukengsszh_fyvaproldzeycsmit_bu");
  EXPECT_EQ(TransliterateName(upper), "YCUKENGSSZH_FYVAPROLDZEACSMIT_BU");
  EXPECT_EQ(TransliterateChar('\xDF'), 'A');  // upper-case Ya
  EXPECT_EQ(TransliterateChar('\xFF'), 'y');  // lower-case ya
}

TEST_F(NamingWorld, TransliterationKeepsLatinDigitsAndSevenSigns) {
  EXPECT_EQ(TransliterateName("Az09()-_+=. "), "Az09()-_+=._");
}

TEST_F(NamingWorld, OtherCharactersBecomeAFreshRandomDigitBelowNine) {
  Randoms({3, 8, 0});
  EXPECT_EQ(TransliterateName("a,b\xB8"
                              "c!"),
            "a3b8c0");  // comma, yo, '!'
  EXPECT_TRUE(world().randomValues.empty());
  for (int i = 0; i < 200; ++i) EXPECT_NE(TransliterateChar('&'), '9');
}

TEST_F(NamingWorld, OutputPathTransliteratesAndAppendsTheNumber) {
  Options.EnglishPdbFilename = true;
  Randoms({7, 4211});
  // "Moy otchyot" in Cyrillic, with yo.
  EXPECT_EQ(MakeOutputPath("C:\\Docs\\\xCC\xEE\xE9 \xEE\xF2\xF7\xB8\xF2.html"),
            "C:\\TEMP\\Moy_otc7t4211.pdb");
  Options.EnglishPdbFilename = false;
  Randoms({4211});
  EXPECT_EQ(MakeOutputPath("C:\\Docs\\\xCC\xEE\xE9 \xEE\xF2\xF7\xB8\xF2.html"),
            "C:\\TEMP\\\xCC\xEE\xE9 \xEE\xF2\xF7\xB8\xF2"
            "4211.pdb");
}

TEST_F(NamingWorld, OutputPathCutsTheExtensionFromTheWholePathFirst) {
  Randoms({0});
  EXPECT_EQ(MakeOutputPath("C:\\my.dir\\file"), "C:\\TEMP\\my0.pdb");
}

struct TitleCase {
  const char* html;  // file content; null: no file
  bool useFileName;
  std::vector<int> randoms;
  const char* title;
};

class Titles : public NamingWorld, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, AreMadeAsExpected) {
  const TitleCase& c = GetParam();
  if (c.html) world().AddFile("C:\\Docs\\page.final.html", c.html);
  Options.UseFileName = c.useFileName;
  Randoms(c.randoms);
  EXPECT_EQ(MakeTitle("C:\\Docs\\page.final.html"), c.title);
  EXPECT_TRUE(world().randomValues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Titles,
    ::testing::Values(TitleCase{"<html><TITLE>  Hello \t </title>", false, {42}, "Hello42"},
                      TitleCase{"<title>Short</title>", false, {9998}, "Short9998"},
                      TitleCase{"<title>&amp;&#33;&#x41;&lt;&nbsp;&#9731;&#0;</title>",
                                false,
                                {1},
                                "&!A<&nbsp;&#9731;&#0;1"},
                      TitleCase{"<title>Short</title>", true, {5}, "page.final5"},
                      TitleCase{"<title>\n</title>", false, {1}, "page.final1"},
                      TitleCase{"<title></title>\n<title>Later</title>", false, {1}, "page.final1"},
                      TitleCase{"x</title><title>y", false, {2}, "page.final2"},
                      TitleCase{nullptr, false, {3}, "page.final3"},
                      TitleCase{"<title>Twenty-one characters</title>",
                                false,
                                {1234},
                                "Twenty-one characters1234"},  // 25 characters: kept
                      TitleCase{"<title>Twenty-two characters!</title>",
                                false,
                                {1234, 5},
                                "Twenty-two charac...1234(5)"},  // 26 characters: shortened
                      TitleCase{"<title>A rather long document title</title>",
                                false,
                                {1234, 567},
                                "A rather long doc...1234(567)"},
                      TitleCase{"<title>Version 12345678 of it 2026</title>",
                                false,
                                {7, 0},
                                "Version 12345678...20267(0)"},
                      TitleCase{"<title>Release notes 2026-12-15 build 998877</title>",
                                false,
                                {1, 999},
                                "Release notes 20...88771(999)"}));

TEST_F(NamingWorld, BooksAreLeftToTheConverterUnlessTheFileNameIsAsked) {
  Randoms({5});
  EXPECT_EQ(MakeBookTitle("C:\\Books\\War and peace.epub"), "");
  EXPECT_EQ(world().randomValues.size(), 1u);  // no number drawn
  Options.UseFileName = true;
  Randoms({1234, 567});
  EXPECT_EQ(MakeBookTitle("C:\\Books\\A rather long document title.epub"),
            "A rather long doc...1234(567)");
  Randoms({7});
  EXPECT_EQ(MakeBookTitle("C:\\Books\\war.epub"), "war7");
}

TEST_F(NamingWorld, FileNumbersGoUpTo9999AndTitleNumbersUpTo9998) {
  Randoms({9999, 9998});
  EXPECT_EQ(MakeOutputPath("C:\\Docs\\a.html"), "C:\\TEMP\\a9999.pdb");
  EXPECT_EQ(MakeTitle("C:\\Docs\\a.html"), "a9998");
  EXPECT_EQ(world().randomBounds, (std::vector<int>{10000, 9999}));
}

TEST_F(NamingWorld, NameWithoutExtensionIsKeptWhole) {
  Randoms({0});
  EXPECT_EQ(MakeTitle("C:\\Docs\\README"), "README0");
}

TEST_F(NamingWorld, ShortenedTitlesNeverExceedTwentyNineCharacters) {
  world().AddFile("C:\\t.html", "<title>" + std::string(80, 'w') + "</title>");
  for (int i = 0; i < 50; ++i) {
    const std::string title = MakeTitle("C:\\t.html");
    std::smatch parts;
    ASSERT_TRUE(
        std::regex_match(title, parts, std::regex("(w+)\\.\\.\\.([0-9]{0,5})\\([0-9]{1,3}\\)")))
        << title;
    EXPECT_EQ(parts[1].length() + parts[2].length(), 21) << title;  // digits moved behind the dots
    EXPECT_LE(title.size(), 29u) << title;
  }
}

TEST_F(NamingWorld, ReadHtmlTitleLooksOnlyAtTheFirstLineWithBothTags) {
  std::string title;
  world().AddFile("C:\\a.html", "<TITLE>split\n</TITLE>\n<title>Found</title> <title>Not</title>");
  ASSERT_TRUE(ReadHtmlTitle("C:\\a.html", title));
  EXPECT_EQ(title, "Found");
  EXPECT_FALSE(ReadHtmlTitle("C:\\missing.html", title));
}

}  // namespace
