#include "cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsLikeTheCRuntime) {
  EXPECT_EQ(SplitCommandLine(R"("C:\Program Files\Morvane\ISiloX.exe" -Hs -x "C:\temp\ctl file.xml")"),
            (Args{R"(C:\Program Files\Morvane\ISiloX.exe)", "-Hs", "-x", R"(C:\temp\ctl file.xml)"}));
  EXPECT_EQ(SplitCommandLine(R"(C:\bin\ISiloX.exe -Hs	-x   C:\t\a.xml  )"),
            (Args{R"(C:\bin\ISiloX.exe)", "-Hs", "-x", R"(C:\t\a.xml)"}));
  // The program part knows no escapes: a backslash before its closing quote stays.
  EXPECT_EQ(SplitCommandLine(R"("C:\dir\" a)"), (Args{R"(C:\dir\)", "a"}));
  EXPECT_EQ(SplitCommandLine(R"(p "C:\dir\\" x)"), (Args{"p", R"(C:\dir\)", "x"}));
  EXPECT_EQ(SplitCommandLine(R"(p a\"b "c\\\"d" e\\f "")"), (Args{"p", R"(a"b)", R"(c\"d)", R"(e\\f)", ""}));
  EXPECT_EQ(SplitCommandLine(R"(p "a""b" x"y z"w)"), (Args{"p", R"(a"b)", "xy zw"}));
  EXPECT_EQ(SplitCommandLine("p \"C:\\\xc4\xee\xea \xf3\\a.xml\""), (Args{"p", "C:\\\xc4\xee\xea \xf3\\a.xml"}));
  EXPECT_EQ(SplitCommandLine("prog"), (Args{"prog"}));
}

TEST(CommandLine, ParsesTheConverterArguments) {
  ConverterArgs a;
  std::string error;
  ASSERT_TRUE(ParseConverterArgs({"-Hs", "-x", "C:\\c.xml"}, a, error)) << error;
  EXPECT_EQ(a.controlFile, "C:\\c.xml");
  EXPECT_TRUE(a.hide);
  ASSERT_TRUE(ParseConverterArgs({"-x", "c.xml"}, a, error)) << error;
  EXPECT_FALSE(a.hide);

  const Args bad[] = {{}, {"-Hs"}, {"-x"}, {"-x", ""}, {"-Hs", "-x", "a", "b"}, {"-x", "a", "-x", "b"},
                      {"-Hs", "-Hs", "-x", "a"}, {"-hs", "-x", "a"}, {"-X", "a"}, {"a.xml"}};
  for (const Args& args : bad) {
    error.clear();
    EXPECT_FALSE(ParseConverterArgs(args, a, error)) << testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
