#include "morvanedoc/CommandLine.h"

namespace morvanedoc {

std::vector<std::string> ControlFileArguments(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-x" || args[i] == "-X") files.push_back(args[++i]);
  }
  return files;
}

}  // namespace morvanedoc
