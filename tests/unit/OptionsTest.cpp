#include "settings/Options.h"

#include "tests/unit/fake/Fixture.h"

namespace {

class OptionsWorld : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().AddDir("C:\\Apps");
    world().cwd = "C:\\Work";
    world().AddDir("C:\\Work");
  }
  void WriteIni(const std::string& text) { world().AddFile("C:\\Apps\\Morvane.ini", text); }
};

TEST_F(OptionsWorld, MissingFileGivesTheDefaults) {
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "ISiloX.exe");
  EXPECT_TRUE(Options.UseHtml);
  EXPECT_TRUE(Options.RemoveLineBreaks);
  EXPECT_FALSE(Options.JustCopy);
  EXPECT_FALSE(Options.UseFileName);
  EXPECT_TRUE(Options.LimitTitle);
  EXPECT_TRUE(Options.PressButtons);
  EXPECT_TRUE(Options.EnglishPdbFilename);
}

TEST_F(OptionsWorld, ConverterIsSearchedInTheWorkingFolderThenOnPath) {
  world().env["PATH"] = "C:\\Empty;;D:\\Tools\\;E:";
  world().AddDir("C:\\Empty");
  world().AddFile("D:\\Tools\\ISiloX.exe");
  world().AddFile("E:ISiloX.exe");
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "D:\\Tools\\ISiloX.exe");

  world().AddFile("C:\\Work\\ISiloX.exe");
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "ISiloX.exe");  // found as the bare name
}

TEST_F(OptionsWorld, PathEntriesGetABackslashUnlessTheyEndInOneOrAColon) {
  world().AddFile("E:ISiloX.exe");
  world().env["PATH"] = "E:";
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "E:ISiloX.exe");
  world().AddFile("F:\\Bin\\ISiloX.exe");
  world().env["PATH"] = "F:\\Bin";
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "F:\\Bin\\ISiloX.exe");
}

TEST_F(OptionsWorld, EmptyConverterValueIsTreatedAsMissing) {
  world().AddFile("D:\\Tools\\ISiloX.exe");
  world().env["PATH"] = "D:\\Tools";
  WriteIni("[Options]\r\nISiloPath=\r\n");
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, "D:\\Tools\\ISiloX.exe");
}

// MorvaneDoc.exe beside the program stands in for a converter found nowhere.
TEST_F(OptionsWorld, OwnConverterBesideTheProgramWhenNoOtherIsConfiguredOrFound) {
  const struct {
    const char* what;
    const char* ini;  // nullptr: no file
    bool ownConverter;
    const char* onPath;    // folder on PATH holding ISiloX.exe, or nullptr
    bool inWorkingFolder;  // ISiloX.exe in the working folder
    const char* expected;
  } cases[] = {
      {"nothing configured or found", nullptr, true, nullptr, false, "C:\\Apps\\MorvaneDoc.exe"},
      {"an empty value", "[Options]\r\nISiloPath=\r\n", true, nullptr, false,
       "C:\\Apps\\MorvaneDoc.exe"},
      {"without MorvaneDoc.exe", nullptr, false, nullptr, false, "ISiloX.exe"},
      {"ISiloX.exe on PATH", nullptr, true, "D:\\Tools", false, "D:\\Tools\\ISiloX.exe"},
      {"ISiloX.exe in the working folder", nullptr, true, nullptr, true, "ISiloX.exe"},
      {"a configured converter", "[Options]\r\nISiloPath=E:\\Conv\\ISiloX.exe\r\n", true, nullptr,
       false, "E:\\Conv\\ISiloX.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.ini) WriteIni(c.ini);
    if (c.ownConverter) world().AddFile("C:\\Apps\\MorvaneDoc.exe");
    if (c.onPath) {
      world().AddFile(std::string(c.onPath) + "\\ISiloX.exe");
      world().env["PATH"] = c.onPath;
    }
    if (c.inWorkingFolder) world().AddFile("C:\\Work\\ISiloX.exe");
    LoadOptions();
    EXPECT_EQ(Options.ISiloPath, c.expected);
  }
}

TEST_F(OptionsWorld, ConverterPathIsCutTo259Characters) {
  const std::string longPath = "C:\\" + std::string(300, 'p');
  WriteIni("[Options]\r\nISiloPath=" + longPath + "\r\n");
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, longPath.substr(0, 259));
}

TEST_F(OptionsWorld, AnyNonZeroNumberIsTrueAndIsSavedBackAsOne) {
  WriteIni(
      "[options]\r\nISiloPath=C:\\i\\ISiloX.exe\r\nuse html=2\r\nJust copy=7\r\nPressButtons=0\r\n"
      "Remove line breaks=0\r\nLimitTitle=abc\r\n");
  LoadOptions();
  EXPECT_TRUE(Options.UseHtml);
  EXPECT_TRUE(Options.JustCopy);
  EXPECT_FALSE(Options.PressButtons);
  EXPECT_FALSE(Options.RemoveLineBreaks);
  EXPECT_FALSE(Options.LimitTitle);  // not a number: reads as 0

  SaveOptions();
  fake::World& w = world();
  w.files.erase(w.Resolve("C:\\Apps\\Morvane.ini"));
  SaveOptions();
  EXPECT_EQ(
      w.FileContent("C:\\Apps\\Morvane.ini"),
      "[Options]\r\nISiloPath=C:\\i\\ISiloX.exe\r\nUse HTML=1\r\nRemove line breaks=0\r\n"
      "Just copy=1\r\nUseFileName=0\r\nLimitTitle=0\r\nPressButtons=0\r\nEnglishPDBFilename=1\r\n");
}

TEST_F(OptionsWorld, SaveReportsAFileThatCannotBeWritten) {
  Options.ISiloPath = "D:\\x\\ISiloX.exe";
  EXPECT_TRUE(SaveOptions());
  world().unwritable.insert(world().Resolve("C:\\Apps\\Morvane.ini"));
  Options.ISiloPath = "E:\\changed\\ISiloX.exe";
  EXPECT_FALSE(SaveOptions());
  EXPECT_NE(world().FileContent("C:\\Apps\\Morvane.ini").find("ISiloPath=D:\\x\\ISiloX.exe"),
            std::string::npos);
}

TEST_F(OptionsWorld, SaveThenLoadKeepsEveryField) {
  Options = TOptionsRec{"D:\\x\\ISiloX.exe", false, true, true, true, false, false, true};
  SaveOptions();
  const TOptionsRec saved = Options;
  Options = TOptionsRec{};
  LoadOptions();
  EXPECT_EQ(Options.ISiloPath, saved.ISiloPath);
  EXPECT_EQ(Options.UseHtml, saved.UseHtml);
  EXPECT_EQ(Options.RemoveLineBreaks, saved.RemoveLineBreaks);
  EXPECT_EQ(Options.JustCopy, saved.JustCopy);
  EXPECT_EQ(Options.UseFileName, saved.UseFileName);
  EXPECT_EQ(Options.LimitTitle, saved.LimitTitle);
  EXPECT_EQ(Options.PressButtons, saved.PressButtons);
  EXPECT_EQ(Options.EnglishPdbFilename, saved.EnglishPdbFilename);
}

}  // namespace
