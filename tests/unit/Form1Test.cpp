/*
 * Drives the setup window through scripted user actions in a fake world, then checks what it
 * shows, what Morvane.ini holds, which message boxes appear and what the registry and log record.
 * Form1World gives each test a C:\Apps folder and file-type registry entries. WriteIni seeds the
 * settings file from an IniSettings value, and Run queues actions on the fake forms before
 * RunSetupWindow. Each expected file content comes from IniSettings::Ini on an edited copy of the
 * written settings, so a test spells out only the fields it changes.
 */
#include "setup/Form1.h"
#include "tests/IniSettings.h"

#include <algorithm>

#include "os/MessageBox.h"
#include "tests/unit/fake/FakeForm.h"
#include "tests/unit/fake/Fixture.h"

namespace {

constexpr const char* kIni = "C:\\Apps\\Morvane.ini";
constexpr const char* kConverter = "D:\\Tools\\ISiloX.exe";
constexpr const char* kQuestion =
    "Path to ISiloX application not specified. Program will not work. Are you sure to exit ?";

using Settings = IniSettings;

// Every setting differs from its default, and the two stored-only flags are off.
const Settings kWritten{kConverter, false, false, true, true, false, false, false, "Plucker"};

constexpr int kTextDocuments = 0;  // the items of the choice of what MorvaneDoc.exe writes
constexpr int kPluckerDocuments = 1;

class Form1World : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    fake::ResetForms();
    world().AddDir("C:\\Apps");
    // Maps each extension to a class named after it without the dot: ".doc" gets "docfile", the
    // class whose Morvane verb VerbsRegistered checks.
    for (const char* type : {".htm", ".html", ".txt", ".doc", ".rtf"}) {
      world().SetReg(std::string("HKCR\\") + type, "", std::string(type + 1) + "file");
    }
  }
  void WriteIni(const Settings& settings) { world().AddFile(kIni, settings.Ini()); }
  // The actions are set before RunSetupWindow runs so the fake forms can replay them. With none,
  // the window is shown and stays open, which the first test relies on.
  void Run(std::vector<fake::UserAction> actions) {
    fake::Forms().userActions = std::move(actions);
    RunSetupWindow();
  }
  const fake::FakeControl& Control(int id) { return fake::Forms().controls.at(id); }
  // Gives the position of the first log line that starts with prefix (rfind at 0 is a prefix
  // test). With no such line the result is log.size(), after every real line.
  std::ptrdiff_t LogIndex(const std::string& prefix) {
    const auto& log = world().log;
    return std::find_if(log.begin(), log.end(),
                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
           log.begin();
  }
  bool VerbsRegistered() {
    return world().Reg("HKCR\\docfile\\shell\\Morvane\\command", "") ==
           "\"C:\\Apps\\Morvane.exe\" \"%1\"";
  }
};

TEST_F(Form1World, ControlsShowTheSettingsWhenTheWindowOpens) {
  // Each field is flipped from kWritten, with PalmDOC in place of Plucker, so every control is
  // seen in both states.
  const Settings inverse{
      "C:\\Other\\conv.exe", true, true, false, false, true, true, true, "PalmDOC"};
  for (const Settings& settings : {kWritten, inverse}) {
    fake::ResetForms();
    WriteIni(settings);
    Run({});
    EXPECT_TRUE(fake::Forms().shown);
    EXPECT_EQ(Control(kEdit1).text, settings.converter);
    EXPECT_EQ(Control(kRadioGroup1).itemIndex, settings.html ? 1 : 0);
    EXPECT_EQ(Control(kCheckBox2).checked, settings.justCopy);
    EXPECT_EQ(Control(kCheckBox3).checked, settings.fileName);
    EXPECT_EQ(Control(kCheckBox5).checked, settings.pressButtons);
    EXPECT_EQ(Control(kCheckBox1).checked, settings.english);
    EXPECT_EQ(Control(kRadioGroup2).itemIndex, settings.documentFormat == std::string("Plucker")
                                                   ? kPluckerDocuments
                                                   : kTextDocuments);
    EXPECT_EQ(world().FileContent(kIni), settings.Ini());  // nothing saved while it stays open
  }
  EXPECT_TRUE(world().messages.empty());
}

TEST_F(Form1World, OkWithAnExistingConverterSavesTheControlsWithoutAQuestion) {
  world().AddFile(kConverter);
  WriteIni(kWritten);
  // Selecting item 1 of kRadioGroup1 sets html. The other three actions flip justCopy,
  // pressButtons and english before Ok.
  Run({fake::SelectItemOf(kRadioGroup1, 1), fake::UncheckOn(kCheckBox2), fake::CheckOn(kCheckBox5),
       fake::CheckOn(kCheckBox1), fake::ClickOn(kBitBtn3)});
  EXPECT_TRUE(world().messages.empty());
  EXPECT_TRUE(fake::Forms().closed);
  Settings saved = kWritten;
  saved.html = true;
  saved.justCopy = false;
  saved.pressButtons = true;
  saved.english = true;
  EXPECT_EQ(world().FileContent(kIni), saved.Ini());  // stored-only flags kept as loaded
}

// The choice of what MorvaneDoc.exe writes: shown as Morvane.ini holds it
// (an absent or unknown value as text), saved by "Ok" under the names
// MorvaneDoc.exe reads, left as it was by the close box.
TEST_F(Form1World, DocumentFormatIsShownAsLoadedAndSavedByOkOnly) {
  struct Case {
    const char* loaded;  // the value in Morvane.ini; nullptr: no such key
    int shown;
    int chosen;
    bool ok;            // else the close box
    const char* saved;  // nullptr: the file as loaded
  };
  // For "pLUCKER" the Plucker item is shown, so case is ignored, and choosing text then saves
  // "PalmDOC". The unknown "RTF" shows as text. Close-box rows expect the file unchanged even
  // after a new choice.
  const Case cases[] = {
      {nullptr, kTextDocuments, kPluckerDocuments, true, "Plucker"},
      {"pLUCKER", kPluckerDocuments, kTextDocuments, true, "PalmDOC"},
      {"RTF", kTextDocuments, kTextDocuments, true, "PalmDOC"},
      {"Plucker", kPluckerDocuments, kTextDocuments, false, nullptr},
      {nullptr, kTextDocuments, kPluckerDocuments, false, nullptr},
  };
  world().AddFile(kConverter);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loaded ? c.loaded : "no key") + (c.ok ? ", Ok" : ", close box"));
    Settings loaded = kWritten;
    loaded.documentFormat = c.loaded;
    WriteIni(loaded);
    fake::ResetForms();
    // A first run without actions only reads the shown item; the second run makes the choice and
    // closes the window.
    Run({});
    EXPECT_EQ(Control(kRadioGroup2).itemIndex, c.shown);

    fake::ResetForms();
    Run({fake::SelectItemOf(kRadioGroup2, c.chosen),
         c.ok ? fake::ClickOn(kBitBtn3) : fake::PressCloseBox()});
    EXPECT_TRUE(fake::Forms().closed);
    Settings expected = loaded;
    if (c.saved) expected.documentFormat = c.saved;
    EXPECT_EQ(world().FileContent(kIni), expected.Ini());
  }
  EXPECT_TRUE(world().messages.empty());
}

TEST_F(Form1World, OkWithAMissingConverterAsksAndOnlyYesSaves) {
  struct Case {
    int answer;
    bool saved;
  };
  for (const Case& c : {Case{os::kIdNo, false}, Case{os::kIdYes, true}}) {
    fake::ResetForms();
    world().messages.clear();
    // Rewritten on each pass, so each answer starts from the same file.
    WriteIni(kWritten);  // the converter file does not exist
    world().answers = {c.answer};
    Run({fake::CheckOn(kCheckBox3), fake::ClickOn(kBitBtn3)});
    ASSERT_EQ(world().messages.size(), 1u) << c.answer;
    EXPECT_EQ(world().messages[0].text, kQuestion);
    EXPECT_EQ(world().messages[0].caption, "Warning");
    EXPECT_EQ(world().messages[0].flags, os::kMbYesNo);
    // No keeps the window open and the file unchanged. Yes closes it and saves the checked
    // kCheckBox3 as fileName.
    EXPECT_EQ(fake::Forms().closed, c.saved);
    Settings expected = kWritten;
    expected.fileName = c.saved ? true : kWritten.fileName;
    EXPECT_EQ(world().FileContent(kIni), expected.Ini()) << c.answer;
  }
}

TEST_F(Form1World, OkReportsSettingsThatCannotBeSavedAndStaysOpen) {
  world().AddFile(kConverter);
  WriteIni(kWritten);
  world().unwritable.insert(world().Resolve(kIni));  // a read-only Morvane.ini
  Run({fake::CheckOn(kCheckBox3), fake::ClickOn(kBitBtn3)});
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "Unable to save settings to \"C:\\Apps\\Morvane.ini\".");
  EXPECT_EQ(world().messages[0].caption, "Error");
  EXPECT_EQ(world().messages[0].flags, os::kMbIconError);
  EXPECT_FALSE(fake::Forms().closed);
  EXPECT_EQ(world().FileContent(kIni), kWritten.Ini());
}

TEST_F(Form1World, CloseBoxSavesNothingButTheExplorerEntriesStay) {
  // Browse gets a new path, but neither it nor the checked box is saved: with no Morvane.ini at
  // the start, none exists after the close box.
  fake::Forms().fileChoices = {std::string("E:\\New\\ISiloX.exe")};
  Run({fake::CheckOn(kCheckBox2), fake::ClickOn(kBitBtn1), fake::PressCloseBox()});
  EXPECT_TRUE(fake::Forms().closed);
  EXPECT_FALSE(world().HasFile(kIni));
  // The verbs are written when the window opens, so closing without saving keeps them.
  EXPECT_TRUE(VerbsRegistered());
}

TEST_F(Form1World, BrowseTakesTheChosenPathAndCancelKeepsTheOldOne) {
  struct Case {
    std::optional<std::string> choice;
    std::string savedPath;
  };
  world().AddFile(kConverter);
  world().AddFile("E:\\New\\ISiloX.exe");
  for (const Case& c :
       {Case{std::nullopt, kConverter}, Case{"E:\\New\\ISiloX.exe", "E:\\New\\ISiloX.exe"}}) {
    fake::ResetForms();
    WriteIni(kWritten);
    fake::Forms().fileChoices = {c.choice};
    Run({fake::ClickOn(kBitBtn1), fake::ClickOn(kBitBtn3)});
    ASSERT_EQ(fake::Forms().fileDialogs.size(), 1u);
    EXPECT_EQ(fake::Forms().fileDialogs[0].filter, "ISiloX.exe application|ISiloX.exe");
    EXPECT_EQ(fake::Forms().fileDialogs[0].fileName, "ISiloX.exe");
    Settings expected = kWritten;
    expected.converter = c.savedPath;
    EXPECT_EQ(world().FileContent(kIni), expected.Ini());
  }
  EXPECT_TRUE(world().messages.empty());
}

TEST_F(Form1World, RegistrationFailureIsReportedBeforeTheWindowIsShown) {
  // Removing the .RTF entry makes registration fail. The error box must be logged before the
  // window's show line.
  world().registry.erase("HKCR\\.RTF");
  Run({fake::PressCloseBox()});
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].caption, "Error");
  ASSERT_TRUE(fake::Forms().shown);
  // A missing error line would index past every line, so it fails this comparison too.
  EXPECT_LT(LogIndex("msg Error"), LogIndex("show Morvane v1.3"));
}

}  // namespace
