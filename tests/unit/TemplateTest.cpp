#include "convert/Template.h"

#include "tests/unit/fake/Fixture.h"

namespace {

class TemplateWorld : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().AddDir("C:\\Apps");
  }
};

TEST_F(TemplateWorld, LoadsLinesAndRejectsMissingOrEmptyFiles) {
  TemplateLines lines;
  EXPECT_FALSE(LoadTemplate(lines));
  world().AddFile("C:\\Apps\\template.ixl", "");
  EXPECT_FALSE(LoadTemplate(lines));
  world().AddFile("C:\\Apps\\template.ixl", "<a>\r\n  <b>\n");
  EXPECT_TRUE(LoadTemplate(lines));
  EXPECT_EQ(lines, (TemplateLines{"<a>", "  <b>"}));
}

TEST_F(TemplateWorld, FindBranchStartsAtTheCursorLineAndIgnoresCase) {
  const TemplateLines lines{"<x>", "<source><sources>", "<Path>"};
  int cursor = 0;
  EXPECT_EQ(FindBranch(lines, cursor, "Source"), "");
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(FindBranch(lines, cursor, "Sources"), "");
  EXPECT_EQ(cursor, 1);  // same line
  EXPECT_EQ(FindBranch(lines, cursor, "Path"), "");
  EXPECT_EQ(cursor, 2);
  EXPECT_TRUE(world().messages.empty());
}

TEST_F(TemplateWorld, SourcesAloneDoesNotSatisfySource) {
  const TemplateLines lines{"<Sources>", "<Path>"};
  int cursor = 0;
  EXPECT_EQ(FindBranch(lines, cursor, "Source"),
            "Error in template file. Branch \"<SOURCE>\" not found.");
  EXPECT_EQ(cursor, kBranchNotFound);
}

// The lookup shows nothing itself: its caller shows the one miss
// (ConvertAndInstallTest's template failures).
TEST_F(TemplateWorld, MissingBranchIsReturnedOnceForTheWholeChain) {
  TemplateLines lines{"<Destination>", "<Files>", "<Path>x</Path>"};
  int cursor = 0;
  const std::vector<std::string> misses{
      // evaluated in order
      FindBranch(lines, cursor, "Destination"), FindBranch(lines, cursor, "Nowhere"),
      FindBranch(lines, cursor, "Files"), ReplaceBranch(lines, cursor, "Path", "new")};
  EXPECT_EQ(misses, (std::vector<std::string>{
                        "", "Error in template file. Branch \"<NOWHERE>\" not found.", "", ""}));
  EXPECT_EQ(cursor, kBranchNotFound);
  EXPECT_TRUE(world().messages.empty());
  EXPECT_EQ(lines[2], "<Path>x</Path>");
}

TEST_F(TemplateWorld, ReplaceBranchReplacesTheWholeLineAndEscapesTheValue) {
  TemplateLines lines{"<Destination>", "  <Files><Path>old</Path></Files>"};
  int cursor = 0;
  EXPECT_EQ(FindBranch(lines, cursor, "Destination"), "");
  EXPECT_EQ(ReplaceBranch(lines, cursor, "Path", "C:\\Tom & Jerry <1>\"'.pdb"), "");
  EXPECT_EQ(lines[1], "<Path>C:\\Tom &amp; Jerry &lt;1&gt;&quot;&apos;.pdb</Path>");
}

TEST_F(TemplateWorld, SaveWritesCrLfLinesAndReportsFailure) {
  world().AddDir("C:\\Temp");
  EXPECT_TRUE(SaveControlFile("C:\\Temp\\c.ixl", {"a", "", "b"}));
  EXPECT_EQ(world().FileContent("C:\\Temp\\c.ixl"), "a\r\n\r\nb\r\n");
  EXPECT_FALSE(SaveControlFile("C:\\Missing\\c.ixl", {"a"}));
}

}  // namespace
