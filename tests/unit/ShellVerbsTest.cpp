#include "setup/ShellVerbs.h"

#include "tests/unit/fake/Fixture.h"

namespace {

constexpr const char* kCommand = "\"C:\\Program Files\\Morvane\\Morvane.exe\" \"%1\"";

class VerbWorld : public WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    world().modulePath = "C:\\Program Files\\Morvane\\renamed.exe";
    world().SetReg("HKCR\\.htm", "", "htmlfile");
    world().SetReg("HKCR\\.html", "", "htmlfile");
    world().SetReg("HKCR\\.txt", "", "txtfile");
    world().SetReg("HKCR\\.doc", "", "Word.Document.8");
    world().SetReg("HKCR\\.rtf", "", "rtffile");
  }
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string& line : world().log)
      if (line.rfind("regwrite", 0) == 0) writes.push_back(line);
    return writes;
  }
};

TEST_F(VerbWorld, RegistersAQuotedCommandForEveryTypeInOrder) {
  RegisterShellVerbs();
  EXPECT_TRUE(world().messages.empty());
  EXPECT_EQ(Writes(),
            (std::vector<std::string>{
                "regwrite HKCR\\HTMLFILE\\SHELL\\MORVANE\\COMMAND",  // shared class: once
                "regwrite HKCR\\TXTFILE\\SHELL\\MORVANE\\COMMAND",
                "regwrite HKCR\\WORD.DOCUMENT.8\\SHELL\\MORVANE\\COMMAND",
                "regwrite HKCR\\RTFFILE\\SHELL\\MORVANE\\COMMAND",
                "regwrite HKCR\\SYSTEMFILEASSOCIATIONS\\.EPUB\\SHELL\\MORVANE\\COMMAND",
                "regwrite HKCR\\SYSTEMFILEASSOCIATIONS\\.DOCX\\SHELL\\MORVANE\\COMMAND"}));
  for (const char* cls : {"htmlfile", "txtfile", "Word.Document.8", "rtffile",
                          "SystemFileAssociations\\.epub", "SystemFileAssociations\\.docx"}) {
    EXPECT_EQ(world().Reg(std::string("HKCR\\") + cls + "\\shell\\Morvane\\command", ""), kCommand)
        << cls;
  }
  EXPECT_FALSE(world().HasKey("HKCR\\.epub"));  // these types need no class of their own
  EXPECT_FALSE(world().HasKey("HKCR\\.docx"));
}

TEST_F(VerbWorld, AFileTypeEntryThatCannotBeWrittenIsReported) {
  world().readOnlyKeys.insert("HKCR\\SYSTEMFILEASSOCIATIONS");
  RegisterShellVerbs();
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "Unable to register Explorer right-click menu item.");
  EXPECT_EQ(Writes().size(), 6u);  // the four classes, then the .epub and .docx entries tried
}

TEST_F(VerbWorld, StopsAtTheFirstTypeWithoutAClass) {
  world().SetReg("HKCR\\.doc", "", "");
  RegisterShellVerbs();
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "Unable to register Explorer right-click menu item.");
  EXPECT_EQ(world().messages[0].caption, "Error");
  EXPECT_EQ(world().messages[0].flags, 0x10u);
  EXPECT_EQ(Writes().size(), 4u);  // htmlfile (shared by .htm and .html), txtfile, .epub, .docx
  EXPECT_TRUE(world().HasKey("HKCR\\txtfile\\shell\\Morvane\\command"));
  EXPECT_FALSE(world().HasKey("HKCR\\rtffile\\shell\\Morvane\\command"));
  EXPECT_TRUE(world().HasKey("HKCR\\SystemFileAssociations\\.epub\\shell\\Morvane\\command"));
  EXPECT_TRUE(world().HasKey("HKCR\\SystemFileAssociations\\.docx\\shell\\Morvane\\command"));
}

TEST_F(VerbWorld, StopsWhenAKeyCannotBeWrittenAndNeverCreatesExtensionKeys) {
  world().registry.erase("HKCR\\.TXT");
  world().readOnlyKeys.insert("HKCR\\HTMLFILE");
  RegisterShellVerbs();
  EXPECT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(Writes().size(), 3u);  // htmlfile, which fails, then the .epub and .docx entries
  EXPECT_FALSE(world().HasKey("HKCR\\.txt"));
}

// As a standard user after an install by an administrator: the keys are
// read-only, and only a command that differs needs (and fails) a write.
TEST_F(VerbWorld, CommandsAlreadyInPlaceAreNotWrittenAgain) {
  struct Case {
    const char* rtfCommand;  // what the .rtf verb holds before
    std::size_t messages;
  };
  for (const char* cls : {"HKCR\\HTMLFILE", "HKCR\\TXTFILE", "HKCR\\WORD.DOCUMENT.8",
                          "HKCR\\RTFFILE", "HKCR\\SYSTEMFILEASSOCIATIONS"}) {
    world().readOnlyKeys.insert(cls);
  }
  for (const Case& c : {Case{kCommand, 0}, Case{"\"C:\\Old\\Morvane.exe\" \"%1\"", 1},
                        Case{"\"C:\\Program Files\\Morvane\\Morvane.exe\" %1", 1}}) {
    world().log.clear();
    world().messages.clear();
    for (const char* cls : {"htmlfile", "txtfile", "Word.Document.8",
                            "SystemFileAssociations\\.epub", "SystemFileAssociations\\.docx"}) {
      world().SetReg(std::string("HKCR\\") + cls + "\\shell\\Morvane\\command", "", kCommand);
    }
    world().SetReg("HKCR\\rtffile\\shell\\Morvane\\command", "", c.rtfCommand);
    RegisterShellVerbs();
    EXPECT_EQ(world().messages.size(), c.messages) << c.rtfCommand;
    EXPECT_EQ(Writes().size(), c.messages) << c.rtfCommand;  // only the differing one is tried
  }
}

TEST_F(VerbWorld, UninstallDeletesEachVerbWithItsSubkeysSilently) {
  RegisterShellVerbs();
  world().SetReg("HKCR\\htmlfile\\shell\\Morvane\\extra\\deeper", "x", "y");
  world().SetReg("HKCR\\htmlfile\\shell\\open\\command", "", "browser");
  UnregisterShellVerbs();
  EXPECT_TRUE(world().messages.empty());
  for (const char* cls : {"htmlfile", "txtfile", "Word.Document.8", "rtffile",
                          "SystemFileAssociations\\.epub", "SystemFileAssociations\\.docx"}) {
    EXPECT_FALSE(world().HasKey(std::string("HKCR\\") + cls + "\\shell\\Morvane")) << cls;
  }
  EXPECT_TRUE(world().HasKey("HKCR\\htmlfile\\shell\\open\\command"));
}

TEST_F(VerbWorld, UninstallSkipsTypesWithoutAClassAndGoesOn) {
  RegisterShellVerbs();
  world().SetReg("HKCR\\.txt", "", "");  // no class
  world().registry.erase("HKCR\\.DOC");  // no key at all
  UnregisterShellVerbs();
  EXPECT_TRUE(world().messages.empty());
  EXPECT_FALSE(world().HasKey("HKCR\\htmlfile\\shell\\Morvane"));
  EXPECT_TRUE(world().HasKey("HKCR\\txtfile\\shell\\Morvane\\command"));
  EXPECT_TRUE(world().HasKey("HKCR\\Word.Document.8\\shell\\Morvane\\command"));
  EXPECT_FALSE(world().HasKey("HKCR\\rtffile\\shell\\Morvane"));  // after the gaps
  EXPECT_FALSE(world().HasKey("HKCR\\SystemFileAssociations\\.epub\\shell\\Morvane"));
  EXPECT_FALSE(world().HasKey("HKCR\\SystemFileAssociations\\.docx\\shell\\Morvane"));
}

}  // namespace
