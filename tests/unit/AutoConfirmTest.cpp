#include "autoconfirm/MyThread.h"

#include <chrono>
#include <thread>

#include "convert/WordConversion.h"
#include "tests/unit/fake/FakeWorld.h"
#include "tests/unit/fake/Fixture.h"

namespace {

struct TitleCase {
  const char* title;
  bool matches;
};

class ExportTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ExportTitles, NeedBothWordsInAnyCase) {
  EXPECT_EQ(IsExportWindowTitle(GetParam().title), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Table, ExportTitles,
                         ::testing::Values(TitleCase{"Microsoft Word - HTML conversion", true},
                                           TitleCase{"microsoft html help", true},
                                           TitleCase{"HTML export by MICROSOFT", true},
                                           TitleCase{"MicroSoftHtml", true},
                                           TitleCase{"Microsoft Word", false},
                                           TitleCase{"HTML", false},
                                           TitleCase{"Micro soft HTML", false},
                                           TitleCase{"\xEC"
                                                     "icrosoft html",
                                                     false},
                                           TitleCase{"", false}));

class Watcher : public WorldTest {
 public:
  // Waits, with a bound, until the watcher has pressed Enter `count` times.
  bool WaitForEnters(std::size_t count) {
    for (int i = 0; i < 5000; ++i) {
      {
        if (EnterCount() >= count) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Read under the fake's lock: the watcher adds to the list meanwhile.
  std::size_t EnterCount() {
    fake::Guard lock(fake::WorldMutex());
    return world().enterKeys.size();
  }
};

TEST_F(Watcher, ConfirmsEachMatchingWindowExactlyOnce) {
  Options.PressButtons = true;
  world().windows = {
      {1, "Microsoft Word - HTML conversion"}, {2, "Microsoft Word"}, {3, "microsoft html help"}};
  {
    TMyThread watcher;
    ASSERT_TRUE(WaitForEnters(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // many more passes
  }
  std::vector<os::WindowId> enters = world().enterKeys;
  std::sort(enters.begin(), enters.end());
  EXPECT_EQ(enters, (std::vector<os::WindowId>{1, 3}));
  EXPECT_TRUE(PressedWindows.empty());
}

TEST_F(Watcher, TitlesAreReadWithAtMost1022Characters) {
  Options.PressButtons = true;
  world().windows = {{1, "Microsoft " + std::string(1012, ' ') + "HTML"},   // 1026 characters
                     {2, "Microsoft " + std::string(1008, ' ') + "HTML"}};  // 1022 characters
  {
    TMyThread watcher;
    ASSERT_TRUE(WaitForEnters(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(world().enterKeys, std::vector<os::WindowId>{2});
}

TEST_F(Watcher, EndsAtOnceWithoutLookingWhenPressingIsOff) {
  Options.PressButtons = false;
  world().windows = {{1, "Microsoft HTML"}};
  TMyThread watcher;
  watcher.WaitFor();  // returns without a termination request
  EXPECT_TRUE(world().enterKeys.empty());
  EXPECT_EQ(world().sleptMs, 0u);
}

TEST_F(Watcher, RunsOnlyDuringTheHtmlExport) {
  Options.UseHtml = true;
  Options.PressButtons = true;
  world().AddFile("C:\\Apps\\template.ixl", "");
  world().env["TEMP"] = "C:\\Temp";
  world().AddDir("C:\\Temp");
  world().AddFile("C:\\Docs\\a.doc", "x");
  std::size_t entersAtOpen = 99;
  world().automation["Word.Basic"] = [&](const fake::AutomationCall& call) {
    if (call.method == "FileOpen") {
      world().windows = {{9, "Microsoft HTML export"}};
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      entersAtOpen = EnterCount();
    }
    if (call.method == "FileSaveHtml") {
      if (!WaitForEnters(1)) return false;
      world().AddFile(std::get<std::string>(call.named.at(0).value), "<title>x</title>");
    }
    return true;
  };
  ConvertWithWord("C:\\Docs\\a.doc");
  EXPECT_EQ(entersAtOpen, 0u);
  EXPECT_EQ(world().enterKeys, std::vector<os::WindowId>{9});
  EXPECT_EQ(world().messages.size(), 1u);  // the empty template; the export itself worked
}

}  // namespace
