#include "os/TextLines.h"

namespace os {

std::vector<std::string> SplitTextLines(std::string content) {
  const std::size_t eof = content.find('\x1A');
  if (eof != std::string::npos) content.resize(eof);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace os
