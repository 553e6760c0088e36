#pragma once
// What the server was started to do, from its full command line (program
// name included, as GetCommandLineW returns it). Free of <windows.h>.

#include <string_view>

namespace word_standin {

enum class LaunchMode { Register, Unregister, Embedding, Unknown };

LaunchMode LaunchModeFromCommandLine(std::wstring_view commandLine);

}  // namespace word_standin
