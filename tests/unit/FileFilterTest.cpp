/*
 * Checks that a '|'-separated dialog filter becomes one string with a NUL after each text and one
 * more at its end.
 */
#include "os/FileFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileFilter, EachTextIsEndedByANulAndTheListByOneMore) {
  using namespace std::string_literals;
  struct Case {
    std::string filter;
    std::string list;
  };
  // The s suffix keeps the embedded NULs in each expected string.
  const Case cases[] = {
      {"ISiloX.exe application|ISiloX.exe", "ISiloX.exe application\0ISiloX.exe\0\0"s},
      {"Text|*.txt|All files|*.*", "Text\0*.txt\0All files\0*.*\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(os::NulSeparatedFilter(c.filter), c.list);
  }
}

}  // namespace
