/*
 * Finds what the server was started to do by skipping the program name, splitting the rest on
 * spaces and tabs, and returning the mode of the first token that is a known switch. Tokens that
 * are not switches are passed over, and a line with no known switch gives Unknown.
 */
#include "CommandLine.h"

#include "AsciiText.h"

#include <utility>

namespace word_standin {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view AfterProgramName(std::wstring_view line) {
  size_t end = 0;
  // A quoted program name ends at the closing quote; without one the whole line counts as the
  // name, leaving no switches.
  if (!line.empty() && line.front() == L'"') {
    end = line.find(L'"', 1);
    end = end == std::wstring_view::npos ? line.size() : end + 1;
  } else {
    while (end < line.size() && !IsBlank(line[end])) ++end;
  }
  return line.substr(end);
}

std::wstring_view NextToken(std::wstring_view& rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::wstring_view token = rest.substr(0, end);
  rest.remove_prefix(end);
  return token;
}

// Either prefix works and case is ignored, so "/RegServer" and "-regserver" both give Register.
LaunchMode ModeForSwitch(std::wstring_view token) {
  if (token.empty() || (token.front() != L'/' && token.front() != L'-')) return LaunchMode::Unknown;
  token.remove_prefix(1);
  // COM starts a LocalServer32 with -Embedding, or -Automation when the
  // registered command line asks for it.
  static constexpr std::pair<std::wstring_view, LaunchMode> kSwitches[] = {
      {L"regserver", LaunchMode::Register},
      {L"unregserver", LaunchMode::Unregister},
      {L"embedding", LaunchMode::Embedding},
      {L"automation", LaunchMode::Embedding},
  };
  for (const auto& [name, mode] : kSwitches) {
    if (EqualsIgnoringAsciiCase(token, name)) return mode;
  }
  return LaunchMode::Unknown;
}

}  // namespace

LaunchMode LaunchModeFromCommandLine(std::wstring_view commandLine) {
  std::wstring_view rest = AfterProgramName(commandLine);
  // NextToken strips blanks first, so an empty token only comes at the end of the line.
  for (std::wstring_view token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
    if (const LaunchMode mode = ModeForSwitch(token); mode != LaunchMode::Unknown) return mode;
  }
  return LaunchMode::Unknown;
}

}  // namespace word_standin
