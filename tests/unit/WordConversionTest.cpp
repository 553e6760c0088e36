#include "convert/WordConversion.h"

#include "os/MessageBox.h"
#include "tests/unit/fake/Fixture.h"

namespace {

constexpr const char* kTemplate =
    "<Source>\n<Sources>\n<Path>\n<Destination>\n<Title>\n<Files>\n<Path>\n";
constexpr const char* kScratch = "C:\\Temp\\MORVANEHTMLTEMP";
constexpr const char* kRetryTail =
    "\rCurrent selected option is to use \"HTML\" as temporary format."
    "\rConverting document using \"TXT\" temporary format can be successive."
    "\rWould you like to try to convert document using \"TXT\" as temporary format ?";

class WordWorld : public WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    LayOutSendWorld(kTemplate);
    world().cwd = "C:\\Apps";
    world().AddFile("C:\\Docs\\report.v2.doc", "{\\rtf1 hi}");
    Options.JustCopy = true;
    world().automation["Word.Basic"] = [this](const fake::AutomationCall& call) {
      return Word(call);
    };
    // The converter records what it was asked to convert and writes the database.
    world().programs = [this](const std::string&) {
      fake::ProgramScript script;
      script.onStart = [this] { converted.push_back(WriteDatabaseNamedInControlFile()); };
      return std::optional<fake::ProgramScript>(script);
    };
  }

  // The word processor: writes what it is asked for, fails what it is told to.
  bool Word(const fake::AutomationCall& call) {
    if (call.method == failing && failuresLeft-- > 0) return false;
    if (call.method == "FileSaveHtml") {
      const std::string out = std::get<std::string>(call.named.at(0).value);
      world().AddFile(out, "<title>Report</title>");
      world().AddFile(std::string(kScratch) + "\\image001.gif", "gif");
      world().AddFile(std::string(kScratch) + "\\image002.JPEG", "jpg");
    }
    if (call.method == "FileSaveAs" && writesText) {
      world().AddFile(std::get<std::string>(call.named.at(0).value), "text");
    }
    return true;
  }

  std::vector<std::string> Methods() {
    std::vector<std::string> methods;
    for (const auto& call : world().automationCalls) methods.push_back(call.method);
    return methods;
  }

  std::string failing;
  int failuresLeft = 1;
  bool writesText = true;
  std::vector<std::string> converted;
};

TEST_F(WordWorld, TextFormatSavesAsFormatFourAndDeletesTheTextFile) {
  Options.UseHtml = false;
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  EXPECT_EQ(Methods(),
            (std::vector<std::string>{"FileOpen", "FileSaveAs", "FileClose", "AppClose"}));
  const fake::AutomationCall& open = world().automationCalls[0];
  EXPECT_EQ(std::get<std::string>(open.positional.at(0)), "C:\\Docs\\report.v2.doc");
  EXPECT_TRUE(open.named.empty());
  const fake::AutomationCall& save = world().automationCalls[1];
  ASSERT_EQ(save.named.size(), 2u);
  EXPECT_EQ(save.named[0].name, "Name");
  EXPECT_EQ(std::get<std::string>(save.named[0].value), "C:\\Temp\\report.v2.txt");
  EXPECT_EQ(save.named[1].name, "Format");
  EXPECT_EQ(std::get<int>(save.named[1].value), 4);
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_NE(converted[0].find("<Path>C:\\Temp\\report.v2.txt</Path>"), std::string::npos);
  EXPECT_FALSE(world().HasFile("C:\\Temp\\report.v2.txt"));
  EXPECT_EQ(world().FilesIn("C:\\Palm\\Anna\\install").size(), 1u);
  EXPECT_TRUE(world().messages.empty());
  EXPECT_EQ(world().automationObjectsAlive, 0);
}

TEST_F(WordWorld, HtmlFormatExportsIntoTheScratchFolderAndRemovesIt) {
  Options.UseHtml = true;
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  EXPECT_EQ(Methods(),
            (std::vector<std::string>{"FileOpen", "FileSaveHtml", "FileClose", "AppClose"}));
  const fake::AutomationCall& save = world().automationCalls[1];
  ASSERT_EQ(save.named.size(), 1u);
  EXPECT_EQ(save.named[0].name, "Name");
  EXPECT_EQ(std::get<std::string>(save.named[0].value),
            "C:\\Temp\\MORVANEHTMLTEMP\\report.v2.html");
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_NE(converted[0].find("<Title>Report"), std::string::npos);  // the HTML title
  EXPECT_FALSE(world().HasDir(kScratch));
  EXPECT_EQ(world().cwd, "C:\\Temp");
}

TEST_F(WordWorld, ScratchFolderStaysWhenItHoldsOtherFiles) {
  Options.UseHtml = true;
  world().AddFile(std::string(kScratch) + "\\notes.css", "x");
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  EXPECT_EQ(world().FilesIn(kScratch), std::vector<std::string>{"notes.css"});
}

TEST_F(WordWorld, FailedHtmlExportAnsweredYesIsRetriedInTextFormat) {
  Options.UseHtml = true;
  failing = "FileSaveHtml";
  world().answers = {os::kIdYes};
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text,
            std::string("Unable to convert document with Microsoft Word.") + kRetryTail);
  EXPECT_EQ(world().messages[0].caption, "Error");
  EXPECT_EQ(world().messages[0].flags, 0x14u);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"FileOpen", "FileSaveHtml", "FileOpen",
                                                 "FileSaveAs", "FileClose", "AppClose"}));
  EXPECT_EQ(world().automationObjectsCreated, 2);
  EXPECT_FALSE(Options.UseHtml);
  EXPECT_EQ(converted.size(), 1u);
  EXPECT_FALSE(world().HasFile("C:\\Temp\\report.v2.txt"));
  EXPECT_FALSE(world().HasDir(kScratch));
  EXPECT_FALSE(world().HasFile("C:\\Apps\\Morvane.ini"));  // nothing saved
}

TEST_F(WordWorld, FailedHtmlExportAnsweredNoEndsTheSendAndCleansUp) {
  Options.UseHtml = true;
  failing = "FileClose";
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  EXPECT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().automationObjectsCreated, 1);
  EXPECT_TRUE(converted.empty());
  EXPECT_FALSE(world().HasDir(kScratch));
}

TEST_F(WordWorld, UnusableTemporaryFolderOffersTheRetry) {
  Options.UseHtml = true;
  world().unusableDirs.insert(world().Resolve("C:\\Temp"));
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text,
            std::string("Unable to create temporary directory.") + kRetryTail);
  EXPECT_TRUE(world().automationCalls.empty());
}

TEST_F(WordWorld, TextFormatFailuresAreShownToTheUser) {
  Options.UseHtml = false;
  struct Case {
    const char* failing;
    bool writesText;
  };
  for (const Case c : {Case{"FileOpen", true}, Case{"FileSaveAs", true}, Case{"", false}}) {
    world().messages.clear();
    failing = c.failing;
    failuresLeft = 1;
    writesText = c.writesText;
    ConvertWithWord("C:\\Docs\\report.v2.doc");
    ASSERT_EQ(world().messages.size(), 1u) << c.failing;
    EXPECT_EQ(world().messages[0].text, "Unable to convert document with Microsoft Word.");
    EXPECT_EQ(world().messages[0].caption, "Morvane");
    EXPECT_EQ(world().messages[0].flags, 0x10u);
  }
  EXPECT_TRUE(converted.empty());
}

TEST_F(WordWorld, MissingWordProcessorIsReportedAtOnce) {
  world().automation.clear();
  Options.UseHtml = true;
  ConvertWithWord("C:\\Docs\\report.v2.doc");
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "Unable to start Microsoft Word. Conversion impossible.");
  EXPECT_EQ(world().messages[0].caption, "Morvane");
  EXPECT_EQ(world().messages[0].flags, 0x10u);
  EXPECT_FALSE(world().HasDir(kScratch));
}

}  // namespace
