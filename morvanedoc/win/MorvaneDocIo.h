#pragma once
// The system as the document converter MorvaneDoc.exe sees it: files named
// by UTF-8 paths and opened through the wide-character functions, so that
// a path read in one code page opens under any other; its error stream; its
// command line.
#include <string>
#include <vector>

#include "morvanedoc/Run.h"

namespace morvanedoc {

// The one instance for the process.
Io& SystemIo();

// The command-line arguments after the program name, in UTF-8.
std::vector<std::string> CommandLineArgsUtf8();

}  // namespace morvanedoc
