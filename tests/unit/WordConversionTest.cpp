#include "convert/WordConversion.h"

#include "os/MessageBox.h"
#include "tests/unit/fake/Fixture.h"

namespace {

constexpr const char* kTemplate =
    "<Source>\n<Sources>\n<Path>\n<Destination>\n<Title>\n<Files>\n<Path>\n";
constexpr const char* kScratch = "C:\\Temp\\MORVANEHTMLTEMP";
constexpr const char* kCannotStartWord = "Unable to start Microsoft Word. Conversion impossible.";
constexpr const char* kWordFailed = "Unable to convert document with Microsoft Word.";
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
  EXPECT_TRUE(Options.UseHtml);  // text for this send only: the settings stay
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

// Without the word processor, MorvaneDoc.exe beside the program reads rich
// text and Word XML documents itself, whatever converter is configured;
// binary Word documents, and any document without MorvaneDoc.exe, keep the
// message. A word processor that is there but fails is no reason to go
// without it.
TEST_F(WordWorld, WithoutWordMorvaneDocReadsRtfAndDocx) {
  enum class Outcome { kMorvaneDoc, kWord, kMessage };
  const struct {
    const char* document;
    const char* word;  // "" not installed, else the call that fails ("-" none)
    bool ownConverterInstalled;
    Outcome outcome;
    const char* message;
  } cases[] = {
      {"C:\\Docs\\letter.rtf", "", true, Outcome::kMorvaneDoc, ""},
      {"C:\\Docs\\Paper.DOCX", "", true, Outcome::kMorvaneDoc, ""},
      {"C:\\Docs\\report.v2.doc", "", true, Outcome::kMessage, kCannotStartWord},
      {"C:\\Docs.rtf\\notes.txt", "", true, Outcome::kMessage, kCannotStartWord},
      {"C:\\Docs\\letter.rtf", "", false, Outcome::kMessage, kCannotStartWord},
      {"C:\\Docs\\letter.rtf", "-", true, Outcome::kWord, ""},
      {"C:\\Docs\\letter.rtf", "FileOpen", true, Outcome::kMessage, kWordFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.document) + ", word processor '" + c.word + "'" +
                 (c.ownConverterInstalled ? ", MorvaneDoc" : ""));
    SetUp();
    converted.clear();
    Options.UseHtml = false;
    Options.ISiloPath = "C:\\iSilo\\iSiloX.exe";
    world().AddFile(c.document, "{\\rtf1 hi}");
    if (std::string(c.word).empty()) world().automation.clear();
    failing = c.word;
    failuresLeft = 1;
    if (c.ownConverterInstalled) world().AddFile("C:\\Apps\\MorvaneDoc.exe", "exe");

    ConvertWithWord(c.document);

    switch (c.outcome) {
      case Outcome::kMorvaneDoc:
        EXPECT_TRUE(world().messages.empty());
        ASSERT_EQ(world().commandLines.size(), 1u);
        EXPECT_EQ(world().commandLines[0].rfind("\"C:\\Apps\\MorvaneDoc.exe\" ", 0), 0u)
            << world().commandLines[0];
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_NE(converted[0].find(std::string("<Path>") + c.document + "</Path>"),
                  std::string::npos)
            << converted[0];
        EXPECT_EQ(world().FilesIn("C:\\Palm\\Anna\\install").size(), 1u);
        // MorvaneDoc.exe titles the document from its own title.
        EXPECT_NE(converted[0].find("<Title></Title>"), std::string::npos) << converted[0];
        break;
      case Outcome::kWord:
        EXPECT_TRUE(world().messages.empty());
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_NE(converted[0].find("<Path>C:\\Temp\\letter.txt</Path>"), std::string::npos);
        EXPECT_EQ(world().commandLines[0].rfind("\"C:\\iSilo\\iSiloX.exe\" ", 0), 0u);
        break;
      case Outcome::kMessage:
        ASSERT_EQ(world().messages.size(), 1u);
        EXPECT_EQ(world().messages[0].text, c.message);
        EXPECT_TRUE(world().commandLines.empty());
        break;
    }
  }
}

}  // namespace
