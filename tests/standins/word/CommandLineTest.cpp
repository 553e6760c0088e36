/*
 * Checks that LaunchModeFromCommandLine finds the launch switch in a whole command line. The
 * program path, quoted or not, is skipped. A switch may start with / or -, is matched in any
 * letter case, and counts only as a whole word after the path. /Automation counts as embedding.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace word_standin {
namespace {

TEST(CommandLineTest, FindsTheLaunchSwitch) {
  // A known switch after an unknown one still counts. A switch word inside a quoted path, a word
  // with no slash or dash, and a longer word all give Unknown.
  const std::pair<std::wstring_view, LaunchMode> cases[] = {
      {LR"("C:\Program Files\Stand\WordStandin.exe" /regserver)", LaunchMode::Register},
      {LR"(WordStandin.exe /UNREGSERVER)", LaunchMode::Unregister},
      {LR"(C:\x\WordStandin.exe -Embedding)", LaunchMode::Embedding},
      {LR"("C:\x\WordStandin.exe"  /embedding  )", LaunchMode::Embedding},
      {LR"(WordStandin.exe /Automation)", LaunchMode::Embedding},
      {LR"(WordStandin.exe /other /regserver)", LaunchMode::Register},
      {LR"(WordStandin.exe)", LaunchMode::Unknown},
      {LR"(WordStandin.exe regserver)", LaunchMode::Unknown},
      {LR"(WordStandin.exe /regserverx)", LaunchMode::Unknown},
      {LR"("C:\odd /regserver dir\WordStandin.exe")", LaunchMode::Unknown},
      {LR"(C:\x\-Embedding.exe)", LaunchMode::Unknown},
      {L"", LaunchMode::Unknown},
  };
  for (const auto& [commandLine, mode] : cases) {
    // The copy narrows each wide character to one byte, which keeps these ASCII command lines
    // readable in a failure message.
    EXPECT_EQ(LaunchModeFromCommandLine(commandLine), mode)
        << "command line: " << std::string(commandLine.begin(), commandLine.end());
  }
}

}  // namespace
}  // namespace word_standin
