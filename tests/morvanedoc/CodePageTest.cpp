/*
 * Tests the text layer of morvanedoc. Decode turns bytes in a given Encoding into UTF-32, and for
 * bytes that are not valid UTF-8 it can read them through a fallback page. CodePageWriter turns
 * UTF-32 back into a single-byte page, writing a close ASCII form or '?' for characters the page
 * lacks. Further tests cover choosing an encoding (byte order marks, labels, the ANSI code page,
 * LooksLikeUtf8 and DecodeUndeclared), the HTML 4 entity table, hex digit values and whitespace
 * collapsing. The tests share only the constant tables kEntityRuns and kSingleEntities.
 */
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/AsciiForms.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/xml/Entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvanedoc::CodePageWriter;
using morvanedoc::Decode;
using morvanedoc::Encoding;

// The counter is an int because a char counter could never reach 256, so the loop would not end.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// A single-byte page must map each of its 256 bytes to exactly one character and back. The size
// check shows nothing was dropped or merged. The re-encode shows that even a byte the page leaves
// unassigned comes back unchanged: 0x81 in Windows-1252 decodes to U+0081 in the next test.
TEST(CodePage, EveryByteOfTheAnsiCodePagesSurvivesDecodingAndEncoding) {
  for (Encoding codePage : {Encoding::kWindows1252, Encoding::kWindows1251}) {
    const std::u32string text = Decode(AllBytes(), codePage);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(CodePageWriter(codePage).Encode(text), AllBytes());
  }
}

// One distinguishing byte set per page. The first two rows decode 0x80 as the euro sign, since
// these pages are not Latin-1 in 0x80..0x9F.
TEST(CodePage, SingleByteCharacters) {
  EXPECT_EQ(Decode("\x80\x96\x93\xE9\x81", Encoding::kWindows1252),
            U"\u20AC\u2013\u201C\u00E9\u0081");
  EXPECT_EQ(Decode("\xC0\xFF\xA8\xB8\xB9\x88", Encoding::kWindows1251),
            U"\u0410\u044F\u0401\u0451\u2116\u20AC");
  // The character sets of older rich text, by bytes that tell them apart.
  EXPECT_EQ(Decode("\x8E\xD0\xD4\xD5\xDB\x7F", Encoding::kMacRoman),
            U"\u00E9\u2013\u2018\u2019\u20AC\u007F");
  // Pages 437 and 850 read 0x82 and 0xE1 alike but part at 0x9B, 0xB5 and 0xD0, so the same five
  // bytes give two different strings.
  EXPECT_EQ(Decode("\x82\x9B\xB5\xD0\xE1", Encoding::kCodePage437),
            U"\u00E9\u00A2\u2561\u2568\u00DF");
  EXPECT_EQ(Decode("\x82\x9B\xB5\xD0\xE1", Encoding::kCodePage850),
            U"\u00E9\u00F8\u00C1\u00F0\u00DF");
}

// With kUtf8 and no third argument, a well-formed sequence becomes its code point. An ill-formed
// one has only its first byte read as Windows-1252, and decoding resumes at the next byte. So the
// overlong E0 80 AF gives U+00E0, then 0x80 as U+20AC, then U+00AF, and the cut-short E2 82 gives
// two characters.
TEST(CodePage, Utf8WithInvalidBytesReadInTheFallback) {
  const struct {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
      {"caf\xE9!", U"caf\u00E9!"},                        // a Windows-1252 byte in UTF-8 text
      {"\xC0\xAF", U"\u00C0\u00AF"},                      // overlong
      {"\xE0\x80\xAF", U"\u00E0\u20AC\u00AF"},            // overlong, three bytes
      {"\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\u00F4\u0090\u20AC\u20AC"},  // above U+10FFFF
      {"\xE2\x82", U"\u00E2\u201A"},                      // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes, Encoding::kUtf8), c.text) << c.bytes;
  // A third argument picks the fallback page: here the bytes that are not UTF-8 read as
  // Windows-1251 Cyrillic instead.
  EXPECT_EQ(Decode("\xCF\xF0", Encoding::kUtf8, Encoding::kWindows1251), U"\u041F\u0440");
  // IsValidUtf8 needs every sequence complete and well formed: a lone lead byte at the end is
  // enough to fail.
  EXPECT_TRUE(morvanedoc::IsValidUtf8("a\xC3\xA9\xF0\x9F\x98\x80"));
  EXPECT_FALSE(morvanedoc::IsValidUtf8("\xC3"));
  EXPECT_FALSE(morvanedoc::IsValidUtf8("\xCF\xF0\xE8"));
}

// Builds inputs with an exact count of valid sequences, so the threshold cases can sit one
// sequence either side of the limit.
std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// LooksLikeUtf8 is false for pure ASCII, which has no sequence to count. It is true when the valid
// multi-byte sequences number at least kUtf8SequencesPerStrayByte per stray byte. With k for that
// constant, k sequences and one stray pass but k-1 fail, and two strays need 2k. A sequence cut
// off at the end counts as a stray. The Latin-1 and Windows-1251 cases hold accidental valid pairs
// such as C9 A0 and DF 92, yet too many strays.
TEST(CodePage, TextLooksLikeUtf8WhenItsSequencesFarOutnumberItsStrayBytes) {
  const std::size_t k = morvanedoc::kUtf8SequencesPerStrayByte;
  const std::string umlaut = "D\xC3\xA4nzer ";  // one sequence
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"ASCII", "plain text", false},
      {"valid UTF-8", "caf\xC3\xA9 \xE2\x80\x98x\xE2\x80\x99 \xF0\x9F\x98\x80", true},
      {"Latin-1 full of accents",
       "M\xFCller, G\xF6tz, \xC6r\xF8, d\xE9j\xE0 vu, se\xF1or, \xAB CAF\xC9\xA0\xBB, "
       "STRA\xDF\x92, \xC0 LA",
       false},
      {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2, \xDF\xB8\xC6", false},
      {"a stray byte, enough sequences", Repeated(umlaut, k) + "\xE4", true},
      {"a stray byte, a sequence short", Repeated(umlaut, k - 1) + "\xE4", false},
      {"two stray bytes, enough sequences", "\xE4" + Repeated(umlaut, 2 * k) + "\x93", true},
      {"two stray bytes, a sequence short", "\xE4" + Repeated(umlaut, 2 * k - 1) + "\x93", false},
      {"a sequence cut short is a stray byte", Repeated(umlaut, k - 1) + "\xE2\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(morvanedoc::LooksLikeUtf8(c.bytes), c.utf8) << c.what;
}

// Eight changelog lines give 24 valid sequences against two stray bytes, E4 and a final lone C3.
// DecodeUndeclared reads the whole text as UTF-8 and turns each stray into U+FFFD rather than a
// fallback character.
TEST(CodePage, TextThatNamesNoEncoding) {
  const std::string changelog =
      Repeated("Michel D\xC3\xA4nzer \xE2\x80\x98quoted\xE2\x80\x99\n", 8);
  EXPECT_EQ(morvanedoc::DecodeUndeclared(changelog + "x\xE4y\xC3", Encoding::kWindows1252),
            Decode(changelog, Encoding::kUtf8) + U"x\uFFFDy\uFFFD");
  // One valid pair (C3 A4) against the stray FC is not enough, so the whole text is read in the
  // given page and the pair comes out as two letters.
  EXPECT_EQ(morvanedoc::DecodeUndeclared("M\xFCller \xC3\xA4", Encoding::kWindows1252),
            U"M\u00FCller \u00C3\u00A4");
  EXPECT_EQ(morvanedoc::DecodeUndeclared("\xCF\xF0\xE8", Encoding::kWindows1251),
            U"\u041F\u0440\u0438");
  // With std::nullopt as the fallback, an invalid byte becomes U+FFFD.
  EXPECT_EQ(Decode("caf\xE9!", Encoding::kUtf8, std::nullopt), U"caf\uFFFD!");
}

// Surrogate pairs join in either byte order: D83D DE00 gives U+1F600.
TEST(CodePage, Utf16BothWays) {
  EXPECT_EQ(Decode(std::string("a\0\x3D\xD8\x00\xDE", 6), Encoding::kUtf16Le), U"a\U0001F600");
  EXPECT_EQ(Decode(std::string("\0a\xD8\x3D\xDE\x00", 6), Encoding::kUtf16Be), U"a\U0001F600");
  // The literal is split so that 'b' is not taken into the \xDC escape. The units read DC00, 'b',
  // then one odd byte 'c'. The lone low surrogate and the odd trailing byte each become U+FFFD.
  EXPECT_EQ(Decode(std::string("\x00\xDC"
                               "b\0c",
                               5),
                   Encoding::kUtf16Le),
            U"\uFFFDb\uFFFD");
}

// DetectBom returns the encoding together with the mark's length in bytes, so a caller can skip
// past it; a cut-short UTF-8 mark gives nothing.
TEST(CodePage, ByteOrderMarksAndLabels) {
  EXPECT_EQ(morvanedoc::DetectBom("\xEF\xBB\xBFx"), std::pair(Encoding::kUtf8, std::size_t{3}));
  EXPECT_EQ(morvanedoc::DetectBom("\xFF\xFEx"), std::pair(Encoding::kUtf16Le, std::size_t{2}));
  EXPECT_EQ(morvanedoc::DetectBom("\xFE\xFFx"), std::pair(Encoding::kUtf16Be, std::size_t{2}));
  EXPECT_FALSE(morvanedoc::DetectBom("\xEF\xBBx"));

  // Labels match in any case and with surrounding spaces. ISO-8859-1 and US-ASCII both read as
  // Windows-1252.
  const std::pair<const char*, Encoding> labels[] = {
      {"UTF-8", Encoding::kUtf8},
      {" utf8 ", Encoding::kUtf8},
      {"Windows-1251", Encoding::kWindows1251},
      {"cp1251", Encoding::kWindows1251},
      {"windows-1252", Encoding::kWindows1252},
      {"ISO-8859-1", Encoding::kWindows1252},
      {"us-ascii", Encoding::kWindows1252},
      {"utf-16be", Encoding::kUtf16Be},
  };
  for (const auto& [label, encoding] : labels)
    EXPECT_EQ(morvanedoc::EncodingByLabel(label), encoding) << label;
  // The empty label, labels with no Encoding member, and a name cut short all give nothing.
  for (const char* unknown : {"", "koi8-r", "utf-7", "windows-125"})
    EXPECT_FALSE(morvanedoc::EncodingByLabel(unknown));
  // 1250 falls back to Windows-1252.
  EXPECT_EQ(morvanedoc::AnsiEncoding(1251), Encoding::kWindows1251);
  EXPECT_EQ(morvanedoc::AnsiEncoding(1252), Encoding::kWindows1252);
  EXPECT_EQ(morvanedoc::AnsiEncoding(1250), Encoding::kWindows1252);
}

// Encode writes a character's own byte whenever the page has it, and only otherwise a close form.
// The close form is the base letter, a spelled-out ASCII form, or '?' when nothing fits. So ó in
// Łódź stays 0xF3 in Windows-1252 but becomes 'o' in Windows-1251. Likewise ² stays 0xB2 in 1252
// but is written '^2' in 1251. The variation selector after U+21A9 writes nothing. A lone spacing
// diaeresis has no base letter and becomes '?'.
TEST(CodePage, CharactersACodePageLacksTakeACloseForm) {
  const struct {
    Encoding codePage;
    std::u32string text;
    std::string bytes;
  } cases[] = {
      {Encoding::kWindows1252, U"\u2013", "\x96"},  // the code page has it
      {Encoding::kWindows1251, U"\u2026\u20AC", "\x85\x88"},
      // Base letters, the accented letter kept where the code page has it.
      {Encoding::kWindows1252, U"Ti\u1EBFng Vi\u1EC7t", "Tieng Viet"},
      {Encoding::kWindows1252, U"\u0141\u00F3d\u017A",
       "L\xF3"
       "dz"},
      {Encoding::kWindows1251, U"\u0141\u00F3d\u017A", "Lodz"},
      {Encoding::kWindows1251, U"\u00E9\u00DF\u00D7\u00BD", "essx1/2"},
      {Encoding::kWindows1252, U"\u0142\u0180\u01FF\u0131",
       "lbo"
       "i"},
      {Encoding::kWindows1252, U"\uFB01\uFF21\U0001D400", "fiAA"},  // ligature, widths, fonts
      // Superscripts and subscripts stay apart from the number before them.
      {Encoding::kWindows1251, U"m\u00B2 H\u2082O x\u207F", "m^2 H_2O x^n"},
      {Encoding::kWindows1252, U"m\u00B2", "m\xB2"},
      // Cyrillic in Latin letters on a Western system; letters made with
      // an accent on Cyrillic ones keep their base.
      {Encoding::kWindows1252, U"\u041F\u0440\u0438\u0432\u0435\u0442", "Privet"},
      {Encoding::kWindows1252, U"\u0416\u0443\u0449\u044C \u0401\u0436 \u0404", "Zhushch Yozh Ye"},
      {Encoding::kWindows1252, U"\u0490\u0491", "Gg"},
      {Encoding::kWindows1251, U"\u04D1", "\xE0"},
      {Encoding::kWindows1252, U"\u04D1", "a"},
      // Punctuation and symbols.
      {Encoding::kWindows1252, U"\u2264\u2192\u2260", "<=->!="},
      {Encoding::kWindows1252, U"\u2009|\u200B|\u2116", " ||No."},
      {Encoding::kWindows1252, U"\u21A9\uFE0E", "<-"},  // a footnote's way back, as text
      // Nothing fits.
      {Encoding::kWindows1252, U"\u03B1\U0001F600\u4E2D", "???"},
      {Encoding::kWindows1251, U"\u00A8", "?"},  // a spacing accent: no letter left
  };
  // The message shows the first code point in hex, enough to tell the cases apart.
  for (const auto& c : cases) {
    EXPECT_EQ(CodePageWriter(c.codePage).Encode(c.text), c.bytes)
        << "U+" << std::hex << static_cast<unsigned>(c.text[0]);
  }
}

// A capital's close form of several letters is all capitals beside another
// capital, with nothing between, and in title case otherwise.
TEST(CodePage, ACapitalsFormIsInCapitalsBesideAnotherCapital) {
  // The hard sign Ъ writes nothing yet still counts as a capital, so the Я after it is raised to
  // YA. A stop or a space between letters ends the run, so 'Щ.' takes title case. On Windows-1251
  // the Cyrillic capitals are written as their own bytes and no form is made.
  const struct {
    Encoding codePage;
    std::u32string text;
    std::string bytes;
  } cases[] = {
      // "ИНФОРМАЦИЯ О ЗАДАНИИ": a word in capitals, a capital alone
      {Encoding::kWindows1252,
       U"\u0418\u041D\u0424\u041E\u0420\u041C\u0410\u0426\u0418\u042F \u041E "
       U"\u0417\u0410\u0414\u0410\u041D\u0418\u0418",
       "INFORMATSIYA O ZADANII"},
      {Encoding::kWindows1252, U"\u0429\u0423\u041A\u0410", "SHCHUKA"},  // "ЩУКА"
      {Encoding::kWindows1252, U"\u0429\u0443\u043A\u0430", "Shchuka"},  // "Щука"
      {Encoding::kWindows1252, U"\u042F \u042F\u041A", "Ya YAK"},        // "Я ЯК"
      {Encoding::kWindows1252, U"\u042E\u043B\u0438\u042F", "YuliYa"},   // after a small letter
      {Encoding::kWindows1252, U"\u0401\u0416 \u0401\u0436", "YOZH Yozh"},
      // "ОБЪЯВЛЕНИЕ": the hard sign is a capital that writes no letter
      {Encoding::kWindows1252, U"\u041E\u0411\u042A\u042F\u0412\u041B\u0415\u041D\u0418\u0415",
       "OBYAVLENIE"},
      {Encoding::kWindows1252, U"\u0429A \u0429.", "SHCHA Shch."},     // a Latin capital, a stop
      {Encoding::kWindows1251, U"\u00DE\u00D3R \u00DEa", "THOR Tha"},  // Latin, Cyrillic page
      {Encoding::kWindows1251, U"\u0429\u0423\u041A\u0410", "\xD9\xD3\xCA\xC0"},  // no form
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageWriter(c.codePage).Encode(c.text), c.bytes);

  // Append with no WrittenCharacter has no neighbour to look at, so a lone capital takes title
  // case.
  const CodePageWriter western(Encoding::kWindows1252);
  std::string alone;
  western.Append(U'\u0429', alone);
  EXPECT_EQ(alone, "Shch");
  // Written one at a time, with a style's codes between: only the forms
  // are raised.
  std::string text = "ab";
  // last remembers the form written by the previous Append. When У arrives, 'Shch' is raised to
  // 'SHCH' where it stands, and the '<i>' added after it stays as it was.
  morvanedoc::WrittenCharacter last;
  western.Append(U'\u0429', text, last);
  text += "<i>";
  western.Append(U'\u0423', text, last);
  EXPECT_EQ(text, "abSHCH<i>U");
}

// HTML 4's entity names in the order of its three entity sets, with the
// code points they run through.
struct EntityRun {
  // names[0] is the name of first and each later name the next code point, so a name's index gives
  // its code point.
  char32_t first;
  std::vector<const char*> names;  // consecutive code points; "" skips one
};

// The Greek capital run has an empty slot at index 17, which is 0x391 + 17 = U+03A2, a code point
// Unicode leaves unassigned.
const EntityRun kEntityRuns[] = {
    {0xA0,
     {"nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
      "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
      "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
      "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
      "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
      "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
      "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
      "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
      "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
      "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
      "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"}},
    {0x391, {"Alpha", "Beta",   "Gamma",   "Delta", "Epsilon", "Zeta",    "Eta",  "Theta", "Iota",
             "Kappa", "Lambda", "Mu",      "Nu",    "Xi",      "Omicron", "Pi",   "Rho",   "",
             "Sigma", "Tau",    "Upsilon", "Phi",   "Chi",     "Psi",     "Omega"}},
    {0x3B1, {"alpha", "beta",   "gamma",   "delta", "epsilon", "zeta",    "eta",  "theta", "iota",
             "kappa", "lambda", "mu",      "nu",    "xi",      "omicron", "pi",   "rho",   "sigmaf",
             "sigma", "tau",    "upsilon", "phi",   "chi",     "psi",     "omega"}},
    {0x3D1, {"thetasym", "upsih", "", "", "", "piv"}},
    {0x2190, {"larr", "uarr", "rarr", "darr", "harr"}},
    {0x21D0, {"lArr", "uArr", "rArr", "dArr", "hArr"}},
    {0x2200, {"forall", "", "part", "exist", "", "empty", "", "nabla", "isin", "notin", "", "ni"}},
    {0x220F, {"prod", "",      "sum", "minus", "",     "",      "",    "",    "lowast", "",
              "",     "radic", "",    "",      "prop", "infin", "",    "ang", "",       "",
              "",     "",      "",    "",      "and",  "or",    "cap", "cup", "int"}},
    {0x2282, {"sub", "sup", "nsub", "", "sube", "supe"}},
    {0x2308, {"lceil", "rceil", "lfloor", "rfloor"}},
    {0x2660, {"spades", "", "", "clubs", "", "hearts", "diams"}},
    {0x2002, {"ensp",   "emsp",   "",      "",      "",      "", "",      "thinsp", "",      "",
              "zwnj",   "zwj",    "lrm",   "rlm",   "",      "", "",      "ndash",  "mdash", "",
              "",       "",       "lsquo", "rsquo", "sbquo", "", "ldquo", "rdquo",  "bdquo", "",
              "dagger", "Dagger", "bull",  "",      "",      "", "hellip"}},
};

// The entities outside those runs.
const std::pair<const char*, char32_t> kSingleEntities[] = {
    {"quot", 0x22},     {"amp", 0x26},       {"lt", 0x3C},       {"gt", 0x3E},
    {"apos", 0x27},     {"OElig", 0x152},    {"oelig", 0x153},   {"Scaron", 0x160},
    {"scaron", 0x161},  {"Yuml", 0x178},     {"fnof", 0x192},    {"circ", 0x2C6},
    {"tilde", 0x2DC},   {"permil", 0x2030},  {"prime", 0x2032},  {"Prime", 0x2033},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A},  {"oline", 0x203E},  {"frasl", 0x2044},
    {"euro", 0x20AC},   {"image", 0x2111},   {"weierp", 0x2118}, {"real", 0x211C},
    {"trade", 0x2122},  {"alefsym", 0x2135}, {"crarr", 0x21B5},  {"there4", 0x2234},
    {"sim", 0x223C},    {"cong", 0x2245},    {"asymp", 0x2248},  {"ne", 0x2260},
    {"equiv", 0x2261},  {"le", 0x2264},      {"ge", 0x2265},     {"oplus", 0x2295},
    {"otimes", 0x2297}, {"perp", 0x22A5},    {"sdot", 0x22C5},   {"lang", 0x2329},
    {"rang", 0x232A},   {"loz", 0x25CA},
};

// Each named slot must give first plus its index; for example 'Beta' at index 1 of the 0x391 run
// must give U+0392. The count then proves the two tables hold 253 names in all.
TEST(Entities, TheCompleteHtml4Set) {
  int count = 0;
  for (const EntityRun& run : kEntityRuns) {
    for (std::size_t i = 0; i < run.names.size(); ++i) {
      if (*run.names[i] == '\0') continue;
      EXPECT_EQ(morvanedoc::NamedEntity(run.names[i]), run.first + i) << run.names[i];
      ++count;
    }
  }
  for (const auto& [name, c] : kSingleEntities) {
    EXPECT_EQ(morvanedoc::NamedEntity(name), c) << name;
    ++count;
  }
  EXPECT_EQ(count, 252 + 1);  // HTML 4's set and apos: the lists above miss none
  // Lookups are case-sensitive ('AMP', 'Amp') and match whole names only ('nbs', 'nbspx').
  for (const char* unknown : {"", "AMP", "Amp", "nbs", "nbspx", "eacutee", "zzz"})
    EXPECT_FALSE(morvanedoc::NamedEntity(unknown)) << unknown;
}

// HexDigitValue gives 0..15 for 0-9, a-f and A-F, and -1 for everything else. The expected value
// comes from lower-casing and finding the character in the digit string. That is limited to below
// 0x80, so bytes AsciiLower leaves alone count as no digit.
TEST(Ascii, HexDigits) {
  const std::string digits = "0123456789abcdef";
  for (char32_t c = 0; c < 0x100; ++c) {
    const std::size_t value = digits.find(static_cast<char>(morvanedoc::AsciiLower(c)));
    EXPECT_EQ(morvanedoc::HexDigitValue(c),
              c < 0x80 && value != std::string::npos ? static_cast<int>(value) : -1)
        << static_cast<unsigned>(c);
  }
  // Fullwidth digits and letters and Latin letters outside ASCII must give -1 as well.
  for (const char32_t wide : {U'\uFF10', U'\uFF41', char32_t{0x130}, char32_t{0x141}})
    EXPECT_EQ(morvanedoc::HexDigitValue(wide), -1) << static_cast<unsigned>(wide);
}

// CollapsedSpaces drops leading and trailing runs and turns each inner run into one space, with
// the predicate deciding what a space is. Form feed is a space only for HTML.
TEST(Spaces, CollapseInEitherSet) {
  using morvanedoc::CollapsedSpaces;
  using morvanedoc::IsHtmlSpace;
  using morvanedoc::IsXmlSpace;
  const struct {
    std::string text;
    std::string xml;
    std::string html;
  } cases[] = {
      {"", "", ""},
      {" \t\r\n", "", ""},
      {"  a \n\t b  c ", "a b c", "a b c"},
      {"a\fb \f", "a\fb \f", "a b"},
      {"\xC2\xA0 a\xC2\x85 b", "\xC2\xA0 a\xC2\x85 b", "\xC2\xA0 a\xC2\x85 b"},  // NBSP, NEL
  };
  // The byte and UTF-32 overloads must agree on every case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CollapsedSpaces(c.text, IsXmlSpace), c.xml);
    EXPECT_EQ(CollapsedSpaces(c.text, IsHtmlSpace), c.html);
    const std::u32string wide = Decode(c.text, Encoding::kUtf8);
    EXPECT_EQ(CollapsedSpaces(wide, IsXmlSpace), Decode(c.xml, Encoding::kUtf8));
    EXPECT_EQ(CollapsedSpaces(wide, IsHtmlSpace), Decode(c.html, Encoding::kUtf8));
  }
  // A UTF-8 byte is no space, whatever the test says of its Latin-1 twin.
  const auto latin1Space = [](char32_t c) { return c == ' ' || c == 0xA0 || c == 0x85; };
  // The byte input keeps C2 A0 whole. The same character as UTF-32 U+00A0 is a space to this
  // predicate, so it goes with the space after it.
  EXPECT_EQ(CollapsedSpaces(std::string_view("\xC2\xA0 a"), latin1Space), "\xC2\xA0 a");
  EXPECT_EQ(CollapsedSpaces(std::u32string_view(U"\u00A0 a"), latin1Space), U"a");
  // HasWord splits on the predicate's spaces and matches whole words, so 'nav' is not found inside
  // 'navigation'.
  EXPECT_TRUE(morvanedoc::HasWord(" scripted\nnav ", "nav", IsXmlSpace));
  EXPECT_FALSE(morvanedoc::HasWord("navigation toc", "nav", IsXmlSpace));
}

}  // namespace
