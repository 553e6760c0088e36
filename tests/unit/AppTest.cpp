#include "app/Morvane.h"

#include <algorithm>

#include "tests/unit/fake/FakeForm.h"
#include "tests/unit/fake/Fixture.h"

namespace {

class AppWorld : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().AddDir("C:\\Apps");
    world().AddFile("C:\\Apps\\template.ixl", "");  // empty: a conversion stops at once
    world().env["TEMP"] = "C:\\Temp";
    world().AddDir("C:\\Temp");
  }
  std::vector<std::string> LogWith(const std::string& prefix) {
    std::vector<std::string> hits;
    for (const std::string& line : world().log)
      if (line.rfind(prefix, 0) == 0) hits.push_back(line);
    return hits;
  }
  // Which route the document took: "word", "direct" or "none".
  std::string Route() {
    if (!LogWith("create Word.Basic").empty()) return "word";
    for (const fake::ShownMessage& m : world().messages) {
      if (m.text == "Unable to load template file \"template.ixl\"") return "direct";
    }
    return "none";
  }
};

TEST_F(AppWorld, MissingDocumentIsReportedWithTheExpandedPath) {
  for (const char* argument : {"C:\\Docs\\missing.html", "-UNINSTALL", "C:\\Apps"}) {
    fake::Current().messages.clear();
    RunMorvane({argument});
    ASSERT_EQ(world().messages.size(), 1u) << argument;
    EXPECT_EQ(world().messages[0].text, std::string("File not found: \"") + argument + "\"");
    EXPECT_EQ(world().messages[0].caption, "Morvane");
    EXPECT_EQ(world().messages[0].flags, 0x10u);
  }
}

TEST_F(AppWorld, UninstallSwitchIsExactAndCaseSensitive) {
  world().SetReg("HKCR\\.htm", "", "htmlfile");
  world().SetReg("HKCR\\htmlfile\\shell\\Morvane\\command", "", "x");
  EXPECT_EQ(RunMorvane({"-uninstall", "ignored"}), 0);
  EXPECT_FALSE(world().HasKey("HKCR\\htmlfile\\shell\\Morvane\\command"));
  EXPECT_TRUE(world().messages.empty());
  EXPECT_TRUE(LogWith("delete").empty());  // no settings, no files touched
}

// The installer's switches: each compared exactly, neither opens a window
// nor reads the settings.
TEST_F(AppWorld, RegisterAndUninstallSwitchesWorkOnTheExplorerEntriesOnly) {
  fake::ResetForms();
  const std::string verb = "HKCR\\htmlfile\\shell\\Morvane\\command";
  for (const char* type : {".htm", ".html", ".txt", ".doc", ".rtf"}) {
    world().SetReg(std::string("HKCR\\") + type, "", "htmlfile");
  }
  world().AddFile("C:\\Apps\\Morvane.ini", "[Options]\r\nISiloPath=D:\\conv.exe\r\n");
  EXPECT_EQ(RunMorvane({"-register", "ignored"}), 0);
  EXPECT_EQ(world().Reg(verb, ""), "\"C:\\Apps\\Morvane.exe\" \"%1\"");
  EXPECT_TRUE(world().messages.empty());
  EXPECT_FALSE(fake::Forms().built);
  EXPECT_TRUE(Options.ISiloPath.empty());  // settings not loaded

  RunMorvane({"-uninstall"});
  EXPECT_FALSE(world().HasKey(verb));

  RunMorvane({"-Register"});  // another case: a document path
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "File not found: \"-Register\"");
  EXPECT_FALSE(world().HasKey(verb));
}

TEST_F(AppWorld, RegisterReportsAFailureWithoutAWindow) {
  fake::ResetForms();
  RunMorvane({"-register"});  // no document type has a class
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, "Unable to register Explorer right-click menu item.");
  EXPECT_EQ(world().messages[0].caption, "Error");
  EXPECT_EQ(world().messages[0].flags, 0x10u);
  EXPECT_FALSE(fake::Forms().built);
}

TEST_F(AppWorld, WorkHappensInsideTheRunLockAndComApartment) {
  world().AddFile("C:\\Docs\\a.txt", "text");
  RunMorvane({"C:\\Docs\\a.txt"});
  const std::vector<std::string>& log = world().log;
  auto at = [&](const std::string& entry) {
    return std::find_if(log.begin(), log.end(),
                        [&](const std::string& l) { return l.rfind(entry, 0) == 0; }) -
           log.begin();
  };
  EXPECT_EQ(log.front(), "com init");
  EXPECT_LT(at("seed"), at("lock MORVANE"));
  EXPECT_LT(at("lock MORVANE"), at("msg Error"));
  EXPECT_LT(at("msg Error"), at("unlock"));
  EXPECT_EQ(log.back(), "com uninit");
}

TEST_F(AppWorld, SendModeLoadsTheSettingsFirst) {
  world().AddFile("C:\\Apps\\Morvane.ini", "[Options]\r\nISiloPath=D:\\conv.exe\r\n");
  world().AddFile("C:\\Docs\\a.txt", "text");
  RunMorvane({"C:\\Docs\\a.txt"});
  EXPECT_EQ(Options.ISiloPath, "D:\\conv.exe");
}

struct RouteCase {
  const char* path;
  const char* route;
};

class Routing : public AppWorld, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, ContainmentOfDocOrRtfAnywhereInThePath) {
  world().AddFile("C:\\Apps\\MorvaneDoc.exe", "");  // which books need
  world().AddFile(GetParam().path, "x");
  SendDocument(GetParam().path);
  EXPECT_EQ(Route(), GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(Table, Routing,
                         ::testing::Values(RouteCase{"C:\\x\\page.html", "direct"},
                                           RouteCase{"C:\\x\\report.doc", "word"},
                                           RouteCase{"C:\\x\\Report.Rtf", "word"},
                                           RouteCase{"C:\\x\\new.docx", "word"},
                                           RouteCase{"C:\\Old.Docs\\readme.txt", "word"},
                                           RouteCase{"C:\\Docs.Old\\readme.txt", "direct"},
                                           RouteCase{"C:\\x.rtfs\\notes.txt", "word"},
                                           RouteCase{"C:\\x\\doc.txt", "direct"},
                                           RouteCase{"C:\\Old.Docs\\book.epub", "direct"},
                                           RouteCase{"C:\\x\\Report.Rtf.EPUB", "direct"},
                                           RouteCase{"C:\\x\\book.epub.doc", "word"}));

TEST_F(AppWorld, ShortPathIsExpandedBeforeTheCheckAndTheRoute) {
  // The short name hides ".DOC" in the folder's long name.
  world().AddFile("C:\\My.Docs\\notes.txt", "x");
  world().shortNames["C:\\MYDOCS~1"] = "C:\\My.Docs";
  world().automation["Word.Basic"] = [](const fake::AutomationCall&) { return false; };
  SendDocument("C:\\MYDOCS~1\\notes.txt");
  ASSERT_FALSE(world().automationCalls.empty());
  EXPECT_EQ(world().automationCalls[0].method, "FileOpen");
  EXPECT_EQ(std::get<std::string>(world().automationCalls[0].positional.at(0)),
            "C:\\My.Docs\\notes.txt");
}

}  // namespace
