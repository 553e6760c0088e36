#pragma once
// The converter's command line: ` -Hs -x "<control file>"`.
#include <string>
#include <vector>

namespace morvanedoc {

// The control files of a command line (the arguments after the program):
// every argument that follows "-x" (ASCII case ignored), in order. Other
// options, such as "-Hs", and stray arguments are ignored.
std::vector<std::string> ControlFileArguments(const std::vector<std::string>& args);

}  // namespace morvanedoc
