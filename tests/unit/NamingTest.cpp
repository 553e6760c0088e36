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

// A file name the code page (here Windows-1252) cannot spell: the program
// holds the file in short form, and names come from the name the user knows.
struct KnownNameCase {
  const char32_t* name;      // as the user knows it
  std::vector<int> randoms;  // the name's random digits, then its number
  const char* outputName;
  const char* title;  // made from the same digits, then its number
};

// ASCII and the few Windows-1252 letters the cases use are in the code page.
std::vector<os::NameCharacter> AsKnown(std::u32string_view name) {
  std::vector<os::NameCharacter> characters;
  for (const char32_t c : name) {
    const bool inCodePage = c < 0x80 || c == U'\u00E9' || c == U'\u00F3';
    characters.push_back({inCodePage ? std::string(1, static_cast<char>(c)) : std::string(), c});
  }
  return characters;
}

class KnownNames : public NamingWorld, public ::testing::WithParamInterface<KnownNameCase> {};

TEST_P(KnownNames, AreMadeInCloseFormsWhateverTheSettings) {
  const KnownNameCase& c = GetParam();
  const std::string held = "C:\\DOCS\\____~XR2.TXT";
  world().AddFile(held, "text");
  world().knownNames[held] = AsKnown(c.name);
  for (const bool english : {true, false}) {
    Options.EnglishPdbFilename = english;
    Randoms(c.randoms);
    world().randomValues.push_back(4211);
    EXPECT_EQ(MakeOutputPath(held), std::string("C:\\TEMP\\") + c.outputName + "4211.pdb");
    EXPECT_TRUE(world().randomValues.empty());
  }
  Options.UseFileName = true;
  Randoms(c.randoms);
  world().randomValues.push_back(42);
  EXPECT_EQ(MakeTitle(held), std::string(c.title) + "42");
  EXPECT_TRUE(world().randomValues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownNames,
    ::testing::Values(
        // Cyrillic as a Russian code page transliterates it: yo, outside the
        // table, is a random digit; the space is the code page's own.
        KnownNameCase{U"\u041C\u043E\u0439 \u043E\u0442\u0447\u0451\u0442.html",
                      {7},
                      "Moy_otc7t",
                      "Moy otc7t"},
        // Chinese has no close form: a digit each.
        KnownNameCase{U"\u6587\u66F8.txt", {3, 1}, "31", "31"},
        // Ya, the last letter the table covers.
        KnownNameCase{U"\u0417\u0435\u043C\u043B\u044F.txt", {}, "Zemly", "Zemly"},
        // Base letters for L-stroke, z-acute and the fi ligature; the code
        // page's own o-acute and e-acute stay in the title and go through
        // the table in the name, as they do in any name today.
        KnownNameCase{U"\u0141\u00F3d\u017A caf\u00E9 \uFB01.doc",
                      {},
                      "Ludz_cafy_fi",
                      "L\xF3"
                      "dz caf\xE9 fi"},
        // Greek and a Cyrillic letter outside Windows-1251: digits.
        KnownNameCase{U"\u03B1\u04C1-2.x.txt", {5, 0}, "50-2.x", "50-2.x"}));

TEST_F(NamingWorld, AnExportIsNamedAfterTheDocumentTheUserSent) {
  world().AddFile("C:\\DOCS\\____~XR2.DOC", "doc");
  world().knownNames["C:\\DOCS\\____~XR2.DOC"] = AsKnown(U"\u0416\u0443\u043A.doc");
  Randoms({4211, 42});
  EXPECT_EQ(MakeOutputPath("C:\\TEMP\\____~XR2.txt", "C:\\DOCS\\____~XR2.DOC"),
            "C:\\TEMP\\Zuk4211.pdb");
  Options.UseFileName = true;
  EXPECT_EQ(MakeTitle("C:\\TEMP\\____~XR2.txt", "C:\\DOCS\\____~XR2.DOC"), "Zuk42");
  // A book's title from its file name, when that is asked for.
  world().knownNames["C:\\BOOKS\\MORVANE-7.EPUB"] = AsKnown(U"\u0416\u0443\u043A.epub");
  Randoms({42});
  EXPECT_EQ(MakeBookTitle("C:\\Books\\morvane-7.epub"), "Zuk42");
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
