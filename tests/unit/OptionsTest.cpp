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
  EXPECT_EQ(Options.DocumentFormat, TDocumentFormat::PalmDoc);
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
      "Just copy=1\r\nUseFileName=0\r\nLimitTitle=0\r\nPressButtons=0\r\nEnglishPDBFilename=1\r\n"
      "DocumentFormat=PalmDOC\r\n");
}

// MorvaneDoc.exe writes Plucker for this value in any case, and text for
// any other value or none; Morvane must read the file as it does.
TEST_F(OptionsWorld, DocumentFormatIsPluckerOnlyWhenTheValueNamesIt) {
  const struct {
    const char* line;  // nullptr: no such key
    TDocumentFormat read;
  } cases[] = {
      {nullptr, TDocumentFormat::PalmDoc},
      {"DocumentFormat=Plucker", TDocumentFormat::Plucker},
      {"documentformat = pLUCKER ", TDocumentFormat::Plucker},
      {"DocumentFormat=\"PLUCKER\"", TDocumentFormat::Plucker},
      {"DocumentFormat=PalmDOC", TDocumentFormat::PalmDoc},
      {"DocumentFormat=", TDocumentFormat::PalmDoc},
      {"DocumentFormat=Plucker2", TDocumentFormat::PalmDoc},
      {"DocumentFormat=Pluck", TDocumentFormat::PalmDoc},
      {"DocumentFormat=RTF", TDocumentFormat::PalmDoc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no key");
    WriteIni("[Options]\r\nISiloPath=C:\\i\\ISiloX.exe\r\n" + std::string(c.line ? c.line : "") +
             "\r\n");
    // The opposite of what is expected, so that a field left alone shows.
    Options.DocumentFormat =
        c.read == TDocumentFormat::Plucker ? TDocumentFormat::PalmDoc : TDocumentFormat::Plucker;
    LoadOptions();
    EXPECT_EQ(Options.DocumentFormat, c.read);
  }
}

TEST_F(OptionsWorld, DocumentFormatIsSavedByTheNamesMorvaneDocReads) {
  for (const auto& [format, line] :
       {std::pair{TDocumentFormat::Plucker, "DocumentFormat=Plucker"},
        std::pair{TDocumentFormat::PalmDoc, "DocumentFormat=PalmDOC"}}) {
    SCOPED_TRACE(line);
    WriteIni("[Options]\r\nDocumentFormat=other\r\n");
    Options.DocumentFormat = format;
    ASSERT_TRUE(SaveOptions());
    const std::string saved = world().FileContent("C:\\Apps\\Morvane.ini");
    EXPECT_NE(saved.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("other"), std::string::npos) << saved;
  }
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
  Options.DocumentFormat = TDocumentFormat::Plucker;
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
  EXPECT_EQ(Options.DocumentFormat, saved.DocumentFormat);
}

}  // namespace
