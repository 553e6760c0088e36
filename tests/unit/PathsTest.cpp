#include "paths/Paths.h"

#include "tests/unit/fake/Fixture.h"

namespace {

struct CutCase {
  const char* input;
  const char* name;
  const char* stripped;
  const char* dir;
  const char* withoutBackslash;
};

// How each cutting operation splits the same input.
const CutCase kCuts[] = {
    {"C:\\a\\b.txt", "b.txt", "C:\\a\\b", "C:\\a\\", "C:\\a\\b.txt"},
    {"C:b.txt", "b.txt", "C:b", "C:\\", "C:b.txt"},
    {"C:\\my.dir\\file", "file", "C:\\my", "C:\\my.dir\\", "C:\\my.dir\\file"},
    {"report.final.doc", "report.final.doc", "report.final", "", "report.final.doc"},
    {"notes.", "notes.", "notes", "", "notes."},
    {"archive", "archive", "archive", "", "archive"},
    {".profile", ".profile", "", "", ".profile"},
    {"dir/", "", "dir/", "dir/\\", "dir/"},
    {"a/b.c", "b.c", "a/b", "a/\\", "a/b.c"},
    {"C:\\TEMP\\", "", "C:\\TEMP\\", "C:\\TEMP\\", "C:\\TEMP"},
    {"", "", "", "", ""},
};

class PathCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(PathCuts, CutsNameExtensionFolderAndTrailingBackslash) {
  const CutCase& c = GetParam();
  EXPECT_EQ(NamePart(c.input), c.name);
  EXPECT_EQ(StripExtension(c.input), c.stripped);
  EXPECT_EQ(DirPart(c.input), c.dir);
  EXPECT_EQ(WithoutTrailingBackslash(c.input), c.withoutBackslash);
}

INSTANTIATE_TEST_SUITE_P(Table, PathCuts, ::testing::ValuesIn(kCuts));

TEST(NamePart, KeepsAtMostAThousandCharacters) {
  EXPECT_EQ(NamePart("C:\\" + std::string(1500, 'x')), std::string(1000, 'x'));
}

TEST(QuoteProgram, QuotesAPathOnceAndLeavesAQuotedOneAsItIs) {
  EXPECT_EQ(QuoteProgram("C:\\Program Files\\iSilo\\ISiloX.exe"),
            "\"C:\\Program Files\\iSilo\\ISiloX.exe\"");
  EXPECT_EQ(QuoteProgram("\"C:\\Program Files\\x.exe\""), "\"C:\\Program Files\\x.exe\"");
  EXPECT_EQ(QuoteProgram("\"C:\\x.exe"), "\"\"C:\\x.exe\"");  // one quote is not a quoted path
  EXPECT_EQ(QuoteProgram("\""), "\"\"\"");
}

class PathsWorld : public WorldTest {};

TEST_F(PathsWorld, ProgramDirCutsAtTheLastBackslash) {
  world().modulePath = "C:\\Apps\\Other name.exe";
  EXPECT_EQ(ProgramDir(), "C:\\Apps\\");
  EXPECT_EQ(ProgramExePath(), "C:\\Apps\\Morvane.exe");
  world().modulePath = "Morvane.exe";  // no backslash: only the first character stays
  EXPECT_EQ(ProgramDir(), "M");
}

TEST_F(PathsWorld, TempDirFallsBackFromTempToTmpToWorkingFolder) {
  world().cwd = "D:\\work";
  EXPECT_EQ(TempDir(), "D:\\work\\");
  world().env["TMP"] = "C:\\TMP";
  EXPECT_EQ(TempDir(), "C:\\TMP\\");
  world().env["TEMP"] = "C:\\TEMP\\";
  EXPECT_EQ(TempDir(), "C:\\TEMP\\");
  world().env["TEMP"] = "";
  EXPECT_EQ(TempDir(), "C:\\TMP\\");
}

TEST_F(PathsWorld, ExpandLongPathReplacesEveryShortComponent) {
  world().AddFile("C:\\Program Files\\My document.doc");
  world().shortNames["C:\\PROGRA~1"] = "C:\\Program Files";
  world().shortNames["C:\\PROGRAM FILES\\MYDOCU~1.DOC"] = "C:\\Program Files\\My document.doc";
  EXPECT_EQ(ExpandLongPath("C:\\PROGRA~1\\MYDOCU~1.DOC"), "C:\\Program Files\\My document.doc");
  EXPECT_EQ(ExpandLongPath("C:\\progra~1\\"), "C:\\Program Files\\");
  EXPECT_EQ(ExpandLongPath("c:\\program files\\my document.doc"),
            "c:\\Program Files\\My document.doc");
}

TEST_F(PathsWorld, ExpandLongPathReturnsTheInputWhenAComponentIsMissing) {
  world().AddDir("C:\\Program Files");
  world().shortNames["C:\\PROGRA~1"] = "C:\\Program Files";
  EXPECT_EQ(ExpandLongPath("C:\\PROGRA~1\\MISSING.DOC"), "C:\\PROGRA~1\\MISSING.DOC");
  EXPECT_EQ(ExpandLongPath("C:\\"), "C:\\");
  EXPECT_EQ(ExpandLongPath("-UNINSTALL"), "-UNINSTALL");
}

TEST_F(PathsWorld, ExpandLongPathNeverSearchesForWildcards) {
  world().AddFile("C:\\Docs\\other.txt");
  // A name outside the code page arrives as question marks.
  EXPECT_EQ(ExpandLongPath("C:\\Docs\\?????.txt"), "C:\\Docs\\?????.txt");
  EXPECT_EQ(ExpandLongPath("C:\\D*\\other.txt"), "C:\\D*\\other.txt");
}

}  // namespace
