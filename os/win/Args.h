#pragma once
// The program's own command line, split as the C runtime splits it.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "os/win/Handle.h"

namespace os::win {

// The arguments after the program's name, quotes removed, in UTF-16.
inline std::vector<std::wstring> WideArguments() {
  int count = 0;
  const LocalMemory<LPWSTR*> argv(::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::wstring> args;
  for (int i = 1; argv && i < count; ++i) args.emplace_back(argv.Get()[i]);
  return args;
}

}  // namespace os::win
