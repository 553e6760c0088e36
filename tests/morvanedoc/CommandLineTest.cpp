/*
 * Checks that ControlFileArguments keeps just the argument after each -x or -X, whatever it looks
 * like. It ignores other switches and stray words and drops a final -x with nothing after it.
 */
#include "morvanedoc/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ControlFilesFollowXAndEverythingElseIsIgnored) {
  const struct {
    Args args;
    Args files;
  } cases[] = {
      {{"-Hs", "-x", "C:\\temp\\ctl file.ixl"}, {"C:\\temp\\ctl file.ixl"}},
      {{"-x", "a.ixl", "-Hs"}, {"a.ixl"}},
      {{"-X", "a.ixl", "-unknown", "-x", "b.ixl"}, {"a.ixl", "b.ixl"}},
      {{"-q", "-Hs", "stray", "-x", "-Hs"}, {"-Hs"}},  // the argument after -x is always the file
      {{"-Hs"}, {}},
      {{"-x"}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(morvanedoc::ControlFileArguments(c.args), c.files) << testing::PrintToString(c.args);
  }
}

}  // namespace
